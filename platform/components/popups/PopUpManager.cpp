/*
 * Shows components as pop-ups on a layer laid over a window, optionally with a shade that makes
 * them modal. addPopUp() finds or makes the window's layer, moves the component onto it, and hands
 * it the keyboard focus; removePopUp() undoes this and parks the component under its opener. The
 * opener, the shade and the former focus are held in one record per pop-up, shared by the
 * manager's functions. The layer masks itself to the area its visible children cover and hides
 * when there are none. Once a modal pop-up has been added, an application-wide filter keeps keys
 * inside the topmost one.
 */
#include "platform/components/popups/PopUpManager.h"

#include "platform/components/core/LayoutManager.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QRegion>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {

const char* const kParking = "_popUpParking";

// What the manager knows of each pop-up; entries go with their pop-ups.
struct PopUpRecord {
    // Becomes null by itself when the opener is destroyed; removePopUp() then has nowhere to park
    // the pop-up and deletes it.
    QPointer<QWidget> opener;
    // Set only for a modal pop-up: isModal() is true just while this is non-null and the pop-up is
    // on a layer.
    QPointer<PopUpModalBlocker> blocker;
    // Where the keyboard was before the pop-up took it; it goes back there on removal.
    QPointer<QWidget> focusBefore;
};

QHash<const QObject*, PopUpRecord>& records()
{
    static QHash<const QObject*, PopUpRecord> r;
    return r;
}

PopUpRecord& recordOf(const UIComponent* popUp)
{
    auto& all = records();
    // The handler is connected only when the entry is new, so adding a pop-up again does not stack
    // up handlers. Dropping the entry on destruction matters because the key is an address, which
    // a later component could reuse and so inherit a stale record.
    if (!all.contains(popUp))
        QObject::connect(popUp, &QObject::destroyed, [popUp] { records().remove(popUp); });
    return all[popUp];
}

// Where a removed pop-up waits: a hidden holder under its opener.
QWidget* parkingOf(QWidget* opener)
{
    if (!opener)
        return nullptr;
    // The holder is found again by its object name, so one opener keeps a single holder however
    // many pop-ups it parks. As the holder is the opener's child, parked pop-ups are destroyed
    // along with the opener.
    for (QObject* o : opener->children())
        if (o->isWidgetType() && o->objectName() == QLatin1String(kParking))
            return static_cast<QWidget*>(o);
    auto* w = new QWidget(opener);
    w->setObjectName(QLatin1String(kParking));
    w->hide();
    return w;
}

PopUpModalBlocker* blockerOf(const UIComponent* popUp)
{
    // constFind() adds nothing, unlike recordOf(), so asking about a component that was never a
    // pop-up leaves no record behind.
    auto it = records().constFind(popUp);
    return it == records().constEnd() ? nullptr : it->blocker.data();
}

// A widget that Tab may give the focus to, inside `within`.
bool takesTabFocus(const QWidget* within, const QWidget* w)
{
    // The policy is compared with the whole TabFocus bit: StrongFocus contains it and passes,
    // ClickFocus does not. Visibility is judged only up to `within`, so a pop-up whose layer is
    // not showing yet can still be searched.
    return w && (w == within || within->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(within);
}

// The next (or previous) widget after `from` in the window's focus chain that Tab may reach
// inside `within`; null if there is none.
QWidget* nextTabStop(const QWidget* within, QWidget* from, bool forward)
{
    QWidget* w = from;
    // The starting widget is tested last, when the chain has come full circle. If it is the only
    // stop inside `within`, it is returned itself; the walk ends there in either case.
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (takesTabFocus(within, w))
            return w;
    } while (w && w != from);
    return nullptr;
}

// While a modal pop-up is up, the keyboard reaches only that pop-up: what lies beneath takes
// no input, from the mouse (the shade) or from the keys, and Tab goes round inside the pop-up.
class ModalKeyGuard : public QObject {
public:
    static ModalKeyGuard* instance()
    {
        // Created and installed on the application once, at the first modal pop-up, and then kept;
        // with no modal pop-up in a window it lets every event through.
        static ModalKeyGuard* guard = [] {
            auto* g = new ModalKeyGuard;
            qApp->installEventFilter(g);
            return g;
        }();
        return guard;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        // Receivers that are not widgets, such as a QWindow, pass; the key is judged when it
        // reaches a widget.
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        UIComponent* top = topModal(w->window());
        if (!top)
            return false;
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const bool tab = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
            // Tab with Ctrl, Alt or Meta is not a focus move, so it falls through to the general
            // test below.
            if (tab && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                const bool forward = ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
                QWidget* from = QApplication::focusWidget();
                // With the focus nowhere or in another window, the search begins at the pop-up. A
                // focus elsewhere in the same window is a valid start, since the chain leads round
                // into the pop-up.
                if (!from || from->window() != w->window())
                    from = top;
                if (QWidget* next = nextTabStop(top, from, forward))
                    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                // Tab is swallowed even when no stop was found; otherwise Qt's own focus handling
                // could carry the focus out of the pop-up.
                return true;
            }
        }
        // True drops the event: a key bound for a text field beneath the pop-up ends here, while
        // one for the pop-up or its descendants goes on.
        return w != top && !top->isAncestorOf(w);
    }

private:
    // The modal pop-up that stands highest in the window, if any.
    static UIComponent* topModal(QWidget* window)
    {
        // Passing false keeps a mere key press from creating a layer in a window that never had a
        // pop-up.
        PopUpLayer* layer = PopUpLayer::forWidget(window, false);
        if (!layer)
            return nullptr;
        const QObjectList kids = layer->children();
        // Qt keeps child widgets in stacking order with the topmost last, so the first match from
        // the end is the highest modal pop-up.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* c = dynamic_cast<UIComponent*>(*it);
            if (c && !c->isHidden() && PopUpManager::isModal(c))
                return c;
        }
        return nullptr;
    }
};

} // namespace

// ---- layer ----

const Class& PopUpLayer::staticClass()
{
    static const Class c(QStringLiteral("mx.managers.PopUpLayer"), &UIComponent::staticClass(), nullptr);
    return c;
}

const PropertyTable& PopUpLayer::staticProperties() { return UIComponent::staticProperties(); }

PopUpLayer::PopUpLayer(QWidget* window) : UIComponent(window)
{
    setObjectName(QStringLiteral("popUpLayer"));
    // The layer itself lets clicks through; only pop-ups and blockers on it take them.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoSystemBackground);
    // The layer is a plain child of the window and no Qt layout resizes it, so it has to follow
    // the window's size through this filter.
    window->installEventFilter(this);
    setGeometry(window->rect());
    initialize();
    setLayoutBoundsSize(window->width(), window->height());
    // No pop-up stands on the layer yet, so this leaves it hidden until updateMask() finds a
    // visible child.
    updateMask();
}

PopUpLayer* PopUpLayer::forWidget(QWidget* w, bool create)
{
    if (!w)
        return nullptr;
    QWidget* window = w->window();
    // Only direct children of the top-level window are searched, which is where the constructor
    // puts the layer; that keeps it to one layer per window.
    for (QObject* o : window->children())
        if (auto* l = qobject_cast<PopUpLayer*>(o))
            return l;
    return create ? new PopUpLayer(window) : nullptr;
}

bool PopUpLayer::eventFilter(QObject* watched, QEvent* e)
{
    // The parent check matters because the filter stays installed on a pop-up after it is parked;
    // its moves then no longer touch the mask.
    if (watched != parentWidget() && watched->parent() == this) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateMask();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == parentWidget()) {
        if (e->type() == QEvent::Resize) {
            setLayoutBoundsSize(parentWidget()->width(), parentWidget()->height());
            setGeometry(parentWidget()->rect());
        } else if (e->type() == QEvent::ChildAdded) {
            // A new child of the window stacks itself once it is in place; the layer goes
            // back on top after that.
            QMetaObject::invokeMethod(
                this, [this] { if (!isHidden()) raise(); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void PopUpLayer::updateDisplayList(double w, double h)
{
    for (QObject* o : children()) {
        // Shades are stretched over the whole layer. Other components get NaN for both sizes,
        // which imposes none and leaves them at their preferred size.
        if (auto* b = qobject_cast<PopUpModalBlocker*>(o))
            b->setGeometry(0, 0, int(w), int(h));
        else if (auto* c = dynamic_cast<UIComponent*>(o))
            c->setLayoutBoundsSize(NaN, NaN);
    }
}

bool PopUpLayer::event(QEvent* e)
{
    if (e->type() == QEvent::ChildAdded) {
        // Watching each child lets the mask follow when a pop-up moves, resizes, shows or hides by
        // itself.
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            w->installEventFilter(this);
        updateMask();
    } else if (e->type() == QEvent::ChildRemoved) {
        updateMask();
    }
    return UIComponent::event(e);
}

void PopUpLayer::updateMask()
{
    // The layer is see-through where no pop-up stands: clicks there reach the window.
    QRegion region;
    for (QObject* o : children())
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // isHidden() rather than isVisible(): children of a hidden layer are never visible, so
            // testing that would keep the layer from coming back.
            if (!w->isHidden())
                region += w->geometry();
        }
    if (region.isEmpty()) {
        setVisible(false);
        return;
    }
    // The mask cuts both drawing and mouse input. With one pop-up of 200 by 100 at (50, 40), a
    // click at (10, 10) misses the layer; a shade covers the full layer, so then no click gets
    // past.
    setMask(region);
    setVisible(true);
    raise();
}

// ---- modal blocker ----

PopUpModalBlocker::PopUpModalBlocker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void PopUpModalBlocker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor shade(0xDD, 0xDD, 0xDD);
    shade.setAlphaF(0.5f);
    p.fillRect(rect(), shade);
}

// Accepting stops the event here; an ignored mouse event would climb to the parent widgets, the
// layer and then the window.
void PopUpModalBlocker::mousePressEvent(QMouseEvent* e) { e->accept(); }
void PopUpModalBlocker::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void PopUpModalBlocker::wheelEvent(QWheelEvent* e) { e->accept(); }

// ---- manager ----

UIComponent* PopUpManager::createPopUp(QWidget* parent, const Class* popUpClass, bool modal)
{
    if (!popUpClass)
        return nullptr;
    // The pop-up layer parents it.
    UIComponent* c = popUpClass->createAs<UIComponent>().release();
    if (!c)
        return nullptr;
    addPopUp(c, parent, modal);
    return c;
}

void PopUpManager::addPopUp(UIComponent* popUp, QWidget* parent, bool modal)
{
    if (!popUp || !parent)
        return;
    PopUpLayer* layer = PopUpLayer::forWidget(parent);
    PopUpRecord& rec = recordOf(popUp);
    rec.opener = parent;
    // Adding a pop-up again replaces its shade, so two never pile up and a pop-up re-added as
    // non-modal loses the old one.
    if (rec.blocker)
        rec.blocker->deleteLater();
    rec.blocker = nullptr;
    if (modal) {
        // The shade is raised before the pop-up is, so it ends up above earlier pop-ups and
        // directly below its own.
        auto* blocker = new PopUpModalBlocker(layer);
        blocker->setGeometry(layer->rect());
        blocker->show();
        blocker->raise();
        rec.blocker = blocker;
        ModalKeyGuard::instance();
        // A blocker never outlives its pop-up.
        QObject::connect(popUp, &QObject::destroyed, blocker, &QObject::deleteLater);
    }
    popUp->setParent(layer);
    popUp->setParentOverride(layer);
    if (!popUp->isInitialized())
        popUp->initialize();
    // Qt hides a widget when its parent changes, so it must be shown again each time it is added.
    popUp->setVisible(true);
    popUp->raise();
    // While the layer is hidden, showing a child sends no Show event for the filter to catch, so
    // the mask is updated by hand.
    layer->updateMask();
    layer->invalidateDisplayList();
    // The keyboard goes to the pop-up: to its first control that takes focus, else to itself.
    QWidget* focused = QApplication::focusWidget();
    if (!popUp->isAncestorOf(focused)) {
        rec.focusBefore = focused;
        QWidget* first = nextTabStop(popUp, popUp, true);
        (first ? first : popUp)->setFocus(Qt::PopupFocusReason);
    }
}

void PopUpManager::centerPopUp(UIComponent* popUp)
{
    if (!isPopUp(popUp))
        return;
    auto* layer = static_cast<QWidget*>(popUp->parentWidget());
    // Pending layout is finished first, since the sizes read below would otherwise be out of date
    // for a pop-up just added.
    LayoutManager::instance()->validateNow();
    QWidget* over = opener(popUp);
    QRect area = layer->rect();
    // Opener and layer sit in different branches of the widget tree, so the position goes through
    // global coordinates. If the opener is gone or not visible, the pop-up is centred in the whole
    // layer.
    if (over && over->isVisible())
        area = QRect(layer->mapFromGlobal(over->mapToGlobal(QPoint(0, 0))), over->size());
    const double w = popUp->getLayoutBoundsWidth() > 0 ? popUp->getLayoutBoundsWidth()
                                                       : popUp->getPreferredBoundsWidth();
    const double h = popUp->getLayoutBoundsHeight() > 0 ? popUp->getLayoutBoundsHeight()
                                                        : popUp->getPreferredBoundsHeight();
    // Rounding keeps the pop-up on whole pixels: an area at x 100, 400 wide, with a pop-up 151
    // wide gives 224.5, placed at 225.
    popUp->setLayoutBoundsPosition(std::round(area.x() + (area.width() - w) / 2),
                                   std::round(area.y() + (area.height() - h) / 2));
}

void PopUpManager::removePopUp(UIComponent* popUp)
{
    if (!isPopUp(popUp))
        return;
    PopUpRecord& rec = recordOf(popUp);
    if (rec.blocker) {
        rec.blocker->hide();
        rec.blocker->deleteLater();
    }
    rec.blocker = nullptr;
    QWidget* over = opener(popUp);
    QWidget* focused = QApplication::focusWidget();
    // The focus is moved only if it is inside the pop-up; if the user has taken it elsewhere, it
    // stays there.
    if (focused && (focused == popUp || popUp->isAncestorOf(focused))) {
        // Left to itself, Qt would hand the focus to whatever follows in the chain.
        QWidget* back = rec.focusBefore;
        if (back && back->isVisible() && back->isEnabled() && !popUp->isAncestorOf(back))
            back->setFocus(Qt::PopupFocusReason);
        else
            focused->clearFocus();
    }
    rec.focusBefore = nullptr;
    popUp->setVisible(false);
    popUp->setParentOverride(nullptr);
    // The record survives parking, but without a living opener the pop-up is detached and deleted
    // once control returns to the event loop, so callers must not keep the pointer.
    if (QWidget* parking = parkingOf(over)) {
        popUp->setParent(parking);
    } else {
        popUp->setParent(nullptr);
        popUp->deleteLater();
    }
}

void PopUpManager::bringToFront(UIComponent* popUp)
{
    if (!isPopUp(popUp))
        return;
    // Shade first, pop-up second: the reverse order would leave the shade covering its own pop-up.
    if (PopUpModalBlocker* b = blockerOf(popUp))
        b->raise();
    popUp->raise();
}

bool PopUpManager::isPopUp(const UIComponent* c)
{
    // Being a direct child of a layer is the whole test, so a parked pop-up no longer counts.
    return c && qobject_cast<PopUpLayer*>(c->parentWidget()) != nullptr;
}

bool PopUpManager::isModal(const UIComponent* c) { return c && isPopUp(c) && blockerOf(c) != nullptr; }

QWidget* PopUpManager::opener(const UIComponent* popUp)
{
    auto it = records().constFind(popUp);
    return it == records().constEnd() ? nullptr : it->opener.data();
}

} // namespace platform
