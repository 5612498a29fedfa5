/*
 * Draws a panel's frame: drop shadow, border, background, title bar, content area and, in two of
 * the four states, a control bar. The constructor sets up the bindings, builds the permanent
 * elements, defines the states and at last runs each binding once. The control bar and its mask
 * are made only when a state first asks for them, so their fields can be null. Each element
 * factory stores what it makes and then runs the bindings on it. updateDisplayList later carries
 * the styles over to the stored elements.
 */
#include "skins/PanelSkin.h"

#include "platform/binding/BindingList.h"
#include "platform/components/containers/Panel.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/graphics/GradientEntry.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/LinearGradient.h"
#include "platform/components/graphics/LinearGradientStroke.h"
#include "platform/components/graphics/SolidColor.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/layout/HorizontalLayout.h"
#include "platform/components/layout/VerticalLayout.h"

#include <cmath>

using namespace platform;

namespace skins {

namespace {

// Pins an element at the same distance from all four edges; 0 makes it fill its parent.
void sides(UIComponent* c, double v)
{
    for (const char* s : {"left", "top", "right", "bottom"})
        c->setStyle(QString::fromLatin1(s), v);
}

// Sets just the edges named in the list and leaves the others untouched, for elements that need
// unequal distances or a fixed height.
void constraints(UIComponent* c, std::initializer_list<std::pair<const char*, double>> l)
{
    for (const auto& [name, v] : l)
        c->setStyle(QString::fromLatin1(name), v);
}

// Who draws in its own colours under the chrome colouring.
const QStringList exclusions = {QStringLiteral("background"), QStringLiteral("titleDisplay"),
                                QStringLiteral("contentGroup"), QStringLiteral("controlBarGroup"),
                                QStringLiteral("border")};
const QStringList exclusions_4_0 = {QStringLiteral("background"), QStringLiteral("titleDisplay"),
                                    QStringLiteral("contentGroup"), QStringLiteral("controlBarGroup")};

template <class T> Value elementValue(T* p) { return Value(p); }

} // namespace

// Constructed during static initialisation, before a skin can be made from main(). Its name is the
// one the constructor passes to setupWatchers, so the two strings have to stay equal.
static const DeclaredWatcherSetupClass<PanelSkin> panelSkinWatcherSetup(
    QStringLiteral("_skins_PanelSkinWatcherSetupUtil"));

// ---- class ----

const Class& PanelSkin::staticClass()
{
    static const Class c(QStringLiteral("skins.PanelSkin"), &SparkSkin::staticClass(),
                         [] { return std::make_unique<PanelSkin>(); });
    return c;
}

const PropertyTable& PanelSkin::staticProperties()
{
    static const PropertyTable t = [] {
        PropertyTable p(&SparkSkin::staticProperties());
        // Shortens the entries for the plain getter and setter pairs. Each name is also the one
        // its setter reports, so renaming an entry means renaming it in the setter and the factory
        // too.
        auto element = [&p](const char* name, auto getter, auto setter) {
            p.prop(QString::fromLatin1(name), PropType::Object, getter, setter, true);
        };
        element("_PanelSkin_Group1", &PanelSkin::PanelSkin_Group1, &PanelSkin::setPanelSkin_Group1);
        element("background", &PanelSkin::background, &PanelSkin::setBackground);
        element("backgroundFill", &PanelSkin::backgroundFill, &PanelSkin::setBackgroundFill);
        element("border", &PanelSkin::border, &PanelSkin::setBorder);
        element("borderStroke", &PanelSkin::borderStroke, &PanelSkin::setBorderStroke);
        element("bottomGroup", &PanelSkin::bottomGroup, &PanelSkin::setBottomGroup);
        element("bottomGroupMask", &PanelSkin::bottomGroupMask, &PanelSkin::setBottomGroupMask);
        element("bottomMaskRect", &PanelSkin::bottomMaskRect, &PanelSkin::setBottomMaskRect);
        element("contentGroup", &PanelSkin::contentGroup, &PanelSkin::setContentGroup);
        element("contents", &PanelSkin::contents, &PanelSkin::setContents);
        element("controlBarGroup", &PanelSkin::controlBarGroup, &PanelSkin::setControlBarGroup);
        element("dropShadow", &PanelSkin::dropShadow, &PanelSkin::setDropShadow);
        element("tbDiv", &PanelSkin::tbDiv, &PanelSkin::setTbDiv);
        element("tbFill", &PanelSkin::tbFill, &PanelSkin::setTbFill);
        element("tbHilite", &PanelSkin::tbHilite, &PanelSkin::setTbHilite);
        element("titleDisplay", &PanelSkin::titleDisplay, &PanelSkin::setTitleDisplay);
        element("topGroup", &PanelSkin::topGroup, &PanelSkin::setTopGroup);
        element("topGroupMask", &PanelSkin::topGroupMask, &PanelSkin::setTopGroupMask);
        element("topMaskRect", &PanelSkin::topMaskRect, &PanelSkin::setTopMaskRect);
        // Goes through lambdas because the setter takes a UIComponent pointer, which has to be
        // taken out of the Value first.
        p.add(propertyOf<PanelSkin>(
            QStringLiteral("hostComponent"), PropType::Object,
            [](const PanelSkin& s) { return elementValue(s.hostComponent()); },
            [](PanelSkin& s, const Value& v) { s.setHostComponent(v.as<UIComponent>()); }, true));
        // Has a getter and no setter: bindings can read the group by name, but it is assigned only
        // in its factory, straight into the field.
        p.add(propertyOf<PanelSkin>(QStringLiteral("_PanelSkin_Group8"), PropType::Object,
                                    [](const PanelSkin& s) { return elementValue(s.PanelSkin_Group8); }));
        return p;
    }();
    return t;
}

std::unique_ptr<IWatcherSetupUtil2>& PanelSkin::watcherSetupUtil()
{
    // One holder for all skins of this class. It is returned by reference, so setWatcherSetupUtil
    // can fill it and the constructor can hand it on; it is empty until then.
    static std::unique_ptr<IWatcherSetupUtil2> util;
    return util;
}

void PanelSkin::setWatcherSetupUtil(std::unique_ptr<IWatcherSetupUtil2> util)
{
    // Takes over ownership; a util held before is destroyed by the move.
    watcherSetupUtil() = std::move(util);
}

PanelSkin::PanelSkin(QWidget* parent) : SparkSkin(parent), cornerRadius(NaN)
{
    // 1. the bindings and their watchers
    setupWatchers(*this, this, watcherSetupUtil(), QStringLiteral("_skins_PanelSkinWatcherSetupUtil"),
                  PanelSkin_bindingsSetup(), propertyGetterOf(this));

    // 2. the skin's own properties
    setStyle(QStringLiteral("blendMode"), QStringLiteral("normal"));
    // Turns off mouse handling for the skin itself.
    setMouseEnabled(false);
    setMinWidth(131);
    setMinHeight(127);

    // 3. the children, but for the control bar and its mask
    setMxmlContent({PanelSkin_RectangularDropShadow1_i(), PanelSkin_Group1_i()});

    // 4, 5, 6: the states; the control bar's parts are made the first time they are needed
    setCurrentState(QStringLiteral("normal"));
    // Called after the children exist, because the overrides take the current values of
    // m_contents, m_contentGroup, m_group1 and m_topGroupMask; earlier these would be null. Each
    // call makes new override objects, so the two control bar states share none.
    auto addControlBar = [this] {
        std::vector<std::shared_ptr<IOverride>> o;
        // The bar goes behind the content group in the list of children, which places it below the
        // content in the vertical layout of m_contents. The lambda delays its construction until
        // the override asks for it.
        o.push_back(std::make_shared<AddItems>([this] { return QList<UIComponent*>{deferredBottomGroup()}; },
                                               m_contents, AddItems::Position::After, m_contentGroup));
        // The mask goes into the outer group right after the top mask, and so comes before the
        // border, background and contents.
        o.push_back(std::make_shared<AddItems>([this] { return QList<UIComponent*>{deferredBottomGroupMask()}; },
                                               m_group1, AddItems::Position::After, m_topGroupMask));
        return o;
    };
    std::vector<State> states;
    states.push_back(State{QStringLiteral("normal"), {}, {}});
    states.push_back(State{QStringLiteral("disabled"), {}, {std::make_shared<SetProperty>(QStringLiteral("alpha"), 0.5)}});
    states.push_back(State{QStringLiteral("normalWithControlBar"), {QStringLiteral("withControls")}, addControlBar()});
    // The same two additions as in the state before, plus the half transparency of "disabled".
    auto disabledWith = addControlBar();
    disabledWith.push_back(std::make_shared<SetProperty>(QStringLiteral("alpha"), 0.5));
    states.push_back(State{QStringLiteral("disabledWithControlBar"), {QStringLiteral("withControls")}, disabledWith});
    setStates(std::move(states));

    // 7. every binding once
    for (const BindingPtr& b : _bindings)
        b->execute();
}

PanelSkin::~PanelSkin() = default;

QStringList PanelSkin::colorizeExclusions() const
{
    // This platform is never in the 4.0 compatibility mode.
    return exclusions;
}

Panel* PanelSkin::hostPanel() const
{
    // Null when there is no host and also when the host is not a Panel, so callers have to check.
    return dynamic_cast<Panel*>(hostComponent());
}

void PanelSkin::setHostComponent(UIComponent* host)
{
    // Read before the base call replaces it; the notification needs the old host as well as the
    // new one.
    UIComponent* old = hostComponent();
    if (old == host)
        return;
    SparkSkin::setHostComponent(host);
    // The event is raised only if someone listens, and after the new host is in place, so a
    // listener that reads hostComponent gets the new one.
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("hostComponent"), elementValue(old), elementValue(host));
}

// The common path of the setters below. The template's body stands in this source file, so other
// files cannot instantiate it and have to use the setters.
template <class T, class U> void PanelSkin::assignElement(const QString& name, T& field, U&& value)
{
    assignProperty(name, field, std::forward<U>(value));
}

void PanelSkin::setPanelSkin_Group1(Group* v) { assignElement(QStringLiteral("_PanelSkin_Group1"), m_group1, v); }
void PanelSkin::setBackground(Rect* v) { assignElement(QStringLiteral("background"), m_background, v); }
void PanelSkin::setBackgroundFill(const std::shared_ptr<SolidColor>& v)
{
    assignElement(QStringLiteral("backgroundFill"), m_backgroundFill, v);
}
void PanelSkin::setBorder(Rect* v) { assignElement(QStringLiteral("border"), m_border, v); }
void PanelSkin::setBorderStroke(const std::shared_ptr<SolidColorStroke>& v)
{
    assignElement(QStringLiteral("borderStroke"), m_borderStroke, v);
}
void PanelSkin::setBottomGroup(Group* v) { assignElement(QStringLiteral("bottomGroup"), m_bottomGroup, v); }
void PanelSkin::setBottomGroupMask(Group* v) { assignElement(QStringLiteral("bottomGroupMask"), m_bottomGroupMask, v); }
void PanelSkin::setBottomMaskRect(Rect* v) { assignElement(QStringLiteral("bottomMaskRect"), m_bottomMaskRect, v); }
void PanelSkin::setContentGroup(Group* v) { assignElement(QStringLiteral("contentGroup"), m_contentGroup, v); }
void PanelSkin::setContents(Group* v) { assignElement(QStringLiteral("contents"), m_contents, v); }
void PanelSkin::setControlBarGroup(Group* v) { assignElement(QStringLiteral("controlBarGroup"), m_controlBarGroup, v); }
void PanelSkin::setDropShadow(RectangularDropShadow* v) { assignElement(QStringLiteral("dropShadow"), m_dropShadow, v); }
void PanelSkin::setTbDiv(Rect* v) { assignElement(QStringLiteral("tbDiv"), m_tbDiv, v); }
void PanelSkin::setTbFill(Rect* v) { assignElement(QStringLiteral("tbFill"), m_tbFill, v); }
void PanelSkin::setTbHilite(Rect* v) { assignElement(QStringLiteral("tbHilite"), m_tbHilite, v); }
void PanelSkin::setTitleDisplay(Label* v) { assignElement(QStringLiteral("titleDisplay"), m_titleDisplay, v); }
void PanelSkin::setTopGroup(Group* v) { assignElement(QStringLiteral("topGroup"), m_topGroup, v); }
void PanelSkin::setTopGroupMask(Group* v) { assignElement(QStringLiteral("topGroupMask"), m_topGroupMask, v); }
void PanelSkin::setTopMaskRect(Rect* v) { assignElement(QStringLiteral("topMaskRect"), m_topMaskRect, v); }

std::vector<BindingPtr> PanelSkin::PanelSkin_bindingsSetup()
{
    BindingList l(this);
    // Ties each bar to the group that serves as its mask. The second pair starts without either
    // end, because _PanelSkin_Group8 and bottomGroupMask are made only with the control bar; the
    // factories run the bindings again at that time.
    l.bind("topGroup.mask", "topGroupMask");
    l.bind("_PanelSkin_Group8.mask", "bottomGroupMask");
    return l.bindings();
}

void PanelSkin::initializationComplete()
{
    // Switched on before the base finishes initialising, so the base already sees it. The parts
    // named in colorizeExclusions keep their own colours.
    setUseChromeColor(true);
    SparkSkin::initializationComplete();
}

// Takes the radius from the cornerRadius field, which therefore has to be up to date before the
// call. With a radius of 8 the top corners get 8; the bottom ones get 8 if includeBottom is set
// and 0, that is square, if not. The target must not be null.
void PanelSkin::setPartCornerRadii(Rect* target, bool includeBottom)
{
    target->setTopLeftRadiusX(cornerRadius);
    target->setTopRightRadiusX(cornerRadius);
    target->setBottomLeftRadiusX(includeBottom ? cornerRadius : 0);
    target->setBottomRightRadiusX(includeBottom ? cornerRadius : 0);
}

void PanelSkin::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    // Relies on the title label made in the constructor; the style's minimum height is applied to
    // the label, and through it to the title bar.
    m_titleDisplay->setMinHeight(getStyle(QStringLiteral("minHeight")).toNumber());

    // Loosely equal to true: 1 counts too.
    const Value borderVisible = getStyle(QStringLiteral("borderVisible"));
    // A boolean is taken as it is, and of the other values only those whose number is 1 show the
    // border. The number 2 hides it, and so do null and undefined.
    const bool showBorder = borderVisible.isBoolean() ? borderVisible.toBoolean()
                                                      : (!borderVisible.isNullish() && borderVisible.toNumber() == 1);
    // With a border, background and contents move in by 1 to leave its line free; without one they
    // reach the edge. The border is only hidden, so it can come back without being rebuilt.
    const double inset = showBorder ? 1 : 0;
    m_border->setVisible(showBorder);
    for (UIComponent* c : {static_cast<UIComponent*>(m_background), static_cast<UIComponent*>(m_contents)})
        constraints(c, {{"bottom", inset}, {"right", inset}, {"top", inset}, {"left", inset}});

    m_dropShadow->setVisible(getStyle(QStringLiteral("dropShadowVisible")).toBoolean());

    const double cr = getStyle(QStringLiteral("cornerRadius")).toNumber();
    // The control bar fills the bottom edge in these two states, so the bottom corners are rounded
    // there along with the top ones.
    const bool withControls = currentState() == QLatin1String("disabledWithControlBar")
        || currentState() == QLatin1String("normalWithControlBar");
    if (cornerRadius != cr) {   // NaN always differs
        // Stored first, since setPartCornerRadii reads the field and not the local value.
        cornerRadius = cr;
        m_dropShadow->setTlRadius(cornerRadius);
        m_dropShadow->setTrRadius(cornerRadius);
        m_dropShadow->setBlRadius(withControls ? cornerRadius : 0);
        m_dropShadow->setBrRadius(withControls ? cornerRadius : 0);
        setPartCornerRadii(m_topMaskRect, withControls);
        setPartCornerRadii(m_border, withControls);
        setPartCornerRadii(m_background, withControls);
    }
    // Stands outside the check above because this mask can be made after the radius was stored.
    // With an unchanged radius of 8 the check would skip it and the new mask would never get its
    // corners. It is null until a control bar state is entered.
    if (m_bottomMaskRect)
        setPartCornerRadii(m_bottomMaskRect, withControls);

    // The stroke and the fill are the objects the border and background rectangles were given, so
    // changing them here recolours those rectangles without replacing anything. The colours in the
    // factories are only starting values.
    m_borderStroke->setColor(toColor(getStyle(QStringLiteral("borderColor"))));
    m_borderStroke->setAlpha(getStyle(QStringLiteral("borderAlpha")).toNumber());
    m_backgroundFill->setColor(toColor(getStyle(QStringLiteral("backgroundColor"))));
    m_backgroundFill->setAlpha(getStyle(QStringLiteral("backgroundAlpha")).toNumber());

    // The base runs last, when visibility, insets, radii and colours are already set for this
    // pass.
    SparkSkin::updateDisplayList(unscaledWidth, unscaledHeight);
}

// ---- element factories ----

RectangularDropShadow* PanelSkin::PanelSkin_RectangularDropShadow1_i()
{
    auto* temp = new RectangularDropShadow;
    sides(temp, 0);
    temp->setBlurX(20);
    temp->setBlurY(20);
    temp->setShadowAlpha(0.32);
    // Together with the angle of 90 this drops the shadow straight down by 11.
    temp->setDistance(11);
    temp->setAngle(90);
    temp->setColor(0x000000);
    temp->setId(QStringLiteral("dropShadow"));
    setDropShadow(temp);
    // Follows the setter, so that the bindings find the stored element. The other factories with
    // an id keep the same order, and the name has to match the id and the property.
    BindingManager::executeBindings(this, QStringLiteral("dropShadow"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group1_i()
{
    auto* temp = new Group;
    sides(temp, 0);
    // Also the drawing order, from back to front: top mask, border, background, contents. A
    // control bar mask is later inserted behind the first of them.
    temp->setMxmlContent({PanelSkin_Group2_i(), PanelSkin_Rect3_i(), PanelSkin_Rect4_i(), PanelSkin_Group4_i()});
    temp->setId(QStringLiteral("_PanelSkin_Group1"));
    setPanelSkin_Group1(temp);
    BindingManager::executeBindings(this, QStringLiteral("_PanelSkin_Group1"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group2_i()
{
    auto* temp = new Group;
    // The inset of 1 matches that of the contents group, which holds the title bar this group
    // masks.
    sides(temp, 1);
    temp->setMxmlContent({PanelSkin_Rect1_i()});
    temp->setId(QStringLiteral("topGroupMask"));
    setTopGroupMask(temp);
    BindingManager::executeBindings(this, QStringLiteral("topGroupMask"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect1_i()
{
    auto* temp = new Rect;
    sides(temp, 0);
    // Alpha 0 keeps the rectangle itself from showing. Its corners are not set here but in
    // updateDisplayList.
    temp->setFill(SolidColor::make(0x000000, 0));
    temp->setId(QStringLiteral("topMaskRect"));
    setTopMaskRect(temp);
    BindingManager::executeBindings(this, QStringLiteral("topMaskRect"), elementValue(temp));
    return temp;
}

// Not part of the constructor's tree: deferredBottomGroupMask calls it when a control bar state
// first needs the mask.
Group* PanelSkin::PanelSkin_Group3_i()
{
    auto* temp = new Group;
    sides(temp, 1);
    temp->setMxmlContent({PanelSkin_Rect2_i()});
    temp->setId(QStringLiteral("bottomGroupMask"));
    setBottomGroupMask(temp);
    BindingManager::executeBindings(this, QStringLiteral("bottomGroupMask"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect2_i()
{
    auto* temp = new Rect;
    sides(temp, 0);
    // Invisible like the top mask's fill; the rectangle is there for its shape.
    temp->setFill(SolidColor::make(0x000000, 0));
    temp->setId(QStringLiteral("bottomMaskRect"));
    setBottomMaskRect(temp);
    BindingManager::executeBindings(this, QStringLiteral("bottomMaskRect"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect3_i()
{
    auto* temp = new Rect;
    sides(temp, 0);
    auto stroke = SolidColorStroke::make(0x000000, 1);
    // Kept as a property of the skin besides being the border's stroke, so that updateDisplayList
    // can reach it to set colour and alpha.
    setBorderStroke(stroke);
    temp->setStroke(stroke);
    temp->setId(QStringLiteral("border"));
    setBorder(temp);
    BindingManager::executeBindings(this, QStringLiteral("border"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect4_i()
{
    auto* temp = new Rect;
    // Leaves room for the border line from the start; updateDisplayList changes this to 0 when the
    // border is hidden.
    sides(temp, 1);
    auto fill = SolidColor::make(0xFFFFFF, 1);
    // Stored separately for the same reason as the border's stroke: its colour and alpha come from
    // styles later on.
    setBackgroundFill(fill);
    temp->setFill(fill);
    temp->setId(QStringLiteral("background"));
    setBackground(temp);
    BindingManager::executeBindings(this, QStringLiteral("background"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group4_i()
{
    auto* temp = new Group;
    sides(temp, 1);
    auto layout = std::make_shared<VerticalLayout>();
    // Title bar, content and control bar follow each other without a gap, and "justify" stretches
    // each of them to the full width.
    layout->setGap(0);
    layout->setHorizontalAlign(QStringLiteral("justify"));
    temp->setLayout(layout);
    temp->setMxmlContent({PanelSkin_Group5_i(), PanelSkin_Group6_i()});
    temp->setId(QStringLiteral("contents"));
    setContents(temp);
    BindingManager::executeBindings(this, QStringLiteral("contents"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group5_i()
{
    auto* temp = new Group;
    // Layers of the title bar from back to front; the label is last so that the fill and the lines
    // do not cover it.
    temp->setMxmlContent({PanelSkin_Rect5_i(), PanelSkin_Rect6_i(), PanelSkin_Rect7_i(), PanelSkin_Label1_i()});
    temp->setId(QStringLiteral("topGroup"));
    setTopGroup(temp);
    BindingManager::executeBindings(this, QStringLiteral("topGroup"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect5_i()
{
    auto* temp = new Rect;
    // The 1 at the bottom leaves a row free for the dividing line tbDiv.
    constraints(temp, {{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", 1}});
    // The stops at 0.49 and 0.5 lie so close that the colour changes almost at once: in a fill 100
    // high it darkens between 49 and 50, then lightens again down to 90. The angle of 90 makes it
    // run from top to bottom.
    temp->setFill(LinearGradient::make({GradientEntry::make(0xD9D9D9, 0.49, 1), GradientEntry::make(0xCCCCCC, 0.5, 1),
                                        GradientEntry::make(0xD9D9D9, 0.9, 1)},
                                       90));
    temp->setId(QStringLiteral("tbFill"));
    setTbFill(temp);
    BindingManager::executeBindings(this, QStringLiteral("tbFill"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect6_i()
{
    auto* temp = new Rect;
    sides(temp, 0);
    temp->setStroke(LinearGradientStroke::make({GradientEntry::make(0xEAEAEA), GradientEntry::make(0xD9D9D9)}, 90, 1));
    temp->setId(QStringLiteral("tbHilite"));
    setTbHilite(temp);
    BindingManager::executeBindings(this, QStringLiteral("tbHilite"), elementValue(temp));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect7_i()
{
    auto* temp = new Rect;
    // No top edge is set: the fixed height of 1 and the bottom at 0 keep the line on the lower
    // edge however tall the title bar is.
    constraints(temp, {{"left", 0}, {"right", 0}, {"bottom", 0}});
    temp->setHeight(1);
    temp->setFill(SolidColor::make(0xC0C0C0));
    temp->setId(QStringLiteral("tbDiv"));
    setTbDiv(temp);
    BindingManager::executeBindings(this, QStringLiteral("tbDiv"), elementValue(temp));
    return temp;
}

Label* PanelSkin::PanelSkin_Label1_i()
{
    auto* temp = new Label;
    // A long title stays on one line and cannot make the title bar taller by wrapping.
    temp->setMaxDisplayedLines(1);
    constraints(temp, {{"left", 19}, {"right", 3}, {"top", 1}, {"bottom", 0}});
    temp->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    temp->setStyle(QStringLiteral("textAlign"), QStringLiteral("start"));
    temp->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    auto shadow = DropShadowFilter::make();
    shadow->setDistance(1);
    shadow->setAngle(90);
    shadow->setColor(0x000000);
    shadow->setAlpha(0.5);
    // Without blur, and at distance 1 and angle 90, the shadow is a sharp half-transparent copy of
    // the text one unit lower.
    shadow->setBlurX(0);
    shadow->setBlurY(0);
    shadow->setStrength(1);
    shadow->setQuality(1);
    shadow->setInner(false);
    shadow->setKnockout(false);
    shadow->setHideObject(false);
    temp->setFilters({Value(shadow)});
    temp->setId(QStringLiteral("titleDisplay"));
    setTitleDisplay(temp);
    BindingManager::executeBindings(this, QStringLiteral("titleDisplay"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group6_i()
{
    auto* temp = new Group;
    temp->setPercentWidth(100);
    // Takes the height that the title bar and the control bar leave over.
    temp->setPercentHeight(100);
    // An explicit minimum of 0 lets the area shrink below the size of its content when the panel
    // is small.
    temp->setMinWidth(0);
    temp->setMinHeight(0);
    temp->setId(QStringLiteral("contentGroup"));
    setContentGroup(temp);
    BindingManager::executeBindings(this, QStringLiteral("contentGroup"), elementValue(temp));
    return temp;
}

// Called through deferredBottomGroup only. The background group comes first and the group for the
// controls second, so the controls are drawn over it.
Group* PanelSkin::PanelSkin_Group7_i()
{
    auto* temp = new Group;
    temp->setMinWidth(0);
    temp->setMinHeight(0);
    temp->setMxmlContent({PanelSkin_Group8_i(), PanelSkin_Group9_i()});
    temp->setId(QStringLiteral("bottomGroup"));
    setBottomGroup(temp);
    BindingManager::executeBindings(this, QStringLiteral("bottomGroup"), elementValue(temp));
    return temp;
}

Group* PanelSkin::PanelSkin_Group8_i()
{
    auto* temp = new Group;
    sides(temp, 0);
    temp->setMxmlContent({PanelSkin_Rect8_c(), PanelSkin_Rect9_c(), PanelSkin_Rect10_c()});
    temp->setId(QStringLiteral("_PanelSkin_Group8"));
    // There is no setter, so this assignment announces nothing; the executeBindings call after it
    // is what tells the mask binding that the group exists.
    PanelSkin_Group8 = temp;
    BindingManager::executeBindings(this, QStringLiteral("_PanelSkin_Group8"), elementValue(temp));
    return temp;
}

// A faint dark line along the upper edge, parting the control bar from the content. Like the two
// rectangles after it, it has no id and no field, so it cannot be changed once built.
Rect* PanelSkin::PanelSkin_Rect8_c()
{
    auto* temp = new Rect;
    constraints(temp, {{"left", 0}, {"right", 0}, {"top", 0}});
    temp->setHeight(1);
    temp->setAlpha(0.22);
    temp->setFill(SolidColor::make(0x000000));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect9_c()
{
    auto* temp = new Rect;
    // Starts at 1, directly under the dark line.
    constraints(temp, {{"left", 0}, {"right", 0}, {"top", 1}, {"bottom", 0}});
    temp->setStroke(LinearGradientStroke::make({GradientEntry::make(0xE5E5E5), GradientEntry::make(0xD8D8D8)}, 90, 1));
    return temp;
}

Rect* PanelSkin::PanelSkin_Rect10_c()
{
    auto* temp = new Rect;
    // Lies inside the outline, one further in on each side. In a bar 40 high it covers 2 to 39, a
    // height of 37.
    constraints(temp, {{"left", 1}, {"right", 1}, {"top", 2}, {"bottom", 1}});
    temp->setFill(LinearGradient::make({GradientEntry::make(0xDADADA), GradientEntry::make(0xC5C5C5)}, 90));
    return temp;
}

Group* PanelSkin::PanelSkin_Group9_i()
{
    auto* temp = new Group;
    // Keeps the controls off the first and the last row of the bar. With the padding of 7 the
    // first control starts 8 below the bar's upper edge, and a control 20 high needs a bar of 1 +
    // 7 + 20 + 7 + 1 = 36.
    constraints(temp, {{"left", 0}, {"right", 0}, {"top", 1}, {"bottom", 1}});
    temp->setMinWidth(0);
    temp->setMinHeight(0);
    auto layout = std::make_shared<HorizontalLayout>();
    layout->setPaddingLeft(10);
    layout->setPaddingRight(10);
    layout->setPaddingTop(7);
    layout->setPaddingBottom(7);
    layout->setGap(10);
    temp->setLayout(layout);
    temp->setId(QStringLiteral("controlBarGroup"));
    setControlBarGroup(temp);
    BindingManager::executeBindings(this, QStringLiteral("controlBarGroup"), elementValue(temp));
    return temp;
}

Group* PanelSkin::deferredBottomGroupMask()
{
    // Builds the mask on the first request and returns the same one afterwards, so both control
    // bar states share it. A mask assigned through the setter beforehand is used instead.
    return m_bottomGroupMask ? m_bottomGroupMask : PanelSkin_Group3_i();
}

Group* PanelSkin::deferredBottomGroup()
{
    // Works in the same way for the bar; switching between the enabled and the disabled state
    // keeps one bar, and with it whatever controlBarGroup holds.
    return m_bottomGroup ? m_bottomGroup : PanelSkin_Group7_i();
}

} // namespace skins
