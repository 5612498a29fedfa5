/*
 * Provides the base classes for skins, the components that draw a host component. All of them
 * expose the host as a property named "hostComponent", which SkinnableComponent sets by name, so
 * skins with different bases can be attached alike. Skin adds lookup of its elements, SparkSkin
 * uses that lookup to tint everything but chosen elements during its display pass, and MobileSkin
 * leaves layout, background and state changes to hooks that subclasses fill in.
 */
#include "platform/components/skins/Skin.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QPainter>

namespace platform {

// ---- Skin ----

const Class& Skin::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.Skin"), &Group::staticClass(),
                         [] { return std::make_unique<Skin>(); });
    return c;
}

const PropertyTable& Skin::staticProperties()
{
    using S = Skin;
    // Built once, on first use, and chained to the Group table, so inherited properties need no
    // repeating here.
    static const PropertyTable table = [] {
        PropertyTable t(&Group::staticProperties());
        t.add(propertyOf<S>("hostComponent", PropType::Object,
                            [](const S& s) { return s.hostComponent(); },
                            [](S& s, const Value& v) { s.setHostComponent(v.as<UIComponent>()); }, true));
        return t;
    }();
    return table;
}

Skin::Skin(QWidget* parent) : Group(parent) {}

void Skin::setHostComponent(UIComponent* host)
{
    // The old host is read before the assignment because the change event carries both values; the
    // event is built only if someone listens.
    UIComponent* old = m_host;
    if (old == host)
        return;
    m_host = host;
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("hostComponent"), Value(old),
                             Value(host));
}

UIComponent* Skin::elementNamed(const QString& name) const
{
    // A property that is unset or holds something other than a component falls through to the
    // search by id.
    if (UIComponent* c = get(name).as<UIComponent>())
        return c;
    return findById(name);
}

// ---- SparkSkin ----

const Class& SparkSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.SparkSkin"), &Skin::staticClass(), [] { return std::make_unique<SparkSkin>(); });
    return c;
}

const PropertyTable& SparkSkin::staticProperties() { return Skin::staticProperties(); }

ColorOffset SparkSkin::chromeOffset(quint32 c)
{
    // Each channel ends up between -204 and 51: 0x3366CC gives 51 - 204 = -153, 102 - 204 = -102
    // and 204 - 204 = 0.
    return {int((c >> 16) & 0xFF) - DEFAULT_COLOR_VALUE, int((c >> 8) & 0xFF) - DEFAULT_COLOR_VALUE,
            int(c & 0xFF) - DEFAULT_COLOR_VALUE};
}

void SparkSkin::setUseChromeColor(bool on)
{
    if (m_useChromeColor == on)
        return;
    m_useChromeColor = on;
    invalidateDisplayList();
}

void SparkSkin::updateDisplayList(double w, double h)
{
    if (m_useChromeColor) {
        const quint32 chrome = toColor(getStyle(QStringLiteral("chromeColor")));
        // Once tinted, the skin must also handle the default colour: going back to 0xCCCCCC writes
        // offsets of zero, without which the former tint would remain.
        if (chrome != DEFAULT_COLOR || m_colorized) {
            const ColorOffset offset = chromeOffset(chrome);
            setOwnColorOffset(offset);
            QList<QPointer<UIComponent>> excluded;
            for (const QString& name : colorizeExclusions())
                if (UIComponent* e = elementNamed(name)) {
                    // The negated offset cancels the skin's own, for example -153 + 153 = 0. Names
                    // that match no element are skipped.
                    e->setOwnColorOffset(-offset);
                    excluded << e;
                }
            // Elements that were excluded last time but are not now lose their counter-offset, or
            // they would stay shifted the wrong way.
            for (const auto& old : m_excluded)
                if (old && !excluded.contains(old))
                    old->setOwnColorOffset({});
            m_excluded = excluded;
            m_colorized = true;
        }
    }
    Skin::updateDisplayList(w, h);
}

// ---- MobileSkin ----

const Class& MobileSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.mobile.supportClasses.MobileSkin"), &UIComponent::staticClass(),
                         [] { return std::make_unique<MobileSkin>(); });
    return c;
}

const PropertyTable& MobileSkin::staticProperties()
{
    using S = MobileSkin;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<S>("hostComponent", PropType::Object,
                            [](const S& s) { return s.hostComponent(); },
                            [](S& s, const Value& v) { s.setHostComponent(v.as<UIComponent>()); }, true));
        return t;
    }();
    return table;
}

MobileSkin::MobileSkin(QWidget* parent) : UIComponent(parent) { setMouseEnabled(false); }

void MobileSkin::setHostComponent(UIComponent* host) { m_host = host; }

void MobileSkin::addChild(UIComponent* child)
{
    // The child must not be null. Raising it makes the stacking follow the order of the calls, the
    // latest on top.
    attachChild(child);
    child->raise();
    invalidateSize();
    invalidateDisplayList();
}

void MobileSkin::layoutContents(double, double) {}

void MobileSkin::drawBackground(QPainter&, double, double) {}

void MobileSkin::updateDisplayList(double w, double h)
{
    // The base version is not called; the repaint is requested here because the background is
    // drawn from the current size.
    layoutContents(w, h);
    update();
}

// The state names are dropped, and commitCurrentState() does nothing unless a subclass overrides
// it.
void MobileSkin::stateChanged(const QString&, const QString&) { commitCurrentState(); }

void MobileSkin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p, getWidth(), getHeight());
}

} // namespace platform
