/*
 * Implements the base component: a QWidget with its own fractional geometry, styles, states and
 * event dispatch. Setters store a value and raise an invalid flag; the LayoutManager later calls
 * validateProperties, validateSize and validateDisplayList, which lower the flag and run the
 * overridable commitProperties, measure and updateDisplayList. Before initialize has run, flags
 * are raised but nothing is queued. Parent components are found by walking up the Qt widgets, past
 * plain ones, and events go down that chain to the target and back up, unless a parent override
 * redirects them.
 */
#include "platform/components/core/UIComponent.h"

#include "platform/components/core/BitmapFilter.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/styles/StyleManager.h"

#include <QChildEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

namespace platform {

namespace {
constexpr double DEFAULT_MAX = 10000;

// A change to one of these styles concerns the component's place in its parent, so styleChanged
// invalidates the parent as well.
bool isConstraintStyle(const QString& name)
{
    static const QSet<QString> names = {QStringLiteral("top"),  QStringLiteral("bottom"),
                                        QStringLiteral("left"), QStringLiteral("right"),
                                        QStringLiteral("horizontalCenter"), QStringLiteral("verticalCenter")};
    return names.contains(name);
}

// NaN stands for "not set" in the size fields and is unequal to itself; with a plain comparison,
// setting NaN over NaN would count as a change and invalidate the layout again.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
} // namespace

// Adds the offset to each channel and clamps it to 0..255 so that nothing spills into the next
// one. With r = 32 and g = -32, 0xF01020 gives red 272, cut to 255, and green -16, raised to 0:
// 0xFF0020.
quint32 ColorOffset::apply(quint32 rgb) const
{
    auto ch = [](int v) { return quint32(std::clamp(v, 0, 255)); };
    int cr = int((rgb >> 16) & 0xFF) + r;
    int cg = int((rgb >> 8) & 0xFF) + g;
    int cb = int(rgb & 0xFF) + b;
    return (ch(cr) << 16) | (ch(cg) << 8) | ch(cb);
}

// ---- class and properties ----

const Class& UIComponent::staticClass()
{
    static const Class c(QStringLiteral("mx.core.UIComponent"), nullptr, [] { return std::make_unique<UIComponent>(); });
    return c;
}

const PropertyTable& UIComponent::staticProperties()
{
    using C = UIComponent;
    static const PropertyTable table = [] {
        PropertyTable t;
        t.add(propertyOf<C>("id", PropType::String, [](const C& c) { return c.id(); },
                            [](C& c, const Value& v) { c.setId(v.toStringOrNull()); }));
        t.add(propertyOf<C>("styleName", PropType::Any, [](const C& c) { return c.styleName(); },
                            [](C& c, const Value& v) { c.setStyleName(v.isNullish() ? QString() : v.toString()); }));
        t.add(propertyOf<C>("enabled", PropType::Boolean, [](const C& c) { return c.enabled(); },
                            [](C& c, const Value& v) { c.setEnabled(v.toBoolean()); }, true));
        t.add(propertyOf<C>("visible", PropType::Boolean, [](const C& c) { return c.isComponentVisible(); },
                            [](C& c, const Value& v) { c.setVisible(v.toBoolean()); }, true));
        t.add(propertyOf<C>("includeInLayout", PropType::Boolean, [](const C& c) { return c.includeInLayout(); },
                            [](C& c, const Value& v) { c.setIncludeInLayout(v.toBoolean()); }, true));
        t.add(propertyOf<C>("alpha", PropType::Number, [](const C& c) { return c.alpha(); },
                            [](C& c, const Value& v) { c.setAlpha(v.toNumber()); }, true));
        t.add(propertyOf<C>("mouseEnabled", PropType::Boolean, [](const C& c) { return c.mouseEnabled(); },
                            [](C& c, const Value& v) { c.setMouseEnabled(v.toBoolean()); }));
        t.add(propertyOf<C>("x", PropType::Number, [](const C& c) { return c.getX(); },
                            [](C& c, const Value& v) { c.setX(v.toNumber()); }, true));
        t.add(propertyOf<C>("y", PropType::Number, [](const C& c) { return c.getY(); },
                            [](C& c, const Value& v) { c.setY(v.toNumber()); }, true));
        t.add(propertyOf<C>("width", PropType::Number, [](const C& c) { return c.getWidth(); },
                            [](C& c, const Value& v) { c.setWidth(v.toNumber()); }, true));
        t.add(propertyOf<C>("height", PropType::Number, [](const C& c) { return c.getHeight(); },
                            [](C& c, const Value& v) { c.setHeight(v.toNumber()); }, true));
        t.add(propertyOf<C>("explicitWidth", PropType::Number, [](const C& c) { return c.explicitWidth(); },
                            [](C& c, const Value& v) { c.setExplicitWidth(v.toNumber()); }));
        t.add(propertyOf<C>("explicitHeight", PropType::Number, [](const C& c) { return c.explicitHeight(); },
                            [](C& c, const Value& v) { c.setExplicitHeight(v.toNumber()); }));
        t.add(propertyOf<C>("percentWidth", PropType::Number, [](const C& c) { return c.percentWidth(); },
                            [](C& c, const Value& v) { c.setPercentWidth(v.toNumber()); }));
        t.add(propertyOf<C>("percentHeight", PropType::Number, [](const C& c) { return c.percentHeight(); },
                            [](C& c, const Value& v) { c.setPercentHeight(v.toNumber()); }));
        t.add(propertyOf<C>("minWidth", PropType::Number, [](const C& c) { return c.minWidth(); },
                            [](C& c, const Value& v) { c.setMinWidth(v.toNumber()); }));
        t.add(propertyOf<C>("minHeight", PropType::Number, [](const C& c) { return c.minHeight(); },
                            [](C& c, const Value& v) { c.setMinHeight(v.toNumber()); }));
        t.add(propertyOf<C>("maxWidth", PropType::Number, [](const C& c) { return c.maxWidth(); },
                            [](C& c, const Value& v) { c.setMaxWidth(v.toNumber()); }));
        t.add(propertyOf<C>("maxHeight", PropType::Number, [](const C& c) { return c.maxHeight(); },
                            [](C& c, const Value& v) { c.setMaxHeight(v.toNumber()); }));
        t.add(propertyOf<C>("measuredWidth", PropType::Number, [](const C& c) { return c.measuredWidth(); }));
        t.add(propertyOf<C>("measuredHeight", PropType::Number, [](const C& c) { return c.measuredHeight(); }));
        t.add(propertyOf<C>("document", PropType::Object, [](const C& c) { return Value::tracked(c.document()); },
                            [](C& c, const Value& v) { c.setDocument(v.asObject()); }));
        t.add(propertyOf<C>("parentDocument", PropType::Object, [](const C& c) { return Value::tracked(c.parentDocument()); }));
        t.add(propertyOf<C>("owner", PropType::Object, [](const C& c) { return c.owner(); },
                            [](C& c, const Value& v) { c.setOwner(v.as<UIComponent>()); }));
        t.add(propertyOf<C>("parent", PropType::Object,
                            [](const C& c) { return c.parentComponent(); }));
        t.add(propertyOf<C>("currentState", PropType::String, [](const C& c) { return c.currentState(); },
                            [](C& c, const Value& v) { c.setCurrentState(v.isNullish() ? QString() : v.toString()); },
                            true));
        t.add(propertyOf<C>("initialized", PropType::Boolean, [](const C& c) { return c.initialized(); }));
        t.add(propertyOf<C>("filters", PropType::Any,
                            [](const C& c) { return Value(Array::make(c.filters())); },
                            [](C& c, const Value& v) {
                                // A value that is not an Array clears the filters.
                                auto* a = v.as<Array>();
                                c.setFilters(a ? a->items : ValueList());
                            }));
        return t;
    }();
    return table;
}

// ---- construction ----

UIComponent::UIComponent(QWidget* parent) : QWidget(parent), m_dispatcher(this)
{
    // Each component listens for itself, so no tree walk is needed here. The empty name tells
    // styleChanged that any style may differ.
    connect(StyleManager::instance(), &StyleManager::stylesChanged, this, [this] {
        m_styleCache.clear();
        styleChanged(QString());
    });
}

UIComponent::~UIComponent()
{
    // Raised before anything else: deleting the children can invalidate this component, and a
    // request queued after forget would leave a dangling pointer in the LayoutManager.
    m_destroying = true;
    LayoutManager::instance()->forget(this);
    // Children go first, while this is still a component they can ask about.
    const auto kids = children();
    // Walks a copy of the list, as each delete takes the child out of children().
    for (QObject* o : kids)
        if (o->isWidgetType())
            delete o;
}

QString UIComponent::className() const { return styleType()->name(); }

// ---- identity ----

void UIComponent::setId(const QString& id)
{
    if (m_id == id)
        return;
    m_id = id;
    setObjectName(id);
    notifyStyleChangeInTree(QString());   // id selectors reach descendants too
}

void UIComponent::setStyleName(const QString& name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    notifyStyleChangeInTree(QString());
}

Object* UIComponent::document() const
{
    if (m_document && m_document->qobject() && !m_documentQ)
        return nullptr;
    return m_document;
}

void UIComponent::setDocument(Object* doc)
{
    m_document = doc;
    m_documentQ = doc ? doc->qobject() : nullptr;
}

Object* UIComponent::parentDocument() const
{
    Object* doc = document();
    // A component that is its own document answers with its parent's document, or null when it has
    // no parent component.
    if (doc != this)
        return doc;
    UIComponent* p = parentComponent();
    return p ? p->document() : nullptr;
}

// The parent component stands in while no owner is held.
UIComponent* UIComponent::owner() const { return m_owner ? m_owner.data() : parentComponent(); }

void UIComponent::setOwner(UIComponent* owner) { m_owner = owner; }

UIComponent* UIComponent::parentComponent() const
{
    QWidget* parent = parentWidget();
    // The remembered answer holds while the direct parent is the same widget. event() drops it on
    // ParentChange, which also covers a new parent that happens to get the old one's address.
    if (parent && parent == m_parentWidgetSeen)
        return m_parentComponentSeen;
    for (QWidget* w = parent; w; w = w->parentWidget())
        if (auto* c = dynamic_cast<UIComponent*>(w)) {
            // Only a direct parent is kept: a plain widget in between may move on its own.
            if (w == parent) {
                m_parentWidgetSeen = parent;
                m_parentComponentSeen = c;
            }
            return c;
        }
    return nullptr;
}

UIComponent* UIComponent::eventParent() const
{
    // The override redirects event paths and, through styleParent, style inheritance; layout keeps
    // using parentComponent.
    return m_parentOverride ? m_parentOverride.data() : parentComponent();
}

void UIComponent::setParentOverride(UIComponent* p)
{
    m_parentOverride = p;
    // Inherited styles now come from another chain, for this component and for what it holds.
    notifyStyleChangeInTree(QString());
}

// Counts the components above this one: 0 for a root, 2 for a component inside a child of the
// root. Plain widgets in between do not count. The LayoutManager orders its phases by this number.
int UIComponent::nestLevel() const
{
    int n = 0;
    for (const UIComponent* c = parentComponent(); c; c = c->parentComponent())
        ++n;
    return n;
}

// ---- flags ----

void UIComponent::setEnabled(bool e)
{
    bool old = m_enabled;
    if (old == e)
        return;
    m_enabled = e;
    QWidget::setEnabled(e);
    invalidateDisplayList();
    // The event is built only when someone listens on this component, which keeps frequent setters
    // cheap.
    if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("enabled"), old, e);
    update();
}

void UIComponent::setVisible(bool v)
{
    // Qt hides a shown widget while it moves to another parent; that is not the component's
    // own visibility, which the new parent applies again.
    if (m_reparenting) {
        QWidget::setVisible(v);
        return;
    }
    bool old = m_visible;
    // Keeps what was asked for even when the mask role holds the widget hidden, so that ending the
    // role can bring it back.
    m_visible = v;
    if (parentWidget() || v || isWindow())
        QWidget::setVisible(v && !m_maskRole);
    if (old != v) {
        dispatchSimpleEvent(v ? FlexEvent::SHOW : FlexEvent::HIDE);
        if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
            notifyPropertyChange(QStringLiteral("visible"), old, v);
    }
}

void UIComponent::applyVisibility()
{
    // Without a parent, showing the widget would open it as a window of its own.
    if (parentWidget())
        QWidget::setVisible(m_visible && !m_maskRole);
}

void UIComponent::setMaskRole(bool on)
{
    m_maskRole = on;
    applyVisibility();
}

void UIComponent::setIncludeInLayout(bool v)
{
    if (m_includeInLayout == v)
        return;
    m_includeInLayout = v;
    // The component's own size is concerned too: when left out of the layout, validateSize gives
    // it its preferred size.
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setAlpha(double a)
{
    if (sameNumber(m_alpha, a))
        return;
    double old = m_alpha;
    m_alpha = a;
    updateEffects();
    if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("alpha"), old, a);
}

void UIComponent::setFilters(const ValueList& filters)
{
    // The listener comes off the old filters before the list is replaced; otherwise a dropped
    // filter would go on triggering updates here.
    for (const Value& f : m_filters)
        if (auto* bf = f.as<BitmapFilter>())
            bf->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, m_filterListener);
    m_filters = filters;
    if (!m_filterListener) {
        // One listener serves all filters. It may be called after this component is gone, hence
        // the guarded pointer.
        QPointer<UIComponent> self(this);
        m_filterListener = makeListener([self](Event&) {
            if (self)
                self->updateEffects();
        });
    }
    // Registered weakly, so m_filterListener is what keeps the listener alive.
    for (const Value& f : m_filters)
        if (auto* bf = f.as<BitmapFilter>())
            bf->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, m_filterListener, false, 0, true);
    updateEffects();
}

void UIComponent::updateEffects()
{
    // A widget can hold one graphics effect, so the first BitmapFilter in the list takes the place
    // and the opacity effect below is not reached.
    for (const Value& f : m_filters) {
        if (auto* bf = f.as<BitmapFilter>()) {
            setGraphicsEffect(bf->createEffect());
            return;
        }
    }
    // A subclass that paints its own alpha gets no effect, as the alpha would otherwise be applied
    // twice.
    if (m_alpha < 1 && !paintsOwnAlpha()) {
        // An opacity effect already in place is reused, so a fading component does not replace it
        // at every step. Another kind of effect fails the cast and is replaced.
        auto* eff = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!eff) {
            eff = new QGraphicsOpacityEffect;
            setGraphicsEffect(eff);
        }
        eff->setOpacity(std::clamp(m_alpha, 0.0, 1.0));
    } else {
        setGraphicsEffect(nullptr);
    }
    update();
}

// ---- sizes ----

void UIComponent::setX(double x)
{
    if (sameNumber(m_x, x))
        return;
    // The widget moves at once; the parent's layout then runs in the next pass and may place it
    // differently.
    setLayoutBoundsPosition(x, m_y);
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setY(double y)
{
    if (sameNumber(m_y, y))
        return;
    setLayoutBoundsPosition(m_x, y);
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setWidth(double w)
{
    // Cleared here because setExplicitWidth returns early on an unchanged value and leaves the
    // percentage alone when given NaN.
    m_percentWidth = NaN;
    setExplicitWidth(w);
    // A number takes effect without waiting for a pass. NaN goes back to automatic sizing, and the
    // current width stays until a layout sets another.
    if (!std::isnan(w))
        setActualSize(w, m_height);
}

void UIComponent::setHeight(double h)
{
    m_percentHeight = NaN;
    setExplicitHeight(h);
    if (!std::isnan(h))
        setActualSize(m_width, h);
}

void UIComponent::setExplicitWidth(double w)
{
    if (sameNumber(m_explicitWidth, w))
        return;
    m_explicitWidth = w;
    // Explicit and percent width exclude each other: setting a number in one clears the other.
    // Clearing one with NaN leaves the other as it was.
    if (!std::isnan(w))
        m_percentWidth = NaN;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setExplicitHeight(double h)
{
    if (sameNumber(m_explicitHeight, h))
        return;
    m_explicitHeight = h;
    if (!std::isnan(h))
        m_percentHeight = NaN;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setPercentWidth(double p)
{
    if (sameNumber(m_percentWidth, p))
        return;
    if (!std::isnan(p))
        m_explicitWidth = NaN;
    m_percentWidth = p;
    // validateSize does not read the percentage, so the component need not be measured again; the
    // parent must lay it out anew.
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setPercentHeight(double p)
{
    if (sameNumber(m_percentHeight, p))
        return;
    if (!std::isnan(p))
        m_explicitHeight = NaN;
    m_percentHeight = p;
    invalidateParentSizeAndDisplayList();
}

double UIComponent::minWidth() const { return std::isnan(m_explicitMinWidth) ? m_measuredMinWidth : m_explicitMinWidth; }
double UIComponent::minHeight() const
{
    return std::isnan(m_explicitMinHeight) ? m_measuredMinHeight : m_explicitMinHeight;
}
// Without an explicit maximum this reports 10000, but validateSize clamps only to an explicit one:
// a measured width of 12000 stays 12000.
double UIComponent::maxWidth() const { return std::isnan(m_explicitMaxWidth) ? DEFAULT_MAX : m_explicitMaxWidth; }
double UIComponent::maxHeight() const { return std::isnan(m_explicitMaxHeight) ? DEFAULT_MAX : m_explicitMaxHeight; }

void UIComponent::setMinWidth(double v)
{
    if (sameNumber(m_explicitMinWidth, v))
        return;
    m_explicitMinWidth = v;
    // The minimum is applied in validateSize, after measure, so the component has to be measured
    // again for it to count.
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setMinHeight(double v)
{
    if (sameNumber(m_explicitMinHeight, v))
        return;
    m_explicitMinHeight = v;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setMaxWidth(double v)
{
    if (sameNumber(m_explicitMaxWidth, v))
        return;
    m_explicitMaxWidth = v;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setMaxHeight(double v)
{
    if (sameNumber(m_explicitMaxHeight, v))
        return;
    m_explicitMaxHeight = v;
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

double UIComponent::getPreferredBoundsWidth() const
{
    // An explicit size wins over the measured one and is returned as set, without the minimum and
    // maximum applied.
    return std::isnan(m_explicitWidth) ? m_measuredWidth : m_explicitWidth;
}

double UIComponent::getPreferredBoundsHeight() const
{
    return std::isnan(m_explicitHeight) ? m_measuredHeight : m_explicitHeight;
}

// What a layout calls to size its child; NaN asks for the preferred size in that direction. With a
// measured width of 120 and no explicit one, (NaN, 40) gives 120 by 40.
void UIComponent::setLayoutBoundsSize(double w, double h)
{
    if (std::isnan(w))
        w = getPreferredBoundsWidth();
    if (std::isnan(h))
        h = getPreferredBoundsHeight();
    setActualSize(w, h);
}

void UIComponent::setLayoutBoundsPosition(double x, double y)
{
    if (sameNumber(m_x, x) && sameNumber(m_y, y))
        return;
    double ox = m_x, oy = m_y;
    // Both coordinates are stored and the widget is moved before any event goes out, so a listener
    // for x already sees the final y.
    m_x = x;
    m_y = y;
    moveWidget();
    if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
        if (!sameNumber(ox, x))
            notifyPropertyChange(QStringLiteral("x"), ox, x);
        if (!sameNumber(oy, y))
            notifyPropertyChange(QStringLiteral("y"), oy, y);
    }
}

// Sets the size in force and leaves the explicit and percent settings alone, so a layout can call
// it without changing what was asked for. A new size redraws the display list but does not measure
// again.
void UIComponent::setActualSize(double w, double h)
{
    if (sameNumber(m_width, w) && sameNumber(m_height, h))
        return;
    double ow = m_width, oh = m_height;
    m_width = w;
    m_height = h;
    resizeWidget();
    invalidateDisplayList();
    if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
        if (!sameNumber(ow, w))
            notifyPropertyChange(QStringLiteral("width"), ow, w);
        if (!sameNumber(oh, h))
            notifyPropertyChange(QStringLiteral("height"), oh, h);
    }
}

void UIComponent::moveWidget()
{
    // The place of a window is not set from x and y.
    if (!parentWidget() || isWindow())
        return;
    // Position and size go together, because the rounded width depends on the fractional x.
    resizeWidget();
}

void UIComponent::resizeWidget()
{
    auto r = [](double v) { return std::isnan(v) ? 0 : int(std::lround(v)); };
    // While this is set, resizeEvent ignores what arrives, so a size set here is not taken for one
    // given from outside.
    m_settingGeometry = true;
    if (!parentWidget() || isWindow() || !parentComponent()) {
        resize(std::max(0, r(m_width)), std::max(0, r(m_height)));
    } else {
        // Edges are rounded, not the size, so neighbours meet without gaps. At x 10.4 and width
        // 20.4 the edges are 10 and 31, giving 21 pixels; a neighbour at 30.8 also starts at 31.
        int left = r(m_x), top = r(m_y);
        QRect g(left, top, std::max(0, r(m_x + m_width) - left), std::max(0, r(m_y + m_height) - top));
        // The widget is made larger than the component's bounds by the overflow margins, so x and
        // y may differ from the widget's own position.
        setGeometry(g.marginsAdded(overflowMargins()));
    }
    m_settingGeometry = false;
}

void UIComponent::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Under a parent component the layout decides the size, so Qt's resizes are not taken over.
    if (m_settingGeometry || parentComponent())
        return;
    // A root sized from outside (its window, a plain Qt parent) takes that size.
    m_externalSize = true;
    // Compared in whole pixels: a width of 100.4 shown in 100 pixels keeps its fraction.
    if (e->size().width() != std::lround(m_width) || e->size().height() != std::lround(m_height)) {
        m_width = e->size().width();
        m_height = e->size().height();
        invalidateDisplayList();
    }
}

void UIComponent::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A root has no parent to initialize it, so its first showing does.
    if (!m_initializedCalled && !parentComponent())
        initialize();
}

// ---- styles ----

Value UIComponent::getStyle(const QString& name) const
{
    StyleManager* sm = StyleManager::instance();
    // The cache is emptied on the first read after the generation moved on, even if no change
    // signal has reached this component yet.
    if (m_styleCacheGeneration != sm->generation()) {
        m_styleCache.clear();
        m_styleCacheGeneration = sm->generation();
    }
    auto it = m_styleCache.constFind(name);
    if (it != m_styleCache.constEnd())
        return *it;
    // With a style proxy, styles are looked up there, except those set inline on this component.
    Value v = m_styleProxy && !m_inlineStyles.contains(name) ? m_styleProxy->getStyle(name) : sm->getStyle(this, name);
    m_styleCache.insert(name, v);
    return v;
}

// Empties the caches without calling styleChanged, for callers that invalidate by other means.
void UIComponent::clearStyleCacheInTree()
{
    m_styleCache.clear();
    for (QObject* o : children())
        if (auto* c = dynamic_cast<UIComponent*>(o))
            c->clearStyleCacheInTree();
}

void UIComponent::setStyleProxy(UIComponent* host)
{
    m_styleProxy = host;
    notifyStyleChangeInTree(QString());
}

// Searches depth first and returns the first match, so a nested component can come before a later
// sibling of its ancestor. The component itself is not tested.
UIComponent* UIComponent::findById(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (QObject* o : children()) {
        auto* c = dynamic_cast<UIComponent*>(o);
        if (!c)
            continue;
        if (c->m_id == id)
            return c;
        if (UIComponent* d = c->findById(id))
            return d;
    }
    return nullptr;
}

void UIComponent::setStyle(const QString& name, const Value& value)
{
    // Undefined removes the inline style so that the style sheets apply again; null is stored as a
    // value.
    if (value.isUndefined()) {
        clearStyle(name);
        return;
    }
    auto it = m_inlineStyles.constFind(name);
    // An equal value stops here, which saves invalidating the whole subtree.
    if (it != m_inlineStyles.constEnd() && it->strictEquals(value))
        return;
    m_inlineStyles.insert(name, value);
    notifyStyleChangeInTree(name);
}

void UIComponent::clearStyle(const QString& name)
{
    if (m_inlineStyles.remove(name))
        notifyStyleChangeInTree(name);
}

QFont UIComponent::styleFont() const
{
    QFont f = font();
    const Value family = getStyle(QStringLiteral("fontFamily"));
    if (family.isString() && !family.toString().isEmpty())
        f.setFamily(family.toString());
    const double size = getStyleNumber(QStringLiteral("fontSize"));
    // A missing, zero or negative size falls back to 12 pixels; 13.6 becomes 14.
    f.setPixelSize(std::isnan(size) || size <= 0 ? 12 : int(std::lround(size)));
    f.setBold(getStyle(QStringLiteral("fontWeight")).toString() == QLatin1String("bold"));
    f.setItalic(getStyle(QStringLiteral("fontStyle")).toString() == QLatin1String("italic"));
    return f;
}

double UIComponent::getStyleNumber(const QString& name) const
{
    Value v = getStyle(name);
    // NaN lets callers tell a missing style from a real 0.
    return v.isNullish() ? NaN : v.toNumber();
}

quint32 UIComponent::getStyleColor(const QString& name) const { return toColor(getStyle(name)); }

void UIComponent::styleChanged(const QString& name)
{
    // Which styles affect measuring is not known at this level, so any change measures again. A
    // colour stops at this component; "left", or the empty name, reaches the parent too.
    invalidateSize();
    invalidateDisplayList();
    if (name.isEmpty() || isConstraintStyle(name))
        invalidateParentSizeAndDisplayList();
    update();
}

void UIComponent::notifyStyleChangeInTree(const QString& name)
{
    // Cleared before styleChanged, so that an override reading styles there gets the new values.
    m_styleCache.clear();
    styleChanged(name);
    for (QObject* o : children())
        if (auto* c = dynamic_cast<UIComponent*>(o))
            c->notifyStyleChangeInTree(name);
}

QStringList UIComponent::styleNameList() const
{
    // Runs of spaces give no empty names: "big  red" yields "big" and "red".
    return m_styleName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

IStyleClient* UIComponent::styleParent() const { return eventParent(); }

Value UIComponent::ownStyle(const QString& prop) const { return m_inlineStyles.value(prop); }

// ---- life cycle ----

void UIComponent::initialize()
{
    if (m_initializedCalled)
        return;
    // Children are created and initialized before this component counts as initialized, so they
    // send their initialize events before their container does. Until then event() does not report
    // new children to the LayoutManager; the loop below takes care of them.
    dispatchSimpleEvent(FlexEvent::PREINITIALIZE);
    createChildren();
    const auto kids = children();
    for (QObject* o : kids)
        if (auto* c = dynamic_cast<UIComponent*>(o))
            c->initialize();
    m_initializedCalled = true;
    // Whatever was invalidated before now is queued from here on.
    m_invalidProperties = m_invalidSize = m_invalidDisplayList = false;
    childrenCreated();
    // With the flags lowered, these calls get into the LayoutManager's queues; a flag still up
    // from before would make them return at once.
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    dispatchSimpleEvent(FlexEvent::INITIALIZE);
    initializationComplete();
}

void UIComponent::invalidateProperties()
{
    if (m_destroying)
        return;
    // The flag allows one queue entry until the next validation, so repeated setter calls cost
    // nothing more.
    if (!m_invalidProperties) {
        m_invalidProperties = true;
        if (m_initializedCalled)
            LayoutManager::instance()->invalidateProperties(this);
    }
}

void UIComponent::invalidateSize()
{
    if (m_destroying)
        return;
    if (!m_invalidSize) {
        m_invalidSize = true;
        if (m_initializedCalled)
            LayoutManager::instance()->invalidateSize(this);
    }
}

void UIComponent::invalidateDisplayList()
{
    if (m_destroying)
        return;
    if (!m_invalidDisplayList) {
        m_invalidDisplayList = true;
        if (m_initializedCalled)
            LayoutManager::instance()->invalidateDisplayList(this);
    }
}

void UIComponent::invalidateParentSizeAndDisplayList()
{
    if (m_destroying)
        return;
    UIComponent* p = parentComponent();
    if (!p || p->m_destroying)
        return;
    // A child's change can alter both how large the parent wants to be and where it places its
    // children.
    p->invalidateSize();
    p->invalidateDisplayList();
}

// Runs the pass for everything that is pending, not for this component alone.
void UIComponent::validateNow() { LayoutManager::instance()->validateNow(); }

void UIComponent::validateProperties()
{
    // Lowered before the work, so that an invalidation made inside commitProperties is queued
    // again and not lost. The two other validate methods do the same.
    m_invalidProperties = false;
    commitProperties();
}

// Measures, clamps the result and reports whether a measured value changed; on true the
// LayoutManager invalidates the parent, so an unchanged size stops the climb.
bool UIComponent::validateSize()
{
    m_invalidSize = false;
    double ow = m_measuredWidth, oh = m_measuredHeight;
    double omw = m_measuredMinWidth, omh = m_measuredMinHeight;
    measure();
    // The maximum is applied after the minimum and wins over it: measured 100 with minimum 200 and
    // maximum 150 becomes 200, then 150.
    if (!std::isnan(m_explicitMinWidth) && m_measuredWidth < m_explicitMinWidth)
        m_measuredWidth = m_explicitMinWidth;
    if (!std::isnan(m_explicitMaxWidth) && m_measuredWidth > m_explicitMaxWidth)
        m_measuredWidth = m_explicitMaxWidth;
    if (!std::isnan(m_explicitMinHeight) && m_measuredHeight < m_explicitMinHeight)
        m_measuredHeight = m_explicitMinHeight;
    if (!std::isnan(m_explicitMaxHeight) && m_measuredHeight > m_explicitMaxHeight)
        m_measuredHeight = m_explicitMaxHeight;
    if (parentComponent() && !m_includeInLayout) {
        // No layout sizes what it does not lay out: it takes its own size.
        setActualSize(getPreferredBoundsWidth(), getPreferredBoundsHeight());
    } else if (!parentComponent()) {
        // A root takes its explicit size, the size its window gave it, or its measured size.
        double w = !std::isnan(m_explicitWidth) ? m_explicitWidth : m_externalSize ? m_width : m_measuredWidth;
        // A root given 600 pixels by its window and measuring 300 stays at 600, unless an explicit
        // height is set.
        double h = !std::isnan(m_explicitHeight) ? m_explicitHeight : m_externalSize ? m_height : m_measuredHeight;
        setActualSize(w, h);
    }
    return !sameNumber(ow, m_measuredWidth) || !sameNumber(oh, m_measuredHeight) || !sameNumber(omw, m_measuredMinWidth)
        || !sameNumber(omh, m_measuredMinHeight);
}

void UIComponent::validateDisplayList()
{
    m_invalidDisplayList = false;
    updateDisplayList(m_width, m_height);
    update();
}

void UIComponent::measure()
{
    // The base has no content of its own. Subclasses that measure something replace these zeros.
    m_measuredWidth = m_measuredHeight = 0;
    m_measuredMinWidth = m_measuredMinHeight = 0;
}

void UIComponent::updateDisplayList(double, double) {}

void UIComponent::attachChild(UIComponent* child)
{
    if (!child)
        return;
    if (child->parentWidget() != this) {
        // Qt hides the widget during the move; the flag makes setVisible pass that on without
        // changing m_visible or sending a hide event.
        child->m_reparenting = true;
        child->setParent(this);
        child->m_reparenting = false;
    }
    // Shows the child again under its new parent if its own flag says so.
    child->applyVisibility();
    child->notifyStyleChangeInTree(QString());
    // If this component is not initialized yet, its own initialize will reach the child later.
    if (m_initializedCalled)
        child->initialize();
    child->invalidateParentSizeAndDisplayList();
}

bool UIComponent::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange) {
        m_parentWidgetSeen = nullptr;
        clearStyleCacheInTree();   // what it inherits comes from elsewhere now
    }
    if (e->type() == QEvent::ChildAdded && m_initializedCalled) {
        auto* ce = static_cast<QChildEvent*>(e);
        // A child added directly through Qt comes this way. One from attachChild is reported too,
        // but is skipped once it is initialized.
        if (ce->child()->isWidgetType())
            LayoutManager::instance()->childAttached(ce->child());
    }
    return QWidget::event(e);
}

// ---- states ----

void UIComponent::setStates(std::vector<State> states)
{
    // The state in force takes its overrides from the new list.
    applyStateOverrides(m_currentState, false);
    // The old overrides are taken off first, as this assignment drops the states that hold them.
    m_states = std::move(states);
    applyStateOverrides(m_currentState, true);
}

const State* UIComponent::findState(const QString& name) const
{
    // With duplicate names the first state counts. The pointer is into m_states and holds until
    // the list is replaced.
    for (const State& s : m_states)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool UIComponent::hasState(const QString& name) const { return findState(name) != nullptr; }

void UIComponent::applyStateOverrides(const QString& name, bool applying)
{
    const State* s = findState(name);
    if (!s)
        return;
    if (applying) {
        for (const auto& o : s->overrides)
            o->apply(this);
    } else {
        // Taken off last first, so an override laid over the result of an earlier one goes before
        // it.
        for (auto it = s->overrides.rbegin(); it != s->overrides.rend(); ++it)
            (*it)->remove(this);
    }
}

void UIComponent::setCurrentState(const QString& name)
{
    if (m_currentState == name)
        return;
    QString old = m_currentState;
    clearStyleCacheInTree();   // state conditions of selectors
    // The old state is undone before the new one is applied, so the new overrides start from the
    // base values. A name without a matching state has no overrides, yet it still becomes the
    // current state.
    applyStateOverrides(old, false);
    m_currentState = name;
    applyStateOverrides(name, true);
    // Hook and events come after the overrides, so handlers see the new state in full.
    stateChanged(old, name);
    if (m_dispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("currentState"), old, name);
    dispatchSimpleEvent(FlexEvent::CURRENT_STATE_CHANGE);
    invalidateSize();
    invalidateDisplayList();
}

void UIComponent::stateChanged(const QString&, const QString&) {}

// ---- events ----

void UIComponent::addEventListener(const QString& type, const Listener& listener, bool useCapture, int priority,
                                   bool weakRef)
{
    m_dispatcher.addEventListener(type, listener, useCapture, priority, weakRef);
}

void UIComponent::removeEventListener(const QString& type, const Listener& listener, bool useCapture)
{
    m_dispatcher.removeEventListener(type, listener, useCapture);
}

bool UIComponent::hasEventListener(const QString& type) const { return m_dispatcher.hasEventListener(type); }

bool UIComponent::willTrigger(const QString& type) const
{
    // Follows eventParent, the same chain dispatchEvent uses, starting with this component.
    for (const UIComponent* c = this; c; c = c->eventParent())
        if (c->m_dispatcher.hasEventListener(type))
            return true;
    return false;
}

Listener UIComponent::on(const QString& type, ListenerFn fn, int priority) { return m_dispatcher.on(type, std::move(fn), priority); }

bool UIComponent::dispatchEvent(Event& event)
{
    event.setTarget(this);
    // Lets the same event object be dispatched again after an earlier run was stopped.
    event.resetPropagation();
    // The path is fixed when the event starts: what handlers do to the tree shows next time.
    std::vector<QPointer<UIComponent>> path;
    // Nearest parent first; capturing therefore walks the list backwards and bubbling forwards.
    // Guarded pointers let an ancestor deleted by a handler be passed over.
    for (UIComponent* p = eventParent(); p; p = p->eventParent())
        path.emplace_back(p);
    QPointer<UIComponent> self(this);

    for (auto it = path.rbegin(); it != path.rend() && !event.isPropagationStopped(); ++it)
        if (*it)
            (*it)->m_dispatcher.invokeListeners(event, EventPhase::Capturing, it->data());
    // A capturing handler may have deleted this component, so its dispatcher is used only while
    // the guard holds.
    if (!event.isPropagationStopped() && self)
        m_dispatcher.invokeListeners(event, EventPhase::AtTarget, this);
    if (event.bubbles())
        for (auto it = path.begin(); it != path.end() && !event.isPropagationStopped(); ++it)
            if (*it)
                (*it)->m_dispatcher.invokeListeners(event, EventPhase::Bubbling, it->data());
    event.setCurrentTarget(nullptr);
    event.setEventPhase(EventPhase::None);
    // False when a handler prevented the default action, which is how a caller learns of a veto.
    return !event.isDefaultPrevented();
}

void UIComponent::dispatchSimpleEvent(const QString& type, bool bubbles)
{
    // Skips the event when nobody would hear it: a bubbling one asks the whole parent chain,
    // another asks this component alone.
    if (bubbles ? !willTrigger(type) : !m_dispatcher.hasEventListener(type))
        return;
    FlexEvent e(type, bubbles);
    dispatchEvent(e);
}

void UIComponent::notifyPropertyChange(const QString& name, const Value& oldValue, const Value& newValue)
{
    auto ev = PropertyChangeEvent::createUpdateEvent(Value(this), name, oldValue, newValue);
    dispatchEvent(*ev);
}

void UIComponent::mousePressEvent(QMouseEvent* e)
{
    if (!m_mouseEnabled || !m_enabled) {
        // An ignored press goes on to the parent widget, so a disabled component does not swallow
        // it.
        e->ignore();
        return;
    }
    // Remembered so that a release without a press here is not taken for a click.
    m_pressed = true;
    MouseEvent me(MouseEvent::MOUSE_DOWN, true, false, e->position().x(), e->position().y());
    dispatchEvent(me);
    e->accept();
}

void UIComponent::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressed) {
        e->ignore();
        return;
    }
    m_pressed = false;
    QPointer<UIComponent> self(this);
    MouseEvent up(MouseEvent::MOUSE_UP, true, false, e->position().x(), e->position().y());
    dispatchEvent(up);
    // A click needs the release inside the widget and the component alive and enabled after
    // mouseUp. DragScroll releases at (-1, -1), which fails the test and so gives no click.
    if (self && rect().contains(e->position().toPoint()) && m_enabled) {
        MouseEvent click(MouseEvent::CLICK, true, false, e->position().x(), e->position().y());
        dispatchEvent(click);
    }
    e->accept();
}

// ---- colour ----

void UIComponent::setOwnColorOffset(const ColorOffset& o)
{
    if (m_colorOffset == o)
        return;
    m_colorOffset = o;
    update();
    // Descendants add up the offsets above them, so their colours change as well; findChildren
    // reaches all levels.
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

ColorOffset UIComponent::effectiveColorOffset() const
{
    ColorOffset sum;
    // Follows the real parents and ignores a parent override.
    for (const UIComponent* c = this; c; c = c->parentComponent())
        sum = sum + c->m_colorOffset;
    return sum;
}

// ---- helpers ----

QList<UIComponent*> livingComponents(const QList<QPointer<UIComponent>>& l)
{
    QList<UIComponent*> out;
    // Keeps the order and leaves out components that have been destroyed.
    for (const auto& p : l)
        if (p)
            out.append(p.data());
    return out;
}

void reparentComponent(UIComponent* c, QWidget* parent)
{
    const bool visible = c->isComponentVisible();
    c->setParent(parent);
    // Qt may hide the widget during setParent, which goes through the component's setVisible and
    // changes its flag; the value read before the move is put back.
    if (c->isComponentVisible() != visible)
        c->setVisible(visible);
}

} // namespace platform
