/*
 * Opens and closes a call-out next to a button and works out where it fits. Content items live in
 * a hidden parking widget and are lent to the call-out while it is open, so closing brings them
 * back. The call-out is made at the first opening, and PopUpManager alone decides whether it
 * counts as open. While it is open, an application-wide event filter watches for mouse presses
 * outside it.
 */
#include "platform/components/popups/CalloutButton.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/LayoutBase.h"
#include "platform/components/layout/VerticalLayout.h"
#include "platform/components/popups/Callout.h"
#include "platform/components/popups/PopUpManager.h"

#include <QApplication>
#include <QEvent>

namespace platform {

const Class& CalloutButton::staticClass()
{
    static const Class c(QStringLiteral("spark.components.CalloutButton"), &Button::staticClass(),
                         [] { return std::make_unique<CalloutButton>(); });
    return c;
}

const PropertyTable& CalloutButton::staticProperties()
{
    using C = CalloutButton;
    static const PropertyTable table = [] {
        PropertyTable t(&Button::staticProperties());
        t.add(propertyOf<C>("verticalPosition", PropType::String, [](const C& c) { return c.verticalPosition(); },
                            [](C& c, const Value& v) { c.setVerticalPosition(v.toString()); }));
        t.add(propertyOf<C>("horizontalPosition", PropType::String,
                            [](const C& c) { return c.horizontalPosition(); },
                            [](C& c, const Value& v) { c.setHorizontalPosition(v.toString()); }));
        t.add(propertyOf<C>("isDropDownOpen", PropType::Boolean, [](const C& c) { return c.isDropDownOpen(); }));
        return t;
    }();
    return table;
}

CalloutButton::CalloutButton(QWidget* parent) : Button(parent)
{
    m_parking = new QWidget(this);
    m_parking->hide();
    m_clickListener = makeListener([this](Event& e) {
        // Ignores clicks aimed at another object that reach the button, which would otherwise
        // toggle the call-out.
        if (e.target() != static_cast<Object*>(this))
            return;
        if (isDropDownOpen())
            closeDropDown();
        else
            openDropDown();
    });
    addEventListener(MouseEvent::CLICK, m_clickListener);
}

CalloutButton::~CalloutButton()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
    if (m_callout) {
        // Returns the items to the parking widget before the call-out goes, so they are destroyed
        // with the button's other children.
        m_callout->setContent({});
        delete m_callout.data();
    }
}

void CalloutButton::setCalloutLayout(std::shared_ptr<LayoutBase> layout)
{
    // Kept for a call-out that is yet to be made. Passing null to an existing one leaves its
    // layout unchanged.
    m_calloutLayout = std::move(layout);
    if (m_callout)
        m_callout->setLayout(m_calloutLayout);
}

QList<UIComponent*> CalloutButton::calloutContent() const
{
    QList<UIComponent*> out;
    for (const auto& p : m_calloutContent)
        if (p)
            out.append(p.data());
    return out;
}

void CalloutButton::setCalloutContent(const QList<UIComponent*>& items)
{
    // The old items must leave the call-out before the list is replaced. They go back to the
    // parking widget and are not deleted here.
    if (m_callout)
        m_callout->setContent({});
    m_calloutContent.clear();
    for (UIComponent* c : items) {
        if (!c)
            continue;
        // Parking comes before lending, so the call-out records the parking widget as the home to
        // return each item to.
        reparentComponent(c, m_parking);
        m_calloutContent.append(c);
    }
    if (m_callout && isDropDownOpen())
        m_callout->setContent(calloutContent());
}

// No flag of its own is kept, so a pop-up removed by other means also reads as closed.
bool CalloutButton::isDropDownOpen() const { return m_callout && PopUpManager::isPopUp(m_callout); }

void CalloutButton::openDropDown()
{
    if (isDropDownOpen())
        return;
    if (!m_callout) {
        m_callout = new Callout;
        m_callout->setOwner(this);
        m_callout->setLayout(m_calloutLayout ? m_calloutLayout : VerticalLayout::make());
    }
    // Added first, because position() needs the parent widget to place the call-out in. The open
    // event goes out last, when content and place are set.
    PopUpManager::addPopUp(m_callout, this, false);
    m_callout->setContent(calloutContent());
    position();
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    dispatchSimpleEvent(QStringLiteral("open"));
}

void CalloutButton::closeDropDown()
{
    // Done before the open check, so the filter is also removed when the pop-up has already gone
    // by another way.
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    if (!isDropDownOpen())
        return;
    // Content goes home while the call-out surely still exists.
    m_callout->setContent({});
    PopUpManager::removePopUp(m_callout);
    dispatchSimpleEvent(QStringLiteral("close"));
}

void CalloutButton::position()
{
    // The call-out's size is current only after validation, and the placement below depends on it.
    LayoutManager::instance()->validateNow();
    QWidget* layer = m_callout->parentWidget();
    if (!layer)
        return;
    // The button's rectangle goes through global coordinates into those of the layer, the space in
    // which the call-out is placed.
    const QRect anchor(layer->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    const QSize size(int(m_callout->getLayoutBoundsWidth()), int(m_callout->getLayoutBoundsHeight()));
    const QPoint at = placeCallout(anchor, size, layer->rect(), m_verticalPosition, m_horizontalPosition);
    m_callout->setLayoutBoundsPosition(at.x(), at.y());
}

// Solves each axis by itself with the same rule. With a button at y 400, 40 high, a call-out 200
// high and a window of 600, "auto" means "after" and starts at 440; 640 exceeds 600, so it flips
// to "before" at 200.
QPoint CalloutButton::placeCallout(const QRect& anchor, const QSize& size, const QRect& bounds,
                                   const QString& verticalPosition, const QString& horizontalPosition)
{
    // One axis: where the call-out starts for a position, and the position that gives way.
    auto along = [](int lo, int len, int extent, int boundLo, int boundLen, QString pos, const QString& fallback) {
        if (pos == QLatin1String("auto"))
            pos = fallback;
        auto startFor = [&](const QString& p) {
            if (p == QLatin1String("before"))
                return lo - extent;
            if (p == QLatin1String("after"))
                return lo + len;
            if (p == QLatin1String("end"))
                return lo + len - extent;
            if (p == QLatin1String("middle"))
                return lo + (len - extent) / 2;
            // Also reached by unknown position names, which therefore behave like "start".
            return lo;   // start
        };
        int start = startFor(pos);
        const int boundHi = boundLo + boundLen;
        // Only "before" and "after" change sides, and only once; whether the other side has room
        // is left to the clamping below.
        if (pos == QLatin1String("before") && start < boundLo)
            start = startFor(QStringLiteral("after"));
        else if (pos == QLatin1String("after") && start + extent > boundHi)
            start = startFor(QStringLiteral("before"));
        // Whatever is left over stays inside the window.
        start = std::min(start, boundHi - extent);
        // The lower bound is applied last and so wins when the call-out is larger than the window:
        // 400 in 300 gives -100, then 0.
        return std::max(start, boundLo);
    };
    const int y = along(anchor.y(), anchor.height(), size.height(), bounds.y(), bounds.height(), verticalPosition,
                        QStringLiteral("after"));
    const int x = along(anchor.x(), anchor.width(), size.width(), bounds.x(), bounds.width(), horizontalPosition,
                        QStringLiteral("middle"));
    return {x, y};
}

bool CalloutButton::eventFilter(QObject* watched, QEvent* e)
{
    // The filter also sees events for objects that are not widgets, such as windows, so the type
    // is tested before the cast.
    if (e->type() == QEvent::MouseButtonPress && isDropDownOpen() && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // The button counts as inside. Otherwise the press would close the call-out and the click
        // that follows would open it again.
        const bool inside = w == m_callout || m_callout->isAncestorOf(w) || w == this || isAncestorOf(w);
        if (!inside)
            closeDropDown();
    }
    // The event is never swallowed, so a press that closes the call-out still reaches its target.
    return false;
}

} // namespace platform
