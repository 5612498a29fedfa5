/*
 * Remembers whether the user last pressed a key or a pointer, and decides from it whether a newly
 * focused control shows its ring. A filter on the application object sees the input before its
 * receiver does and sets one shared flag, so a Tab press already counts when the focus it moves
 * arrives.
 */
#include "platform/components/controls/KeyboardFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>

namespace platform {

namespace {

bool g_keyboardInUse = false;

class InputDeviceWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            g_keyboardInUse = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            g_keyboardInUse = false;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void followInputDevice()
{
    static QPointer<InputDeviceWatch> watch;
    // The pointer clears itself when the application object takes the watch with it, so a later
    // application gets a new one.
    if (watch || !QCoreApplication::instance())
        return;
    // Goes with the application object.
    watch = new InputDeviceWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

bool focusShowsRing(const QFocusEvent* e)
{
    return (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) && g_keyboardInUse;
}

} // namespace platform
