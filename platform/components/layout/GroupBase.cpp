/*
 * Manages the ordered elements of a container and passes measuring and placing on to a replaceable
 * layout. The element list decides both the layout order and the stacking order, so operations
 * that change it also adjust the child widgets and invalidate size and display. The layout points
 * back at its group through setTarget(), which is set and cleared here as layouts are swapped or
 * the group dies. A mask is turned into a widget region, rebuilt after layout and whenever the
 * group or a watched mask widget moves or resizes. The group classes at the end differ in the
 * layout they install and the properties they forward to it.
 */
#include "platform/components/layout/GroupBase.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/layout/BasicLayout.h"

#include <QChildEvent>
#include <QPainterPath>
#include <QRegion>

namespace platform {

// ---- GroupBase ----

const Class& GroupBase::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.GroupBase"), &UIComponent::staticClass(),
                         [] { return std::make_unique<GroupBase>(); });
    return c;
}

const PropertyTable& GroupBase::staticProperties()
{
    using G = GroupBase;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<G>("layout", PropType::Object, [](const G& g) { return Value(ObjectPtr(g.getLayout())); },
                            [](G& g, const Value& v) { g.setLayout(v.asSharedOf<LayoutBase>()); }));
        t.add(propertyOf<G>("numElements", PropType::Int, [](const G& g) { return g.numElements(); }));
        t.add(propertyOf<G>("mask", PropType::Object, [](const G& g) { return g.maskElement(); },
                            [](G& g, const Value& v) { g.setMaskElement(v.as<UIComponent>()); }, true));
        t.add(propertyOf<G>("contentWidth", PropType::Number, [](const G& g) { return g.contentWidth(); }));
        t.add(propertyOf<G>("contentHeight", PropType::Number, [](const G& g) { return g.contentHeight(); }));
        t.add(propertyOf<G>("mxmlContent", PropType::Any,
                            [](const G& g) {
                                // The array is built afresh from the list, so changing it does not
                                // change the group.
                                ValueList items;
                                for (UIComponent* e : g.elements())
                                    items << Value(e);
                                return Value(Array::make(items));
                            },
                            [](G& g, const Value& v) {
                                // Entries that are not components are skipped, and a value that is
                                // not an array leaves the list empty, which clears the group.
                                QList<UIComponent*> list;
                                if (auto* a = v.as<Array>())
                                    for (const Value& item : a->items)
                                        if (auto* c = item.as<UIComponent>())
                                            list << c;
                                g.setMxmlContent(list);
                            }));
        return t;
    }();
    return table;
}

GroupBase::GroupBase(QWidget* parent) : UIComponent(parent) {}

GroupBase::~GroupBase()
{
    // The layout is shared and can outlive the group, so its way back has to be cut here.
    if (m_layout)
        m_layout->setTarget(nullptr);
}

UIComponent* GroupBase::getElementAt(int index) const
{
    return index >= 0 && index < m_elements.size() ? m_elements[index] : nullptr;
}

int GroupBase::getElementIndex(const UIComponent* element) const
{
    // The cast only lets the pointer be compared with the list's entries; an element not listed
    // gives -1.
    return int(m_elements.indexOf(const_cast<UIComponent*>(element)));
}

UIComponent* GroupBase::addElement(UIComponent* element) { return addElementAt(element, numElements()); }

UIComponent* GroupBase::addElementAt(UIComponent* element, int index)
{
    // Null and the group itself are handed back without being added.
    if (!element || element == this)
        return element;
    // An element belongs to one container at a time.
    if (auto* old = dynamic_cast<IVisualElementContainer*>(element->parentComponent()))
        if (old->getElementIndex(element) >= 0 && old != this)
            old->removeElement(element);
    // An element already listed is moved instead of inserted, so it cannot appear twice.
    // addElement() passes the count as index, which setElementIndex() clamps to the last place.
    int current = getElementIndex(element);
    if (current >= 0) {
        setElementIndex(element, index);
        return element;
    }
    // Inserting may go one past the end: with three elements, index 9 becomes 3 and appends, and a
    // negative index becomes 0.
    index = std::clamp(index, 0, numElements());
    m_elements.insert(index, element);
    attachChild(element);
    // Drawn in element order: just under the element that follows it, or on top.
    if (index + 1 < m_elements.size())
        element->stackUnder(m_elements[index + 1]);
    else
        element->raise();
    invalidateSize();
    invalidateDisplayList();
    return element;
}

UIComponent* GroupBase::removeElement(UIComponent* element)
{
    int i = getElementIndex(element);
    if (i < 0)
        return nullptr;
    return removeElementAt(i);
}

UIComponent* GroupBase::removeElementAt(int index)
{
    UIComponent* e = getElementAt(index);
    if (!e)
        return nullptr;
    // Taken off the list before the parent changes, so the ChildRemoved event that setParent()
    // causes finds nothing left to remove in event().
    m_elements.removeAt(index);
    if (e->parentWidget() == this) {
        // Naming QWidget bypasses any override of setVisible(). After the next line the element
        // has no Qt parent, so this group no longer deletes it.
        e->QWidget::setVisible(false);
        e->setParent(nullptr);
    }
    invalidateSize();
    invalidateDisplayList();
    return e;
}

void GroupBase::removeAllElements()
{
    // Removing from the end leaves the remaining indices as they are.
    while (!m_elements.isEmpty())
        removeElementAt(numElements() - 1);
}

void GroupBase::setElementIndex(UIComponent* element, int index)
{
    int i = getElementIndex(element);
    if (i < 0)
        return;
    // The element is already in the list, so the highest place is the count minus one: with three
    // elements, index 3 becomes 2.
    index = std::clamp(index, 0, numElements() - 1);
    m_elements.move(i, index);
    restack();
    invalidateSize();
    invalidateDisplayList();
}

void GroupBase::setMxmlContent(const QList<UIComponent*>& content)
{
    // Elements present in both the old and the new content are detached and added again. A
    // repeated entry ends up at its last position: A, B, A gives B, A.
    removeAllElements();
    for (UIComponent* c : content)
        addElement(c);
}

void GroupBase::restack()
{
    // Each raise puts the element above those before it, so after the loop the stacking matches
    // the list.
    for (UIComponent* e : m_elements)
        e->raise();
}

void GroupBase::setLayout(std::shared_ptr<LayoutBase> layout)
{
    if (m_layout == layout)
        return;
    // The old layout is released first; otherwise changes to its properties would go on
    // invalidating this group.
    if (m_layout)
        m_layout->setTarget(nullptr);
    m_layout = std::move(layout);
    if (m_layout)
        m_layout->setTarget(this);
    invalidateSize();
    invalidateDisplayList();
}

void GroupBase::setContentSize(double w, double h)
{
    // Only stored, with no invalidation, because the layout reports this from within
    // updateDisplayList(), where a new request could start another pass.
    m_contentWidth = w;
    m_contentHeight = h;
}

void GroupBase::measure()
{
    if (m_layout)
        m_layout->measure();
    else
        UIComponent::measure();
}

void GroupBase::updateDisplayList(double w, double h)
{
    if (m_layout)
        m_layout->updateDisplayList(w, h);
    // Comes after the layout, which may have moved or resized what the mask is made of.
    refreshMask();
}

bool GroupBase::event(QEvent* e)
{
    // Only addresses are compared, because the child may be partly destroyed and can no longer be
    // used as a component. For an ordinary removal the loop finds no match.
    if (e->type() == QEvent::ChildRemoved) {
        // An element deleted while still listed.
        QObject* child = static_cast<QChildEvent*>(e)->child();
        for (int i = 0; i < m_elements.size(); ++i) {
            if (static_cast<QObject*>(static_cast<QWidget*>(m_elements[i])) == child) {
                m_elements.removeAt(i);
                invalidateSize();
                invalidateDisplayList();
                break;
            }
        }
    } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
        // The mask region is in this group's coordinates, so it is out of date once the group
        // itself moves or resizes.
        if (m_mask)
            refreshMask();
    }
    return UIComponent::event(e);
}

// ---- mask ----

void GroupBase::setMaskElement(UIComponent* mask)
{
    if (m_mask == mask)
        return;
    // Kept for the notification, since the role is taken from the old mask and given to the new
    // one before anyone is told.
    UIComponent* old = m_mask;
    if (m_mask)
        m_mask->setMaskRole(false);
    m_mask = mask;
    if (m_mask)
        m_mask->setMaskRole(true);
    refreshMask();
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("mask"), Value(old),
                             Value(mask));
}

bool GroupBase::eventFilter(QObject* watched, QEvent* e)
{
    // Reacts to the mask's widgets that refreshMask() watches; the event is still passed on to the
    // base class.
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
        refreshMask();
    return UIComponent::eventFilter(watched, e);
}

void GroupBase::refreshMask()
{
    if (!m_mask) {
        clearMask();
        return;
    }
    // The shape is the union of what the mask's elements cover, in this group's coordinates.
    QPainterPath shape;
    QList<QWidget*> widgets{m_mask};
    widgets += m_mask->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Done on every refresh, so widgets added inside the mask since the last one are watched
        // too.
        w->removeEventFilter(this);
        w->installEventFilter(this);
        auto* c = dynamic_cast<UIComponent*>(w);
        if (!c)
            continue;
        QPainterPath local;
        // Goes through global coordinates because the mask need not be a descendant of this group.
        QPoint origin = mapFromGlobal(c->mapToGlobal(QPoint(0, 0)));
        // Graphic elements add their own outline, moved by their paint origin. Other components
        // add nothing, except a mask without any graphic element inside, which counts as its full
        // rectangle: 40 by 20 shows that area.
        if (auto* g = dynamic_cast<GraphicElement*>(c)) {
            local = g->shapePath();
            origin += g->paintOrigin();
        } else if (c == m_mask.data() && m_mask->findChildren<GraphicElement*>().isEmpty()) {
            local.addRect(QRectF(0, 0, c->getWidth(), c->getHeight()));
        }
        if (!local.isEmpty())
            shape.addPath(local.translated(origin));
    }
    // The winding rule keeps the overlap of two shapes drawn in the same direction filled; the
    // odd-even rule would make it a hole.
    QRegion region(shape.toFillPolygon().toPolygon(), Qt::WindingFill);
    // An empty region would mean no mask at all; an empty shape shows nothing.
    setMask(region.isEmpty() ? QRegion(-2, -2, 1, 1) : region);
}

// ---- Group, VGroup, HGroup, Spacer ----

const Class& Group::staticClass()
{
    static const Class c(QStringLiteral("spark.components.Group"), &GroupBase::staticClass(), [] { return std::make_unique<Group>(); });
    return c;
}

const PropertyTable& Group::staticProperties() { return GroupBase::staticProperties(); }

// Derived constructors run after this one, so a VGroup or HGroup replaces this layout with its
// own.
Group::Group(QWidget* parent) : GroupBase(parent) { setLayout(BasicLayout::make()); }

namespace {
// Makes the layout's settings readable and writable on the group by name. The values live only in
// the layout, so both routes see the same state, and a layout must be in place when one is used.
template <class G>
PropertyTable linearGroupProperties()
{
    PropertyTable t(&Group::staticProperties());
    auto forward = [&t](const char* name, PropType type) {
        // Copied into a QString that the lambdas capture by value, since they outlive this call.
        QString n = QString::fromLatin1(name);
        t.add(propertyOf<G>(n, type, [n](const G& g) { return g.getLayout()->get(n); },
                            [n](G& g, const Value& v) { g.getLayout()->set(n, v); }, true));
    };
    forward("gap", PropType::Number);
    forward("paddingTop", PropType::Number);
    forward("paddingBottom", PropType::Number);
    forward("paddingLeft", PropType::Number);
    forward("paddingRight", PropType::Number);
    forward("horizontalAlign", PropType::String);
    forward("verticalAlign", PropType::String);
    return t;
}
} // namespace

const Class& VGroup::staticClass()
{
    static const Class c(QStringLiteral("spark.components.VGroup"), &Group::staticClass(), [] { return std::make_unique<VGroup>(); });
    return c;
}

const PropertyTable& VGroup::staticProperties()
{
    static const PropertyTable t = linearGroupProperties<VGroup>();
    return t;
}

// verticalLayout() casts the current layout without a check, so the VGroup setters need it to
// remain a VerticalLayout.
VGroup::VGroup(QWidget* parent) : Group(parent) { setLayout(VerticalLayout::make()); }

const Class& HGroup::staticClass()
{
    static const Class c(QStringLiteral("spark.components.HGroup"), &Group::staticClass(), [] { return std::make_unique<HGroup>(); });
    return c;
}

const PropertyTable& HGroup::staticProperties()
{
    static const PropertyTable t = linearGroupProperties<HGroup>();
    return t;
}

// The same holds here: horizontalLayout() relies on the layout being a HorizontalLayout.
HGroup::HGroup(QWidget* parent) : Group(parent) { setLayout(HorizontalLayout::make()); }

const Class& Spacer::staticClass()
{
    static const Class c(QStringLiteral("mx.controls.Spacer"), &UIComponent::staticClass(), [] { return std::make_unique<Spacer>(); });
    return c;
}

// Spacer derives straight from UIComponent and adds no properties, so it shares that table.
const PropertyTable& Spacer::staticProperties() { return UIComponent::staticProperties(); }

} // namespace platform
