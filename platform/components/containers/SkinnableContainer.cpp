/*
 * Gives a container one list of child elements that works with or without a skin. While no content
 * group is attached, elements wait in m_pending; once the skin supplies a group, partAdded moves
 * them into it and the element methods work on the group. When the group is taken away,
 * partRemoved brings the elements back to m_pending for the next one. Content from a factory is
 * created late, when a content group is there or when createDeferredContent is called directly.
 * The default skin at the end supplies such a group and paints a plain background.
 */
#include "platform/components/containers/SkinnableContainer.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"

#include <QPainter>

namespace platform {

// ---- SkinnableContainer ----

const Class& SkinnableContainer::staticClass()
{
    static const Class c(QStringLiteral("spark.components.SkinnableContainer"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<SkinnableContainer>(); });
    return c;
}

const PropertyTable& SkinnableContainer::staticProperties()
{
    using S = SkinnableContainer;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.add(propertyOf<S>("contentGroup", PropType::Object,
                            [](const S& s) { return s.contentGroup(); }));
        t.add(propertyOf<S>("layout", PropType::Object, [](const S& s) { return Value(ObjectPtr(s.getLayout())); },
                            [](S& s, const Value& v) { s.setLayout(v.asSharedOf<LayoutBase>()); }));
        t.add(propertyOf<S>("numElements", PropType::Int, [](const S& s) { return s.numElements(); }));
        t.add(propertyOf<S>("deferredContentCreated", PropType::Boolean,
                            [](const S& s) { return s.deferredContentCreated(); }));
        return t;
    }();
    return table;
}

SkinnableContainer::SkinnableContainer(QWidget* parent) : SkinnableComponent(parent) {}

const Class* SkinnableContainer::defaultSkinClass() const { return &SkinnableContainerSkin::staticClass(); }

// Resets the created flag, so the new factory runs even if an earlier one already has; components
// made by the earlier one stay in the container.
void SkinnableContainer::setMxmlContentFactory(ContentFactory factory)
{
    m_factory = std::move(factory);
    m_contentCreated = false;
    if (m_contentGroup)
        createDeferredContent();
}

void SkinnableContainer::createDeferredContent()
{
    if (m_contentCreated || !m_factory)
        return;
    // Set before the factory runs, so a call that comes back here while elements are being added
    // does not run it a second time.
    m_contentCreated = true;
    const QList<UIComponent*> content = m_factory();
    for (UIComponent* c : content)
        addElement(c);
    dispatchSimpleEvent(FlexEvent::CONTENT_CREATION_COMPLETE);
}

void SkinnableContainer::setMxmlContent(const QList<UIComponent*>& content)
{
    // Clears the elements however they came, but leaves a factory alone: one that has not run yet
    // still adds its content later.
    removeAllElements();
    for (UIComponent* c : content)
        addElement(c);
}

std::shared_ptr<LayoutBase> SkinnableContainer::getLayout() const
{
    return m_contentGroup ? m_contentGroup->getLayout() : m_layout;
}

void SkinnableContainer::setLayout(std::shared_ptr<LayoutBase> layout)
{
    m_layout = layout;
    // Null clears only the stored layout; the current group keeps the one it has.
    if (m_contentGroup && layout)
        m_contentGroup->setLayout(layout);
}

void SkinnableContainer::partAdded(const QString& name, UIComponent* instance)
{
    SkinnableComponent::partAdded(name, instance);
    if (name != QLatin1String("contentGroup"))
        return;
    m_contentGroup = dynamic_cast<Group*>(instance);
    if (!m_contentGroup)
        return;
    m_contentGroup->setOwner(this);
    if (m_layout)
        m_contentGroup->setLayout(m_layout);
    const auto pending = m_pending;
    m_pending.clear();
    // Waiting elements go in before any factory content is created. Entries whose component has
    // been destroyed are null and are skipped.
    for (const auto& e : pending)
        if (e)
            m_contentGroup->addElement(e);
    createDeferredContent();
}

void SkinnableContainer::partRemoved(const QString& name, UIComponent* instance)
{
    if (name == QLatin1String("contentGroup") && instance == m_contentGroup.data()) {
        // The elements outlive the skin: keep them for the next content group.
        for (UIComponent* e : m_contentGroup->elements())
            m_pending << e;
        // Emptied only after the elements have been noted in m_pending. Once the pointer is
        // cleared as well, the element methods work on m_pending again.
        m_contentGroup->removeAllElements();
        m_contentGroup = nullptr;
    }
    SkinnableComponent::partRemoved(name, instance);
}

int SkinnableContainer::numElements() const { return m_contentGroup ? m_contentGroup->numElements() : int(m_pending.size()); }

UIComponent* SkinnableContainer::getElementAt(int index) const
{
    if (m_contentGroup)
        return m_contentGroup->getElementAt(index);
    return index >= 0 && index < m_pending.size() ? m_pending[index].data() : nullptr;
}

int SkinnableContainer::getElementIndex(const UIComponent* element) const
{
    if (m_contentGroup)
        return m_contentGroup->getElementIndex(element);
    for (int i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].data() == element)
            return i;
    return -1;
}

UIComponent* SkinnableContainer::addElement(UIComponent* element) { return addElementAt(element, numElements()); }

UIComponent* SkinnableContainer::addElementAt(UIComponent* element, int index)
{
    if (!element)
        return nullptr;
    element->setOwner(this);
    if (m_contentGroup)
        return m_contentGroup->addElementAt(element, index);
    // Removing first turns this into a move when the element is already waiting. With [A, B, C],
    // addElement(A) passes index 3; the list shrinks to [B, C], the index is clamped to 2 and the
    // result is [B, C, A].
    m_pending.removeAll(element);
    m_pending.insert(std::clamp(index, 0, int(m_pending.size())), element);
    // Held by this container until the content group exists.
    if (element->parentWidget() != this) {
        element->setParent(this);
        // The qualified call runs QWidget's own version, so no override in the component's class
        // sees this hiding.
        element->QWidget::setVisible(false);
    }
    return element;
}

UIComponent* SkinnableContainer::removeElement(UIComponent* element)
{
    int i = getElementIndex(element);
    return i < 0 ? nullptr : removeElementAt(i);
}

UIComponent* SkinnableContainer::removeElementAt(int index)
{
    if (m_contentGroup)
        return m_contentGroup->removeElementAt(index);
    if (index < 0 || index >= m_pending.size())
        return nullptr;
    UIComponent* e = m_pending.takeAt(index);
    // Detaching leaves the element without a parent, so the caller has to delete it or place it
    // again. An element held by another parent is not touched.
    if (e && e->parentWidget() == this)
        e->setParent(nullptr);
    return e;
}

void SkinnableContainer::removeAllElements()
{
    // Works from the end, so the remaining elements keep their indexes.
    while (numElements() > 0)
        removeElementAt(numElements() - 1);
}

void SkinnableContainer::setElementIndex(UIComponent* element, int index)
{
    if (m_contentGroup) {
        m_contentGroup->setElementIndex(element, index);
        return;
    }
    int i = getElementIndex(element);
    // A found element means at least one entry, so the upper bound is never below 0. With [A, B,
    // C], moving A to 9 is clamped to 2 and gives [B, C, A].
    if (i >= 0)
        m_pending.move(i, std::clamp(index, 0, int(m_pending.size()) - 1));
}

// ---- SkinnableContainerSkin ----

const Class& SkinnableContainerSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.spark.SkinnableContainerSkin"), &SparkSkin::staticClass(),
                         [] { return std::make_unique<SkinnableContainerSkin>(); });
    return c;
}

const PropertyTable& SkinnableContainerSkin::staticProperties()
{
    using S = SkinnableContainerSkin;
    static const PropertyTable table = [] {
        PropertyTable t(&SparkSkin::staticProperties());
        t.add(propertyOf<S>("contentGroup", PropType::Object,
                            [](const S& s) { return s.contentGroup(); }));
        return t;
    }();
    return table;
}

SkinnableContainerSkin::SkinnableContainerSkin(QWidget* parent) : SparkSkin(parent)
{
    setMouseEnabled(false);
    m_contentGroup = new Group;
    m_contentGroup->setId(QStringLiteral("contentGroup"));
    for (const char* side : {"left", "right", "top", "bottom"})
        m_contentGroup->setStyle(QString::fromLatin1(side), 0);
    m_contentGroup->setMinWidth(0);
    m_contentGroup->setMinHeight(0);
    addElement(m_contentGroup);
}

void SkinnableContainerSkin::styleChanged(const QString& name)
{
    SparkSkin::styleChanged(name);
    // The background styles are read afresh in paintEvent, so a repaint is enough to show a
    // change; it is requested for any style name.
    update();
}

void SkinnableContainerSkin::paintEvent(QPaintEvent*)
{
    Value colorValue = getStyle(QStringLiteral("backgroundColor"));
    if (colorValue.isNullish())
        return;
    Value alphaValue = getStyle(QStringLiteral("backgroundAlpha"));
    double a = alphaValue.isNullish() ? 1.0 : alphaValue.toNumber();
    // Written as a negation so that NaN also ends here, as 0 and negative values do. An alpha of
    // 1.5 passes and is limited to 1 below.
    if (!(a > 0))
        return;
    QColor c = QColor::fromRgb(QRgb(effectiveColorOffset().apply(toColor(colorValue))));
    c.setAlphaF(float(std::min(a, 1.0)));
    QPainter p(this);
    p.fillRect(rect(), c);
}

} // namespace platform
