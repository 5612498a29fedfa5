/*
 * Gives a component its looks through a separate skin object, which it creates, owns and replaces.
 * The "skinClass" style, or else a default class, decides which skin is made; named parts are then
 * looked up in it and reported through partAdded() and partRemoved(). Changes of style, state or
 * enablement only set flags, and commitProperties() acts on them later, the skin first and its
 * state second. Measuring and layout are passed on to the skin.
 */
#include "platform/components/skins/SkinnableComponent.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QEvent>

namespace platform {

const Class& SkinnableComponent::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.SkinnableComponent"), &UIComponent::staticClass(),
                         [] { return std::make_unique<SkinnableComponent>(); });
    return c;
}

const PropertyTable& SkinnableComponent::staticProperties()
{
    using S = SkinnableComponent;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<S>("skin", PropType::Object, [](const S& s) { return s.skin(); }));
        return t;
    }();
    return table;
}

SkinnableComponent::SkinnableComponent(QWidget* parent) : UIComponent(parent) {}

SkinnableComponent::~SkinnableComponent() = default;

QString SkinnableComponent::getCurrentSkinState() const
{
    return enabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void SkinnableComponent::invalidateSkinState()
{
    // Only marks the state, so several changes before the next commit lead to a single update of
    // the skin.
    m_skinStateInvalid = true;
    invalidateProperties();
}

void SkinnableComponent::createChildren()
{
    validateSkinChange();
}

void SkinnableComponent::validateSkinChange()
{
    m_skinChanged = false;
    const Class* cls = getStyle(QStringLiteral("skinClass")).asClass();
    if (!cls)
        cls = defaultSkinClass();
    // The same class with a living skin needs no work. If the last attempt produced no skin, this
    // test fails and creation is tried again.
    if (m_skin && cls == m_skinClass)
        return;
    if (m_skin)
        detachSkin();
    m_skinClass = cls;
    if (cls)
        attachSkin();
}

void SkinnableComponent::attachSkin()
{
    // This component parents the skin.
    UIComponent* s = m_skinClass ? m_skinClass->createAs<UIComponent>().release() : nullptr;
    if (!s)
        return;
    m_skin = s;
    // Styles, host and owner are set before attachChild(), so they are in place when the skin
    // joins the tree.
    s->setStyleProxy(this);
    s->set(QStringLiteral("hostComponent"), Value(this));
    s->setOwner(this);
    attachChild(s);
    // The skin goes beneath any other children of this component.
    s->lower();
    findSkinParts();
    s->setCurrentState(getCurrentSkinState());
    m_skinStateInvalid = false;
    invalidateSize();
    invalidateDisplayList();
}

void SkinnableComponent::detachSkin()
{
    // A copy is walked, so a partRemoved() override may change m_parts. The calls come before the
    // skin is deleted, while its parts can still be used to undo what partAdded() set up.
    const auto parts = m_parts;
    for (auto it = parts.begin(); it != parts.end(); ++it)
        partRemoved(it.key(), it.value());
    m_parts.clear();
    if (m_skin) {
        m_skin->set(QStringLiteral("hostComponent"), Value::null());
        delete m_skin.data();
    }
    m_skin = nullptr;
}

void SkinnableComponent::findSkinParts()
{
    if (!m_skin)
        return;
    for (const SkinPart& part : skinParts()) {
        // This runs again after each skin state update; skipping parts already held keeps
        // partAdded() from being called twice for one part.
        if (m_parts.value(part.name))
            continue;
        UIComponent* found = m_skin->get(part.name).as<UIComponent>();
        if (!found)
            found = m_skin->findById(part.name);
        if (found) {
            // Stored before the call, so partAdded() can already find the part in m_parts.
            m_parts.insert(part.name, found);
            partAdded(part.name, found);
        }
    }
}

void SkinnableComponent::partAdded(const QString&, UIComponent*) {}
void SkinnableComponent::partRemoved(const QString&, UIComponent*) {}

bool SkinnableComponent::event(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        invalidateSkinState();
    return UIComponent::event(e);
}

void SkinnableComponent::stateChanged(const QString&, const QString&) { invalidateSkinState(); }

void SkinnableComponent::styleChanged(const QString& name)
{
    // An empty name names no single style, so the skin class is checked again as well.
    if (name.isEmpty() || name == QLatin1String("skinClass")) {
        m_skinChanged = true;
        invalidateProperties();
    }
    UIComponent::styleChanged(name);
}

void SkinnableComponent::commitProperties()
{
    UIComponent::commitProperties();
    // Must precede the state step: attaching a new skin sets its state and clears that flag, which
    // saves doing it twice.
    if (m_skinChanged)
        validateSkinChange();
    if (m_skinStateInvalid) {
        // Cleared before the state is applied, so an invalidation raised meanwhile is kept for
        // another pass.
        m_skinStateInvalid = false;
        if (m_skin) {
            m_skin->setCurrentState(getCurrentSkinState());
            // A state may have brought parts along.
            findSkinParts();
        }
    }
}

void SkinnableComponent::measure()
{
    if (!m_skin) {
        UIComponent::measure();
        return;
    }
    // The skin's sizes become this component's measured sizes; without a skin the base class
    // measures.
    setMeasuredWidth(m_skin->getPreferredBoundsWidth());
    setMeasuredHeight(m_skin->getPreferredBoundsHeight());
    setMeasuredMinWidth(m_skin->getMinBoundsWidth());
    setMeasuredMinHeight(m_skin->getMinBoundsHeight());
}

void SkinnableComponent::updateDisplayList(double w, double h)
{
    if (m_skin) {
        // The skin always fills the component from its top left corner.
        m_skin->setLayoutBoundsSize(w, h);
        m_skin->setLayoutBoundsPosition(0, 0);
    }
}

} // namespace platform
