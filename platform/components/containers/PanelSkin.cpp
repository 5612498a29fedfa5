/*
 * Builds the widget tree of a panel skin and paints its look. The constructor puts a chrome layer
 * under a column of title bar, content and, in two of the four states, a control bar; the chrome
 * then paints the border, the background and the bar faces from the skin's styles and the current
 * geometry of those groups. The state names must match what Panel::getCurrentSkinState returns,
 * since they decide whether the control bar is in the tree. Each layout pass of the skin also
 * schedules a repaint of the chrome, which stores no geometry of its own.
 */
#include "platform/components/containers/PanelSkin.h"

#include "platform/components/controls/Label.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/HorizontalLayout.h"
#include "platform/components/layout/VerticalLayout.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {

// NaN counts as opaque and is tested first, because std::clamp would pass it through unchanged.
// Other values are limited to the range 0 to 1, so 1.7 gives 1.
QColor withAlpha(quint32 rgb, double alpha)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(float(std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0)));
    return c;
}

void setSides(UIComponent* c, double v)
{
    for (const char* side : {"left", "right", "top", "bottom"})
        c->setStyle(QLatin1String(side), v);
}

} // namespace

// ---- chrome ----

const Class& PanelSkinChrome::staticClass()
{
    // The null factory fits the constructor, which needs a PanelSkin to draw for.
    static const Class c(QStringLiteral("spark.skins.spark.PanelSkinChrome"), &UIComponent::staticClass(), nullptr);
    return c;
}

const PropertyTable& PanelSkinChrome::staticProperties() { return UIComponent::staticProperties(); }

PanelSkinChrome::PanelSkinChrome(PanelSkin* skin) : UIComponent(nullptr), m_skin(skin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseEnabled(false);
}

void PanelSkinChrome::paintEvent(QPaintEvent*)
{
    // The bars are the skin's, not this layer's: map through the skin both lie in.
    auto barOrigin = [this](QWidget* bar) { return mapFrom(m_skin, bar->mapTo(m_skin, QPoint(0, 0))); };
    QPainter p(this);
    const QRectF all = rect();
    const bool border = m_skin->getStyle(QStringLiteral("borderVisible")).toBoolean();
    const double inset = border ? 1 : 0;
    // The background and the border keep their own colours; the bars take the chrome colour.
    if (border) {
        p.setPen(QPen(withAlpha(m_skin->getStyleColor(QStringLiteral("borderColor")),
                                m_skin->getStyleNumber(QStringLiteral("borderAlpha"))),
                      1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen is centred on its path, so the half-pixel inset puts the stroke on whole
        // pixels: for a width of 200 the path runs from 0.5 to 199.5, and the stroke covers 0 to 1
        // and 199 to 200.
        p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Starts inside the border, so that this later fill does not cover the line just drawn.
    p.fillRect(all.adjusted(inset, inset, -inset, -inset),
               withAlpha(m_skin->getStyleColor(QStringLiteral("backgroundColor")),
                         m_skin->getStyleNumber(QStringLiteral("backgroundAlpha"))));

    const ColorOffset tint = effectiveColorOffset();
    auto tinted = [&](quint32 rgb) { return QColor::fromRgb(tint.apply(rgb)); };
    if (Group* top = m_skin->topGroup()) {
        const QRectF bar(barOrigin(top), top->size());
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, tinted(0xE2E2E2));
        g.setColorAt(1, tinted(0xD9D9D9));
        // For a bar 30 high at y 1, the gradient fills 1 to 30, the light line covers 1 to 2 and
        // the dark separator 30 to 31.
        p.fillRect(bar.adjusted(0, 0, 0, -1), g);
        p.setPen(QPen(tinted(0xEAEAEA), 1));
        p.drawLine(bar.topLeft() + QPointF(0, 0.5), bar.topRight() + QPointF(0, 0.5));
        p.fillRect(QRectF(bar.left(), bar.bottom() - 1, bar.width(), 1), tinted(0xC0C0C0));
    }
    // The pointer stays set after the bar has left the tree, so the parent is checked too;
    // otherwise a face would be painted for a bar that is not shown.
    if (Group* bottom = m_skin->bottomGroup(); bottom && bottom->isVisible() && bottom->parentWidget()) {
        const QRectF bar(barOrigin(bottom), bottom->size());
        QColor line = tinted(0x000000);
        line.setAlphaF(0.22f);
        p.fillRect(QRectF(bar.left(), bar.top(), bar.width(), 1), line);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, tinted(0xDADADA));
        g.setColorAt(1, tinted(0xC5C5C5));
        p.fillRect(bar.adjusted(1, 1, -1, -1), g);
    }
}

// ---- skin ----

const Class& PanelSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.spark.PanelSkin"), &SparkSkin::staticClass(),
                         [] { return std::make_unique<PanelSkin>(); });
    return c;
}

const PropertyTable& PanelSkin::staticProperties()
{
    using S = PanelSkin;
    static const PropertyTable table = [] {
        PropertyTable t(&SparkSkin::staticProperties());
        t.add(propertyOf<S>("titleDisplay", PropType::Object,
                            [](const S& s) { return s.titleDisplay(); }));
        t.add(propertyOf<S>("contentGroup", PropType::Object,
                            [](const S& s) { return s.contentGroup(); }));
        t.add(propertyOf<S>("controlBarGroup", PropType::Object,
                            [](const S& s) { return s.controlBarGroup(); }));
        return t;
    }();
    return table;
}

PanelSkin::PanelSkin(QWidget* parent) : SparkSkin(parent), m_bottomGroup(nullptr), m_controlBarGroup(nullptr)
{
    setMinWidth(131);
    setMinHeight(127);
    setMouseEnabled(false);

    m_chrome = new PanelSkinChrome(this);
    setSides(m_chrome, 0);
    // Added first, so that the contents lie above the painted layer.
    addElement(m_chrome);

    m_contents = new Group;
    m_contents->setId(QStringLiteral("contents"));
    auto column = VerticalLayout::make();
    column->setGap(0);
    column->setHorizontalAlign(QStringLiteral("justify"));
    m_contents->setLayout(column);
    setSides(m_contents, 1);
    addElement(m_contents);

    m_topGroup = new Group;
    m_topGroup->setId(QStringLiteral("topGroup"));
    m_contents->addElement(m_topGroup);
    m_titleDisplay = new Label;
    m_titleDisplay->setId(QStringLiteral("titleDisplay"));
    m_titleDisplay->setMaxDisplayedLines(1);
    m_titleDisplay->setStyle(QStringLiteral("left"), 9);
    m_titleDisplay->setStyle(QStringLiteral("right"), 3);
    m_titleDisplay->setStyle(QStringLiteral("top"), 1);
    m_titleDisplay->setStyle(QStringLiteral("bottom"), 0);
    m_titleDisplay->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_titleDisplay->setStyle(QStringLiteral("textAlign"), QStringLiteral("start"));
    m_titleDisplay->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    m_titleDisplay->setMinHeight(TITLE_MIN_HEIGHT);
    m_topGroup->addElement(m_titleDisplay);

    m_contentGroup = new Group;
    m_contentGroup->setId(QStringLiteral("contentGroup"));
    m_contentGroup->setPercentWidth(100);
    // A share of 100 percent lets the content take the height the bars leave in the column, and
    // the zero minimums let it shrink when the panel is small.
    m_contentGroup->setPercentHeight(100);
    m_contentGroup->setMinWidth(0);
    m_contentGroup->setMinHeight(0);
    m_contents->addElement(m_contentGroup);

    // The control bar is made the first time a state shows it, and kept.
    auto bottomItems = [this]() -> QList<UIComponent*> {
        if (!m_bottomGroup) {
            m_bottomGroup = new Group;
            m_bottomGroup->setId(QStringLiteral("bottomGroup"));
            m_bottomGroup->setMinWidth(0);
            m_bottomGroup->setMinHeight(0);
            m_controlBarGroup = new Group;
            m_controlBarGroup->setId(QStringLiteral("controlBarGroup"));
            auto row = HorizontalLayout::make();
            row->setPaddingLeft(10);
            row->setPaddingRight(10);
            row->setPaddingTop(7);
            row->setPaddingBottom(7);
            row->setGap(10);
            m_controlBarGroup->setLayout(row);
            m_controlBarGroup->setStyle(QStringLiteral("left"), 0);
            m_controlBarGroup->setStyle(QStringLiteral("right"), 0);
            // One pixel at the top leaves room for the dark line that the chrome paints along the
            // bar's upper edge.
            m_controlBarGroup->setStyle(QStringLiteral("top"), 1);
            m_controlBarGroup->setStyle(QStringLiteral("bottom"), 1);
            m_controlBarGroup->setMinWidth(0);
            m_controlBarGroup->setMinHeight(0);
            m_bottomGroup->addElement(m_controlBarGroup);
        }
        return {m_bottomGroup};
    };
    auto addBottom = [this, bottomItems] {
        // Each state gets its own override object, but both use the same group through
        // bottomItems. Placing it after contentGroup makes the column read title, content, control
        // bar.
        return std::make_shared<AddItems>(bottomItems, m_contents, AddItems::Position::After, m_contentGroup);
    };
    auto halfAlpha = [] { return std::make_shared<SetProperty>(QStringLiteral("alpha"), Value(0.5)); };
    std::vector<State> states(4);
    states[0].name = QStringLiteral("normal");
    states[1].name = QStringLiteral("disabled");
    states[1].overrides = {halfAlpha()};
    states[2].name = QStringLiteral("normalWithControlBar");
    states[2].stateGroups = {QStringLiteral("withControls")};
    states[2].overrides = {addBottom()};
    states[3].name = QStringLiteral("disabledWithControlBar");
    states[3].stateGroups = {QStringLiteral("withControls")};
    states[3].overrides = {addBottom(), halfAlpha()};
    setStates(std::move(states));
    // The states must be in place before one of them is entered.
    setCurrentState(QStringLiteral("normal"));
}

PanelSkin::~PanelSkin()
{
    // A control bar that is out of the tree has no parent to take it along.
    if (m_bottomGroup && !m_bottomGroup->parentWidget())
        delete m_bottomGroup;
}

// These parts keep their own colours, while the chrome is not on the list and applies the tint to
// the bars itself.
QStringList PanelSkin::colorizeExclusions() const
{
    return {QStringLiteral("titleDisplay"), QStringLiteral("contentGroup"), QStringLiteral("controlBarGroup")};
}

void PanelSkin::initializationComplete()
{
    setUseChromeColor(true);
    SparkSkin::initializationComplete();
}

void PanelSkin::updateDisplayList(double w, double h)
{
    const double inset = getStyle(QStringLiteral("borderVisible")).toBoolean() ? 1 : 0;
    // Comparing one side is enough, because setSides writes all four together. The test avoids
    // setting styles in each layout pass: with the constructor's 1 and a visible border nothing
    // changes, while a hidden border brings 0.
    if (m_contents->constraint(QStringLiteral("left")) != inset)
        setSides(m_contents, inset);
    SparkSkin::updateDisplayList(w, h);
    // The chrome reads the groups' positions and the skin's styles while painting, so it has to be
    // asked to paint again after they may have changed.
    m_chrome->update();
}

} // namespace platform
