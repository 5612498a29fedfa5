/*
 * Gives a panel the behaviour of a window that can be closed and dragged, and supplies the skin
 * for it. When the skin's closeButton and moveArea parts are attached, the window listens for
 * clicks on the first and filters the mouse events of the second. A click on the button is only
 * turned into a "close" event: nothing here hides or destroys the window, so that is left to
 * whoever listens. A drag runs through eventFilter from press to move to release, with m_dragging
 * and m_dragOffset carrying the state from one event to the next.
 */
#include "platform/components/containers/TitleWindow.h"

#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/CloseEvent.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/popups/PopUpManager.h"

#include <QMouseEvent>

#include <algorithm>

namespace platform {

// ---- window ----

const Class& TitleWindow::staticClass()
{
    static const Class c(QStringLiteral("spark.components.TitleWindow"), &Panel::staticClass(),
                         [] { return std::make_unique<TitleWindow>(); });
    return c;
}

const PropertyTable& TitleWindow::staticProperties() { return Panel::staticProperties(); }

TitleWindow::TitleWindow(QWidget* parent) : Panel(parent)
{
    // Kept in a member because partRemoved must hand back the same listener that partAdded
    // registered.
    m_closeListener = makeListener([this](Event&) {
        CloseEvent e(CloseEvent::CLOSE);
        dispatchEvent(e);
    });
}

TitleWindow::~TitleWindow() = default;

const Class* TitleWindow::defaultSkinClass() const { return &TitleWindowSkin::staticClass(); }

QList<SkinnableComponent::SkinPart> TitleWindow::skinParts() const
{
    auto parts = Panel::skinParts();
    parts.append({QStringLiteral("closeButton"), false});
    parts.append({QStringLiteral("moveArea"), false});
    return parts;
}

void TitleWindow::partAdded(const QString& name, UIComponent* instance)
{
    Panel::partAdded(name, instance);
    if (name == QLatin1String("closeButton"))
        instance->addEventListener(MouseEvent::CLICK, m_closeListener);
    else if (name == QLatin1String("moveArea"))
        instance->installEventFilter(this);
}

void TitleWindow::partRemoved(const QString& name, UIComponent* instance)
{
    if (name == QLatin1String("closeButton"))
        instance->removeEventListener(MouseEvent::CLICK, m_closeListener);
    else if (name == QLatin1String("moveArea"))
        instance->removeEventFilter(this);
    Panel::partRemoved(name, instance);
}

bool TitleWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != moveArea())
        return Panel::eventFilter(watched, e);
    // Dragging the title bar moves the window, as long as it is a pop-up.
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && PopUpManager::isPopUp(this)) {
            m_dragging = true;
            // Where inside the window the pointer took hold. With the window's corner at (100,
            // 200) on the screen, a press at (130, 210) stores (30, 10); a move to (180, 260) then
            // asks for the corner at (150, 250).
            m_dragOffset = me->globalPosition().toPoint() - mapToGlobal(QPoint(0, 0));
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto* me = static_cast<QMouseEvent*>(e);
            QWidget* layer = parentWidget();
            // The wanted corner is in screen coordinates, but the position set below is relative
            // to the parent, hence the mapping.
            QPoint topLeft = layer->mapFromGlobal(me->globalPosition().toPoint() - m_dragOffset);
            // The window stays inside the application window; one too big for it keeps its
            // top-left corner (and so its title bar) in view.
            topLeft.setX(std::max(0, std::min(topLeft.x(), layer->width() - width())));
            // The order of min and max matters on both axes. In a layer 800 wide a window 300 wide
            // stays within 0 to 500; for one 1000 wide the upper limit is -200, and the outer max
            // brings it back to 0.
            topLeft.setY(std::max(0, std::min(topLeft.y(), layer->height() - height())));
            setLayoutBoundsPosition(topLeft.x(), topLeft.y());
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    // False lets the event go on to the title bar itself.
    return false;
}

// ---- skin ----

const Class& TitleWindowSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.spark.TitleWindowSkin"), &PanelSkin::staticClass(),
                         [] { return std::make_unique<TitleWindowSkin>(); });
    return c;
}

const PropertyTable& TitleWindowSkin::staticProperties()
{
    using S = TitleWindowSkin;
    static const PropertyTable table = [] {
        PropertyTable t(&PanelSkin::staticProperties());
        t.add(propertyOf<S>("closeButton", PropType::Object,
                            [](const S& s) { return s.closeButton(); }));
        t.add(propertyOf<S>("moveArea", PropType::Object,
                            [](const S& s) { return s.moveArea(); }));
        return t;
    }();
    return table;
}

TitleWindowSkin::TitleWindowSkin(QWidget* parent) : PanelSkin(parent)
{
    m_closeButton = new Button(QStringLiteral("\u00D7"));
    m_closeButton->setId(QStringLiteral("closeButton"));
    m_closeButton->setWidth(22);
    m_closeButton->setHeight(22);
    // The button is 22 wide and stands 6 from the edge, so it takes the last 28 pixels of the bar;
    // the title's inset of 32 below leaves a gap of 4. Change these numbers together.
    m_closeButton->setStyle(QStringLiteral("right"), 6);
    m_closeButton->setStyle(QStringLiteral("verticalCenter"), 0);
    m_topGroup->addElement(m_closeButton);
    // The title leaves room for the button.
    m_titleDisplay->setStyle(QStringLiteral("right"), 32);
}

} // namespace platform
