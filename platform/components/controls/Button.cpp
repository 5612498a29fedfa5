/*
 * Draws a push button and turns a mouse click or a press of Space or Enter into a "click" event.
 * Mouse and key handlers both go through setDown(), which keeps the pressed look and the skin
 * state in step. The base class sends the click for the mouse, while click() sends it for the
 * keyboard. When a skin is present, measuring is left to the base class and painting here stops,
 * so that the button just reports its state through getCurrentSkinState().
 */
#include "platform/components/controls/Button.h"

#include "platform/components/controls/KeyboardFocus.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double PAD_X = 20;
constexpr double PAD_Y = 10;
constexpr double RADIUS = 5;
} // namespace

const Class& Button::staticClass()
{
    static const Class base(QStringLiteral("spark.components.supportClasses.ButtonBase"), &SkinnableComponent::staticClass());
    static const Class c(QStringLiteral("spark.components.Button"), &base, [] { return std::make_unique<Button>(); });
    return c;
}

const PropertyTable& Button::staticProperties()
{
    using B = Button;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.add(propertyOf<B>("label", PropType::String, [](const B& b) { return b.label(); },
                            [](B& b, const Value& v) { b.setLabel(v.isNullish() ? QString() : v.toString()); }, true));
        return t;
    }();
    return table;
}

Button::Button(QWidget* parent) : SkinnableComponent(parent)
{
    // Focus comes by Tab as well as by a click. The input watch has to be running before
    // focusInEvent asks whether a ring is due.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    followInputDevice();
}

Button::Button(const QString& label, QWidget* parent) : Button(parent) { setLabel(label); }

void Button::setLabel(const QString& label)
{
    if (!assignProperty(QStringLiteral("label"), m_label, label))
        return;
    setAccessibleName(label);
    invalidateSize();
    invalidateParentSizeAndDisplayList();
    update();
}

QString Button::getCurrentSkinState() const
{
    // Disabled wins over pressed, so a button disabled while held down does not keep its "down"
    // look in a skin.
    if (!enabled())
        return QStringLiteral("disabled");
    return m_down ? QStringLiteral("down") : QStringLiteral("up");
}

QFont Button::labelFont() const { return styleFont(); }

void Button::measure()
{
    if (skin()) {
        SkinnableComponent::measure();
        return;
    }
    QFontMetricsF fm(labelFont());
    // A label 41.3 wide in a font 14 high measures 41.3 + 40, rounded up to 82, by 34. The minimum
    // width is the height, so the button may shrink to a square and the label is then elided.
    setMeasuredWidth(std::ceil(fm.horizontalAdvance(m_label) + 2 * PAD_X));
    setMeasuredHeight(std::ceil(fm.height() + 2 * PAD_Y));
    setMeasuredMinWidth(std::ceil(fm.height() + 2 * PAD_Y));
    setMeasuredMinHeight(std::ceil(fm.height() + 2 * PAD_Y));
}

QColor Button::faceColor() const
{
    Value chrome = getStyle(QStringLiteral("chromeColor"));
    quint32 rgb = effectiveColorOffset().apply(chrome.isNullish() ? 0xCCCCCC : toColor(chrome));
    QColor c = QColor::fromRgb(QRgb(rgb));
    // Without a chrome colour, and with an offset that changes nothing, the face is grey 204, and
    // about 170 while pressed (204 / 1.2).
    return m_down ? c.darker(120) : c;
}

void Button::paintEvent(QPaintEvent*)
{
    if (skin())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!enabled())
        p.setOpacity(0.5);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp and is
    // not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath face;
    face.addRoundedRect(r, RADIUS, RADIUS);
    p.fillPath(face, faceColor());
    p.setPen(QPen(faceColor().darker(140), 1));
    p.drawPath(face);
    if (hasFocus() && m_keyboardFocus) {
        Value focus = getStyle(QStringLiteral("focusColor"));
        if (!focus.isNullish()) {
            p.setPen(QPen(QColor::fromRgb(QRgb(toColor(focus))), 2));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), RADIUS, RADIUS);
        }
    }
    p.setFont(labelFont());
    p.setPen(QColor::fromRgb(QRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("color"))))));
    QFontMetricsF fm(labelFont());
    // The text may use half of the measured padding before it is cut: 10 pixels stay free on each
    // side instead of 20.
    const QString text = fm.elidedText(m_label, Qt::ElideRight, std::max(0.0, r.width() - 2 * PAD_X / 2));
    p.drawText(r, Qt::AlignCenter, text);
}

void Button::setDown(bool d)
{
    if (m_down == d)
        return;
    m_down = d;
    invalidateSkinState();
    update();
}

void Button::click()
{
    // A key has no pointer position, so the event reports the middle of the button.
    MouseEvent e(MouseEvent::CLICK, true, false, getWidth() / 2, getHeight() / 2);
    dispatchEvent(e);
}

void Button::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && enabled())
        setDown(true);
    SkinnableComponent::mousePressEvent(e);
}

void Button::mouseReleaseEvent(QMouseEvent* e)
{
    // Released first, so that a "click" listener already finds the button up.
    setDown(false);
    SkinnableComponent::mouseReleaseEvent(e);   // sends "click" when released over the button
}

void Button::keyPressEvent(QKeyEvent* e)
{
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;
        update();
    }
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enabled()) {
        // A held key repeats; the repeats are accepted but do nothing, so one long press gives one
        // click.
        if (!e->isAutoRepeat()) {
            m_keyDown = true;
            setDown(true);
        }
        e->accept();
        return;
    }
    SkinnableComponent::keyPressEvent(e);
}

void Button::keyReleaseEvent(QKeyEvent* e)
{
    // m_keyDown ties the release to a press seen here. If the focus arrives while Enter is still
    // held from another control, letting it go does not click this button.
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_keyDown) {
        if (e->isAutoRepeat()) {
            e->accept();
            return;
        }
        // The state is reset before click() runs the listeners. A button disabled while the key
        // was held comes up without a click.
        m_keyDown = false;
        setDown(false);
        if (enabled())
            click();
        e->accept();
        return;
    }
    SkinnableComponent::keyReleaseEvent(e);
}

void Button::focusInEvent(QFocusEvent* e)
{
    m_keyboardFocus = focusShowsRing(e);
    SkinnableComponent::focusInEvent(e);
    update();
}

void Button::focusOutEvent(QFocusEvent* e)
{
    // The key's release will go to another widget, so the press is dropped here; otherwise the
    // button would stay down.
    m_keyDown = false;
    setDown(false);
    SkinnableComponent::focusOutEvent(e);
}

} // namespace platform
