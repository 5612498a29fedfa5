/*
 * Moves borrowed components between their owners and the areas of an action bar's skin. ActionBar
 * keeps the title and three content lists, and its setters, like the arrival of a skin part, go
 * through pushContentToSkin, which hands the lists to the groups and picks between title text and
 * title content. A group reparents what it receives and remembers the former parent, so a
 * component dropped from its list can go home. The lists hold weak pointers, because the
 * components belong to others and may be destroyed at any time.
 */
#include "platform/components/navigation/ActionBar.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/navigation/ActionBarSkin.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {

// Null entries are dropped here. A component destroyed later turns its QPointer null, so the
// stored list never holds a dangling pointer.
QList<QPointer<UIComponent>> tracked(const QList<UIComponent*>& l)
{
    QList<QPointer<UIComponent>> out;
    for (UIComponent* c : l)
        if (c)
            out.append(c);
    return out;
}

} // namespace

QList<QPointer<UIComponent>> parkComponents(const QList<UIComponent*>& items, QWidget* parking)
{
    QList<QPointer<UIComponent>> out;
    for (UIComponent* c : items) {
        if (!c)
            continue;
        // An item whose direct parent is a group is on show in a bar. Moving it to the parking
        // widget would take it off the bar while the group still lists it, so it stays until the
        // group gives it back.
        if (!qobject_cast<ActionBarGroup*>(c->parentWidget()))
            reparentComponent(c, parking);
        out.append(c);
    }
    return out;
}

// ---- ActionBarGroup ----

const Class& ActionBarGroup::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ActionBarGroup"), &UIComponent::staticClass(),
                         [] { return std::make_unique<ActionBarGroup>(); });
    return c;
}

const PropertyTable& ActionBarGroup::staticProperties() { return UIComponent::staticProperties(); }

ActionBarGroup::ActionBarGroup(QWidget* parent) : UIComponent(parent) {}

QList<UIComponent*> ActionBarGroup::content() const { return livingComponents(m_items); }

void ActionBarGroup::setContent(const QList<UIComponent*>& items)
{
    // The comparison includes the order. The same items in a new order pass this test, keep their
    // parent and homes, and are merely laid out again.
    const QList<UIComponent*> old = content();
    if (old == items)
        return;
    // Components that leave go back, hidden, to where they came from.
    for (UIComponent* c : old) {
        if (items.contains(c))
            continue;
        // Taking the entry out keeps the map limited to items held now. The pointer is null when
        // the item had no parent on arrival or when that parent has been destroyed since.
        QPointer<QWidget> home = m_homes.take(c);
        if (home) {
            reparentComponent(c, home.data());
        } else {
            // An item with no home left is deleted on leaving, so a caller who wants to keep one
            // must give it a parent before handing it in. Deletion waits for the event loop, which
            // lets code still running inside the item finish.
            c->setParent(nullptr);
            c->deleteLater();
        }
    }
    m_items = tracked(items);
    for (UIComponent* c : items) {
        // Only newcomers are recorded. For an item already here the current parent is this group,
        // and storing that would overwrite its real home.
        if (c->parentWidget() != this) {
            m_homes.insert(c, c->parentWidget());
            reparentComponent(c, this);
            attachChild(c);
        }
    }
    invalidateSize();
    invalidateDisplayList();
}

void ActionBarGroup::setGap(double g)
{
    m_gap = g;
    invalidateSize();
    invalidateDisplayList();
}

// Adds up the widths and takes the tallest height of the items that take part in layout. Widths
// 40, 50 and 30 with a gap of 6 give 120 + 2 * 6 = 132. The minimum equals the measured size, so
// the group does not offer to shrink.
void ActionBarGroup::measure()
{
    double w = 0, h = 0;
    int n = 0;
    for (UIComponent* c : content()) {
        if (!c->includeInLayout())
            continue;
        w += c->getPreferredBoundsWidth();
        h = std::max(h, c->getPreferredBoundsHeight());
        ++n;
    }
    // Gaps lie between items only; without this test an empty group would measure minus one gap.
    if (n > 1)
        w += m_gap * (n - 1);
    setMeasuredWidth(w);
    setMeasuredHeight(h);
    setMeasuredMinWidth(w);
    setMeasuredMinHeight(h);
}

void ActionBarGroup::updateDisplayList(double, double h)
{
    double x = 0;
    for (UIComponent* c : content()) {
        if (!c->includeInLayout())
            continue;
        const double cw = c->getPreferredBoundsWidth();
        // Height is capped at the group's height, but width is not, so a row wider than the group
        // runs past its right edge.
        const double ch = std::min(c->getPreferredBoundsHeight(), h);
        c->setLayoutBoundsSize(cw, ch);
        // Rounding keeps items on whole pixels: a height of 20 in a group of 33 gives 6.5, placed
        // at 7.
        c->setLayoutBoundsPosition(x, std::round((h - ch) / 2));
        x += cw + m_gap;
    }
}

// ---- ActionBarTitleDisplay ----

const Class& ActionBarTitleDisplay::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ActionBarTitleDisplay"),
                         &UIComponent::staticClass(), [] { return std::make_unique<ActionBarTitleDisplay>(); });
    return c;
}

const PropertyTable& ActionBarTitleDisplay::staticProperties()
{
    using C = ActionBarTitleDisplay;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<C>("text", PropType::String, [](const C& c) { return c.text(); },
                            [](C& c, const Value& v) { c.setText(v.toStringOrNull()); }));
        return t;
    }();
    return table;
}

ActionBarTitleDisplay::ActionBarTitleDisplay(QWidget* parent) : UIComponent(parent)
{
    // Mouse events pass through the title to the widgets around it, as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ActionBarTitleDisplay::setText(const QString& t)
{
    // QString compares null and empty as equal, so going from one to the other changes nothing and
    // triggers no new layout.
    if (m_text == t)
        return;
    m_text = t;
    invalidateSize();
    invalidateDisplayList();
    update();
}

void ActionBarTitleDisplay::measure()
{
    // Text width is rounded up and given 2 pixels more, so a title at its measured width is not
    // elided: an advance of 57.3 measures 60. The minimum width of 0 lets a layout squeeze the
    // title, and paintEvent then shortens it.
    QFontMetricsF fm(styleFont());
    setMeasuredWidth(std::ceil(fm.horizontalAdvance(m_text)) + 2);
    setMeasuredHeight(std::ceil(fm.height()) + 2);
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(measuredHeight());
}

void ActionBarTitleDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(styleFont());
    p.setPen(QColor::fromRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("color")))));
    const QString align = getStyle(QStringLiteral("textAlign")).toString();
    // Values other than "center", "right" and "end", including an unset style, align left.
    Qt::Alignment h = align == QLatin1String("center") ? Qt::AlignHCenter
                      : (align == QLatin1String("right") || align == QLatin1String("end")) ? Qt::AlignRight
                                                                                           : Qt::AlignLeft;
    const QString shown = QFontMetricsF(p.font()).elidedText(m_text, Qt::ElideRight, width());
    p.drawText(rect(), int(h | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

// ---- ActionBar ----

const Class& ActionBar::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ActionBar"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<ActionBar>(); });
    return c;
}

const PropertyTable& ActionBar::staticProperties()
{
    using C = ActionBar;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.add(propertyOf<C>("title", PropType::String, [](const C& c) { return c.title(); },
                            [](C& c, const Value& v) { c.setTitle(v.toStringOrNull()); }, true));
        return t;
    }();
    return table;
}

ActionBar::ActionBar(QWidget* parent) : SkinnableComponent(parent) {}

// A shown component is a Qt child of its group, so it would be destroyed along with the skin if
// the groups were not emptied first.
ActionBar::~ActionBar()
{
    // The content goes back to its owners before the skin goes.
    for (const char* part : {"navigationGroup", "actionGroup", "titleGroup"})
        if (auto* g = dynamic_cast<ActionBarGroup*>(skinPart(QLatin1String(part))))
            g->setContent({});
}

const Class* ActionBar::defaultSkinClass() const { return &ActionBarSkin::staticClass(); }

// These names match the ids ActionBarSkin gives its parts and the strings the accessors look up,
// so a rename has to reach all three places.
QList<SkinnableComponent::SkinPart> ActionBar::skinParts() const
{
    return {{QStringLiteral("navigationGroup"), false},
            {QStringLiteral("titleGroup"), false},
            {QStringLiteral("actionGroup"), false},
            {QStringLiteral("titleDisplay"), false}};
}

// Null also when the part exists but is not an ActionBarGroup, so callers must test the result.
ActionBarGroup* ActionBar::navigationGroup() const
{
    return dynamic_cast<ActionBarGroup*>(skinPart(QStringLiteral("navigationGroup")));
}

ActionBarGroup* ActionBar::actionGroup() const
{
    return dynamic_cast<ActionBarGroup*>(skinPart(QStringLiteral("actionGroup")));
}

ActionBarGroup* ActionBar::titleGroup() const
{
    return dynamic_cast<ActionBarGroup*>(skinPart(QStringLiteral("titleGroup")));
}

QString ActionBar::displayedTitle() const
{
    // The text is read back through the generic property, so a skin may use any component with a
    // "text" property as its title display.
    UIComponent* d = titleDisplay();
    const Value text = d ? d->get(QStringLiteral("text")) : Value();
    return text.isNullish() ? QString() : text.toString();
}

void ActionBar::setTitle(const QString& t)
{
    if (!assignProperty(QStringLiteral("title"), m_title, t))
        return;
    m_contentChanged = true;
    pushContentToSkin();
}

// The content setters push at once instead of waiting for commitProperties, so items that drop out
// of an existing group have left it when the call returns.
void ActionBar::setNavigationContent(const QList<UIComponent*>& items)
{
    m_navigationContent = tracked(items);
    m_contentChanged = true;
    pushContentToSkin();
}

void ActionBar::setActionContent(const QList<UIComponent*>& items)
{
    m_actionContent = tracked(items);
    m_contentChanged = true;
    pushContentToSkin();
}

void ActionBar::setTitleContent(const QList<UIComponent*>& items)
{
    m_titleContent = tracked(items);
    m_contentChanged = true;
    pushContentToSkin();
}

void ActionBar::partAdded(const QString& name, UIComponent* instance)
{
    SkinnableComponent::partAdded(name, instance);
    m_contentChanged = true;
    pushContentToSkin();
}

void ActionBar::partRemoved(const QString& name, UIComponent* instance)
{
    // The group is emptied before it goes, so its items survive it. The bar's own lists stay
    // untouched and fill the matching part of the next skin.
    if (auto* g = dynamic_cast<ActionBarGroup*>(instance))
        g->setContent({});
    SkinnableComponent::partRemoved(name, instance);
}

void ActionBar::pushContentToSkin()
{
    ActionBarGroup* nav = navigationGroup();
    ActionBarGroup* act = actionGroup();
    ActionBarGroup* tit = titleGroup();
    UIComponent* display = titleDisplay();
    if (nav) {
        nav->setContent(livingComponents(m_navigationContent));
        // Hiding an empty area makes ActionBarSkin leave out both its width and its gap.
        nav->setVisible(!nav->content().isEmpty());
    }
    if (act) {
        act->setContent(livingComponents(m_actionContent));
        act->setVisible(!act->content().isEmpty());
    }
    const bool hasTitleContent = !livingComponents(m_titleContent).isEmpty();
    if (tit) {
        tit->setContent(livingComponents(m_titleContent));
        tit->setVisible(hasTitleContent);
    }
    if (display) {
        // A null title is sent as an empty string, so the display receives text rather than a null
        // value.
        display->set(QStringLiteral("text"), Value(m_title.isNull() ? QStringLiteral("") : m_title));
        // Title content replaces the title text, but only if the skin has a group to show it in;
        // otherwise the text stays visible.
        display->setVisible(!hasTitleContent || !tit);
    }
    // Parts arrive one at a time, so a push may find just some of them. The flag stays raised
    // until all four are present, and commitProperties then pushes again.
    m_contentChanged = !(nav && act && tit && display);
    if (UIComponent* s = skin()) {
        s->invalidateSize();
        s->invalidateDisplayList();
    }
    invalidateSize();
    invalidateDisplayList();
}

void ActionBar::commitProperties()
{
    SkinnableComponent::commitProperties();
    if (m_contentChanged)
        pushContentToSkin();
}

} // namespace platform
