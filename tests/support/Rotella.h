#pragma once

// A turn of the mouse wheel over a widget, as the window system delivers it: to the window,
// which hands it to the widget under the pointer, and up to its parents while each one
// leaves it.

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// `notches` of the wheel (positive: away from the user) at `point` of `over`; `sideways`
// turns a horizontal wheel.
inline void ruota(QWidget* over, QPoint point, int notches, bool sideways = false)
{
    QWidget* window = over->window();
    const QPoint at = over->mapTo(window, point);
    const QPoint angle = sideways ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    QWheelEvent e(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(window->windowHandle(), &e);
}

} // namespace testsupport
