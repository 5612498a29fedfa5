/*
 * Keeps radio buttons exclusive without a group object: one shared list holds the live buttons,
 * and a group is found by scanning it for the same name and scope. A user's click reaches
 * buttonReleased, which goes through setSelected to clear the peers and store the new state, then
 * sends "change"; selection by code takes the same path without that event. measure and paintEvent
 * size the circle from the same font, so their numbers have to change together.
 */
#include "platform/components/controls/RadioButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {
// Every live radio button, in the order of construction.
QList<RadioButton*>& allButtons()
{
    static QList<RadioButton*> list;
    return list;
}
} // namespace

const Class& RadioButton::staticClass()
{
    static const Class c(QStringLiteral("spark.components.RadioButton"), &ToggleButtonBase::staticClass(),
                         [] { return std::make_unique<RadioButton>(); });
    return c;
}

const PropertyTable& RadioButton::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&ToggleButtonBase::staticProperties());
        t.prop("groupName", PropType::String, &RadioButton::groupName, &RadioButton::setGroupName);
        return t;
    }();
    return table;
}

RadioButton::RadioButton(QWidget* parent) : ToggleButtonBase(parent)
{
    allButtons().append(this);
}

RadioButton::~RadioButton()
{
    allButtons().removeOne(this);
}

void RadioButton::setSelected(bool selected)
{
    // The others let go first, so the group never shows two selected buttons.
    if (selected && !this->selected())
        selectInGroup();
    changeSelected(selected);
}

// An empty name falls back to the default group. The name is stored before the peers are looked
// up, since groupPeers compares against m_groupName; a selected button that moves wins over the
// one selected in its new group.
void RadioButton::setGroupName(const QString& name)
{
    const QString n = name.isEmpty() ? DEFAULT_GROUP_NAME : name;
    if (n == m_groupName)
        return;
    m_groupName = n;
    if (selected())
        selectInGroup();
}

// The pointer serves only as an identity to compare. It is worked out at each call, so no stored
// scope can go stale.
const void* RadioButton::groupScope() const
{
    if (Object* doc = document())
        return doc;
    return window();
}

QList<RadioButton*> RadioButton::groupPeers() const
{
    QList<RadioButton*> peers;
    const void* scope = groupScope();
    for (RadioButton* b : allButtons())
        if (b != this && b->m_groupName == m_groupName && b->groupScope() == scope)
            peers.append(b);
    return peers;
}

void RadioButton::selectInGroup()
{
    // Clearing a peer sends events, and a handler may delete other buttons, so the peers are held
    // in QPointers, which then turn null.
    QList<QPointer<RadioButton>> peers;
    for (RadioButton* b : groupPeers())
        peers.append(b);
    for (const auto& b : peers)
        if (b && b->selected())
            b->changeSelected(false);
}

void RadioButton::buttonReleased()
{
    if (selected())
        return;
    setSelected(true);
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

void RadioButton::measure()
{
    QFontMetricsF fm(styleFont());
    const double indicator = std::max(16.0, std::ceil(fm.height()));
    // With a font 14 high and a label 40 wide this gives 16 + 6 + 40 + 2 = 64. Painting starts the
    // text at 16 + 4 = 20, which leaves 44 for those 40.
    setMeasuredWidth(indicator + 6 + std::ceil(fm.horizontalAdvance(label())) + 2);
    setMeasuredHeight(std::max(indicator, std::ceil(fm.height())) + 4);
    setMeasuredMinWidth(measuredWidth());
    setMeasuredMinHeight(measuredHeight());
}

void RadioButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!enabled())
        p.setOpacity(0.5);
    const QFont font = styleFont();
    QFontMetricsF fm(font);
    const double d = std::max(16.0, std::ceil(fm.height()));
    const QRectF circle(1, (height() - d) / 2 + 0.5, d - 2, d - 2);

    QColor chrome(QRgb(getStyleColor(QStringLiteral("chromeColor"))));
    if (getStyle(QStringLiteral("chromeColor")).isNullish())
        chrome = QColor(0xCC, 0xCC, 0xCC);
    QLinearGradient g(circle.topLeft(), circle.bottomLeft());
    g.setColorAt(0, isDown() ? chrome.darker(115) : QColor(Qt::white));
    g.setColorAt(1, chrome);
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawEllipse(circle);
    if (selected()) {
        QColor symbol(QRgb(getStyleColor(QStringLiteral("symbolColor"))));
        p.setBrush(symbol);
        p.setPen(Qt::NoPen);
        // A quarter of the circle's width as radius makes the dot half as wide as the circle: 14
        // gives 3.5, a dot 7 across.
        const double r = circle.width() / 4;
        p.drawEllipse(circle.center(), r, r);
    }
    if (showsFocusIndicator()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(QRgb(getStyleColor(QStringLiteral("focusColor")))), 2));
        p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
    }
    p.setFont(font);
    p.setPen(textColorFor(*this));
    p.drawText(QRectF(d + 4, 0, width() - d - 4, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               label());
}

} // namespace platform
