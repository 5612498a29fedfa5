/*
 * Turns a left-button press and drag on a watched widget tree into scrolling, by way of an event
 * filter. A press stores the pointer and scroll positions and still reaches the control. Once a
 * move exceeds the drag distance in a scrollable direction, the control gets a made-up release and
 * later moves go to the area's scrollTo. The real release ends the drag.
 */
#include "platform/components/core/DragScroll.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

namespace platform {

DragScroll::Area DragScroll::Area::ofBars(QScrollBar* horizontal, QScrollBar* vertical)
{
    auto value = [](const QScrollBar* bar) { return bar ? bar->value() : 0; };
    return {[=] { return QPoint(value(horizontal), value(vertical)); },
            [=](const QPoint& p) {
                if (horizontal)
                    horizontal->setValue(p.x());
                if (vertical)
                    vertical->setValue(p.y());
            },
            [=] {
                // A bar whose maximum is 0 has nowhere to go, so its direction is left out and a
                // drag along it stays with the control.
                Qt::Orientations o;
                if (horizontal && horizontal->maximum() > 0)
                    o |= Qt::Horizontal;
                if (vertical && vertical->maximum() > 0)
                    o |= Qt::Vertical;
                return o;
            }};
}

DragScroll::DragScroll(QWidget* owner, Area area) : QObject(owner), m_owner(owner), m_area(std::move(area)) {}

void DragScroll::watch(QWidget* w)
{
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>())
        c->installEventFilter(this);
}

void DragScroll::cancelPress()
{
    // A release away from the pressed control: it lets go without a click.
    QPointer<QWidget> target = m_pressTarget;
    if (!target)
        return;
    // The made-up release passes through this same filter; the flag keeps it from ending the drag
    // that is just starting.
    m_cancelling = true;
    const QPointF away(-1, -1);
    QMouseEvent up(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
    m_cancelling = false;
}

bool DragScroll::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(e)->child(); child && child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        break;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        // Pop-ups of the content's controls are windows of their own.
        if (m_cancelling || me->button() != Qt::LeftButton || !w || w->window() != m_owner->window())
            break;
        m_pressed = true;
        m_dragging = false;
        m_pressAt = me->globalPosition();
        m_pressPosition = m_area.position();
        // The press goes up until a widget takes it: the last one seen here.
        m_pressTarget = w;
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (!m_pressed || !(me->buttons() & Qt::LeftButton))
            break;
        // Measured from the press and not from the last move, so rounding does not add up over a
        // long drag.
        const QPointF d = me->globalPosition() - m_pressAt;
        const Qt::Orientations can = m_area.scrollable();
        if (!m_dragging) {
            const int far = QApplication::startDragDistance();
            if (((can & Qt::Horizontal) && std::abs(d.x()) >= far) || ((can & Qt::Vertical) && std::abs(d.y()) >= far)) {
                m_dragging = true;
                cancelPress();
            }
        }
        if (m_dragging) {
            const QPoint by((can & Qt::Horizontal) ? int(std::lround(d.x())) : 0,
                            (can & Qt::Vertical) ? int(std::lround(d.y())) : 0);
            // Content follows the pointer: pressed at scroll position 200 and moved 30 pixels up,
            // d.y() is -30 and the target is 230.
            m_area.scrollTo(m_pressPosition - by);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (m_cancelling || me->button() != Qt::LeftButton)
            break;
        // Read before the reset: the release of a drag is swallowed, as the control has already
        // had one.
        const bool dragged = m_dragging;
        m_pressed = m_dragging = false;
        m_pressTarget = nullptr;
        if (dragged)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace platform
