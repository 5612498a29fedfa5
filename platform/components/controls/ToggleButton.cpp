/*
 * Turns mouse and key input into a two-state button. A left release inside the button, or Space or
 * Select, calls buttonReleased, which subclasses override to give a click another meaning;
 * changeSelected then stores and announces the state. Only buttonReleased sends "change", so
 * listeners can tell the user's action from a change by code. ToggleButton adds the painting,
 * while the base keeps the pressed state and whether the focus ring shows.
 */
#include "platform/components/controls/ToggleButton.h"

#include "platform/components/controls/KeyboardFocus.h"
#include "platform/components/core/FlexEvent.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

// ---- ToggleButtonBase ----

const Class& ToggleButtonBase::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ToggleButtonBase"),
                         &SkinnableComponent::staticClass(), [] { return std::make_unique<ToggleButtonBase>(); });
    return c;
}

const PropertyTable& ToggleButtonBase::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.prop("label", PropType::String, &ToggleButtonBase::label, &ToggleButtonBase::setLabel, true);
        // Going through the virtual setSelected lets a subclass's override also govern writes made
        // by property name.
        t.prop("selected", PropType::Boolean, &ToggleButtonBase::selected, &ToggleButtonBase::setSelected, true);
        return t;
    }();
    return table;
}

ToggleButtonBase::ToggleButtonBase(QWidget* parent) : SkinnableComponent(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    followInputDevice();
}

QColor ToggleButtonBase::textColorFor(const UIComponent& c)
{
    const Value v = c.getStyle(QStringLiteral("color"));
    return v.isNullish() ? QColor(Qt::black) : QColor(QRgb(c.getStyleColor(QStringLiteral("color"))));
}

void ToggleButtonBase::setLabel(const QString& label)
{
    if (assignProperty(QStringLiteral("label"), m_label, label)) {
        // The label is painted by hand, so assistive tools learn it only through the accessible
        // name.
        setAccessibleName(m_label);
        invalidateSize();
        invalidateDisplayList();
        update();
    }
}

void ToggleButtonBase::setSelected(bool selected)
{
    changeSelected(selected);
}

// The path by which m_selected changes. An equal value returns early without events, which also
// ends the recursion when a handler sets the same state again.
bool ToggleButtonBase::changeSelected(bool selected)
{
    if (m_selected == selected)
        return false;
    const bool old = m_selected;
    // Stored before the events go out, so a handler that reads selected() gets the new value.
    m_selected = selected;
    // The watchers of `selected` listen for "propertyChange", so it goes out whether or
    // not the value was set by the user.
    notifyPropertyChange(QStringLiteral("selected"), Value(old), Value(selected));
    FlexEvent commit(FlexEvent::VALUE_COMMIT);
    dispatchEvent(commit);
    invalidateDisplayList();
    update();
    return true;
}

void ToggleButtonBase::buttonReleased()
{
    changeSelected(!m_selected);
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

void ToggleButtonBase::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && enabled())
        m_down = true;
    update();
    SkinnableComponent::mousePressEvent(e);
}

void ToggleButtonBase::mouseReleaseEvent(QMouseEvent* e)
{
    const bool wasDown = m_down;
    // Cleared whether or not the click counts, so a press dragged off the button and released
    // outside leaves it neither flipped nor looking pressed.
    m_down = false;
    update();
    // The state flips before the click goes out, so click handlers see the new state.
    QPointer<ToggleButtonBase> self(this);
    if (wasDown && e->button() == Qt::LeftButton && enabled() && rect().contains(e->position().toPoint()))
        buttonReleased();
    // A handler may have removed the button.
    if (self)
        SkinnableComponent::mouseReleaseEvent(e);
}

void ToggleButtonBase::focusInEvent(QFocusEvent* e)
{
    m_keyboardFocus = focusShowsRing(e);
    SkinnableComponent::focusInEvent(e);
    update();
}

void ToggleButtonBase::keyPressEvent(QKeyEvent* e)
{
    // A key press shows the focus ring even when the mouse brought the focus, since the user has
    // now turned to the keyboard.
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;
        update();
    }
    if (enabled() && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Select)) {
        buttonReleased();
        e->accept();
        // The handled key stops here and does not go on to the base class.
        return;
    }
    SkinnableComponent::keyPressEvent(e);
}

QSize ToggleButtonBase::sizeHint() const
{
    // Rounded up, since QSize holds whole pixels and a smaller hint could clip the label.
    return QSize(int(std::ceil(measuredWidth())), int(std::ceil(measuredHeight())));
}

void ToggleButtonBase::measure()
{
    QFontMetricsF fm(styleFont());
    setMeasuredWidth(std::ceil(fm.horizontalAdvance(m_label)) + 20);
    // A font 14 high gives 26, so the minimum of 30 holds; one 20 high gives 32.
    setMeasuredHeight(std::max(30.0, std::ceil(fm.height()) + 12));
    setMeasuredMinWidth(measuredWidth());
    setMeasuredMinHeight(measuredHeight());
}

void ToggleButtonBase::styleChanged(const QString& name)
{
    SkinnableComponent::styleChanged(name);
    update();
}

// ---- ToggleButton ----

const Class& ToggleButton::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ToggleButton"), &ToggleButtonBase::staticClass(),
                         [] { return std::make_unique<ToggleButton>(); });
    return c;
}

const PropertyTable& ToggleButton::staticProperties()
{
    // Adds no properties of its own; the table just chains to the base's.
    static const PropertyTable table(&ToggleButtonBase::staticProperties());
    return table;
}

ToggleButton::ToggleButton(QWidget* parent) : ToggleButtonBase(parent) {}

void ToggleButton::drawChrome(QPainter& p, const QRectF& r) const
{
    QColor chrome(QRgb(getStyleColor(QStringLiteral("chromeColor"))));
    if (getStyle(QStringLiteral("chromeColor")).isNullish())
        chrome = QColor(0xCC, 0xCC, 0xCC);
    // The two shades add up: a selected button that is also pressed goes from 204 to about 163 and
    // then 142 with the default grey.
    if (selected())
        chrome = chrome.darker(125);
    if (isDown())
        chrome = chrome.darker(115);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, chrome.lighter(106));
    g.setColorAt(1, chrome.darker(104));
    p.fillRect(r, g);
    p.setPen(QColor(0, 0, 0, 80));
    // Moves the one-pixel outline half a pixel inwards, so it falls on whole pixels and is not cut
    // at the widget's edge.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void ToggleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!enabled())
        p.setOpacity(0.5);
    const QRectF r = rect();
    drawChrome(p, r);
    p.setFont(styleFont());
    p.setPen(textColorFor(*this));
    // The text gets 5 pixels less on each side, 10 in all, within the 20 that measure adds to the
    // label.
    p.drawText(r.adjusted(5, 0, -5, 0), Qt::AlignCenter | Qt::TextSingleLine, label());
    if (showsFocusIndicator()) {
        p.setPen(QPen(QColor(QRgb(getStyleColor(QStringLiteral("focusColor")))), 2));
        // A pen 2 wide, inset by 1, covers just the outermost two pixels, so the ring stays inside
        // the widget.
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

} // namespace platform
