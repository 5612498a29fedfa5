/*
 * Keeps a title and a list of control-bar components and passes them to whatever skin is attached.
 * The data lives in the panel, so it can be set before a skin exists and survives a change of
 * skin: partAdded pushes it into new parts, and partRemoved takes the components back. Components
 * taken out of the group wait under a hidden child widget. A change to the bar's content or
 * visibility invalidates the skin state, whose name tells the skin whether to show a control bar.
 */
#include "platform/components/containers/Panel.h"

#include "platform/components/containers/PanelSkin.h"
#include "platform/components/core/PropertyHelpers.h"

namespace platform {

const Class& Panel::staticClass()
{
    static const Class c(QStringLiteral("spark.components.Panel"), &SkinnableContainer::staticClass(),
                         [] { return std::make_unique<Panel>(); });
    return c;
}

const PropertyTable& Panel::staticProperties()
{
    using C = Panel;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableContainer::staticProperties());
        t.add(propertyOf<C>("title", PropType::String, [](const C& c) { return c.title(); },
                            [](C& c, const Value& v) { c.setTitle(v.toStringOrNull()); }, true));
        t.add(propertyOf<C>("controlBarVisible", PropType::Boolean, [](const C& c) { return c.controlBarVisible(); },
                            [](C& c, const Value& v) { c.setControlBarVisible(v.toBoolean()); }, true));
        return t;
    }();
    return table;
}

Panel::Panel(QWidget* parent) : SkinnableContainer(parent)
{
    // A child of the panel, so Qt deletes it, and the components still parked in it, along with
    // the panel.
    m_parking = new QWidget(this);
    m_parking->hide();
}

Panel::~Panel() = default;

const Class* Panel::defaultSkinClass() const { return &PanelSkin::staticClass(); }

QList<SkinnableComponent::SkinPart> Panel::skinParts() const
{
    auto parts = SkinnableContainer::skinParts();
    parts.append({QStringLiteral("titleDisplay"), false});
    parts.append({QStringLiteral("controlBarGroup"), false});
    return parts;
}

void Panel::setTitle(const QString& title)
{
    assignProperty(QStringLiteral("title"), m_title, title);
    if (UIComponent* d = titleDisplay())
        d->set(QStringLiteral("text"), Value(m_title.isNull() ? QStringLiteral("") : m_title));
}

QList<UIComponent*> Panel::controlBarContent() const
{
    QList<UIComponent*> out;
    for (const auto& p : m_controlBarContent)
        if (p)
            out.append(p.data());
    return out;
}

void Panel::setControlBarContent(const QList<UIComponent*>& items)
{
    auto* group = dynamic_cast<IVisualElementContainer*>(controlBarGroup());
    // Drops only the components missing from the new list. Those that stay keep their place in the
    // group until fillControlBar reorders them.
    for (UIComponent* c : controlBarContent())
        if (!items.contains(c)) {
            if (group)
                group->removeElement(c);
            reparentComponent(c, m_parking);
        }
    m_controlBarContent.clear();
    for (UIComponent* c : items)
        if (c) {
            if (c->parentWidget() == nullptr)
                reparentComponent(c, m_parking);
            m_controlBarContent.append(c);
        }
    fillControlBar();
    invalidateSkinState();
}

void Panel::setControlBarVisible(bool v)
{
    if (assignProperty(QStringLiteral("controlBarVisible"), m_controlBarVisible, v))
        invalidateSkinState();
}

bool Panel::hasControlBar() const { return m_controlBarVisible && !controlBarContent().isEmpty(); }

// A disabled panel with one live control-bar component and controlBarVisible true gives
// "disabledWithControlBar"; once that component is destroyed or the flag is false, it gives
// "disabled".
QString Panel::getCurrentSkinState() const
{
    const QString base = enabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
    return hasControlBar() ? base + QStringLiteral("WithControlBar") : base;
}

void Panel::fillControlBar()
{
    auto* group = dynamic_cast<IVisualElementContainer*>(controlBarGroup());
    if (!group)
        return;
    const QList<UIComponent*> items = controlBarContent();
    for (int i = 0; i < items.size(); ++i) {
        UIComponent* c = items[i];
        const bool visible = c->isComponentVisible();
        // With the group at [A, B] and the content at [B, A], step 0 moves B from index 1 to 0,
        // and step 1 finds A already at 1. The min keeps an insertion index within the group's
        // length.
        if (group->getElementIndex(c) != i) {
            if (group->getElementIndex(c) >= 0)
                group->setElementIndex(c, i);
            else
                group->addElementAt(c, std::min(i, group->numElements()));
        }
        // Placing a component may change its visibility, so the value read beforehand is put back.
        if (c->isComponentVisible() != visible)
            c->setVisible(visible);
    }
}

void Panel::partAdded(const QString& name, UIComponent* instance)
{
    SkinnableContainer::partAdded(name, instance);
    if (name == QLatin1String("titleDisplay"))
        instance->set(QStringLiteral("text"), Value(m_title.isNull() ? QStringLiteral("") : m_title));
    else if (name == QLatin1String("controlBarGroup"))
        fillControlBar();
}

void Panel::partRemoved(const QString& name, UIComponent* instance)
{
    // Runs before the base class handles the removal, so the components are already out of the old
    // group and parked by then.
    if (name == QLatin1String("controlBarGroup"))
        if (auto* group = dynamic_cast<IVisualElementContainer*>(instance))
            for (UIComponent* c : controlBarContent()) {
                group->removeElement(c);
                reparentComponent(c, m_parking);
            }
    SkinnableContainer::partRemoved(name, instance);
}

} // namespace platform
