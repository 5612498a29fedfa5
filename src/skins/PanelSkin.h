/*
 * Declares the skin that draws a panel from groups, rectangles, a label and a drop shadow, which
 * it keeps as members. The named elements have a getter and a matching setter, so bindings can
 * follow an element when it is replaced. The private methods ending in _i and _c each hand back
 * one element, and the bottom part is reached through the two deferred methods, since only some
 * states show it. Layout enters through updateDisplayList(), and appliedCornerRadius() exposes the
 * radius last used. The watcher set-up is static and so common to all skins, while elements and
 * radius belong to one instance.
 */
#pragma once

#include "platform/binding/BindingList.h"
#include "platform/binding/BindingManager.h"
#include "platform/components/skins/Skin.h"

namespace platform {
// Forward declarations are enough here because the header handles these types only through
// pointers and shared_ptr. Code that calls into an element must include that element's own header.
class Group;
class Label;
class LinearGradient;
class Panel;
class Rect;
class RectangularDropShadow;
class SolidColor;
class SolidColorStroke;
}

namespace skins {

// The panels' skin: a border, a background, a two-tone title bar in the chrome colour with
// a white shadowed title, the content and, in the "withControls" states, a control bar.
class PanelSkin : public platform::SparkSkin, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit PanelSkin(QWidget* parent = nullptr);
    ~PanelSkin() override;

    // The watcher set-up shared by every instance, found by name on first use.
    static std::unique_ptr<platform::IWatcherSetupUtil2>& watcherSetupUtil();
    // Ownership passes in with the unique_ptr, so the caller has to move it and is left with an
    // empty pointer.
    static void setWatcherSetupUtil(std::unique_ptr<platform::IWatcherSetupUtil2> util);

    QStringList colorizeExclusions() const override;

    // The named elements, each announced on change.
    platform::Group* PanelSkin_Group1() const { return m_group1; }
    platform::Rect* background() const { return m_background; }
    // Returned as a shared_ptr, so a caller that keeps it also keeps the fill alive. The getters
    // that return raw pointers give no such hold on their element.
    std::shared_ptr<platform::SolidColor> backgroundFill() const { return m_backgroundFill; }
    platform::Rect* border() const { return m_border; }
    std::shared_ptr<platform::SolidColorStroke> borderStroke() const { return m_borderStroke; }
    platform::Group* bottomGroup() const { return m_bottomGroup; }
    platform::Group* bottomGroupMask() const { return m_bottomGroupMask; }
    platform::Rect* bottomMaskRect() const { return m_bottomMaskRect; }
    platform::Group* contentGroup() const { return m_contentGroup; }
    platform::Group* contents() const { return m_contents; }
    platform::Group* controlBarGroup() const { return m_controlBarGroup; }
    platform::RectangularDropShadow* dropShadow() const { return m_dropShadow; }
    platform::Rect* tbDiv() const { return m_tbDiv; }
    platform::Rect* tbFill() const { return m_tbFill; }
    platform::Rect* tbHilite() const { return m_tbHilite; }
    platform::Label* titleDisplay() const { return m_titleDisplay; }
    platform::Group* topGroup() const { return m_topGroup; }
    platform::Group* topGroupMask() const { return m_topGroupMask; }
    platform::Rect* topMaskRect() const { return m_topMaskRect; }
    // The panel drawn; the platform sets it when the skin is attached.
    platform::Panel* hostPanel() const;
    void setHostComponent(platform::UIComponent* host) override;

    void setPanelSkin_Group1(platform::Group* v);
    void setBackground(platform::Rect* v);
    void setBackgroundFill(const std::shared_ptr<platform::SolidColor>& v);
    void setBorder(platform::Rect* v);
    void setBorderStroke(const std::shared_ptr<platform::SolidColorStroke>& v);
    void setBottomGroup(platform::Group* v);
    void setBottomGroupMask(platform::Group* v);
    void setBottomMaskRect(platform::Rect* v);
    void setContentGroup(platform::Group* v);
    void setContents(platform::Group* v);
    void setControlBarGroup(platform::Group* v);
    void setDropShadow(platform::RectangularDropShadow* v);
    void setTbDiv(platform::Rect* v);
    void setTbFill(platform::Rect* v);
    void setTbHilite(platform::Rect* v);
    void setTitleDisplay(platform::Label* v);
    void setTopGroup(platform::Group* v);
    void setTopGroupMask(platform::Group* v);
    void setTopMaskRect(platform::Rect* v);

    // The control bar's background group; a plain field, announced to nobody.
    platform::Group* PanelSkin_Group8 = nullptr;

    // The corner radius last applied (NaN until the first layout pass).
    double appliedCornerRadius() const { return cornerRadius; }

protected:
    void initializationComplete() override;
    // Receives the size before scaling. Since this can run many times in a skin's life, work that
    // depends on the radius can be compared against cornerRadius first.
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;

private:
    void setPartCornerRadii(platform::Rect* target, bool includeBottom);
    // Returned by value: whoever receives the vector holds the bindings through their BindingPtr
    // handles.
    std::vector<platform::BindingPtr> PanelSkin_bindingsSetup();

    // The _i methods match the stored pointers by type: one shadow, one label, seven rectangles
    // and nine groups, the ninth group being the public field PanelSkin_Group8. A new element of
    // this kind needs its method, field, getter and setter together.
    platform::RectangularDropShadow* PanelSkin_RectangularDropShadow1_i();
    platform::Group* PanelSkin_Group1_i();
    platform::Group* PanelSkin_Group2_i();
    platform::Rect* PanelSkin_Rect1_i();
    platform::Group* PanelSkin_Group3_i();
    platform::Rect* PanelSkin_Rect2_i();
    platform::Rect* PanelSkin_Rect3_i();
    platform::Rect* PanelSkin_Rect4_i();
    platform::Group* PanelSkin_Group4_i();
    platform::Group* PanelSkin_Group5_i();
    platform::Rect* PanelSkin_Rect5_i();
    platform::Rect* PanelSkin_Rect6_i();
    platform::Rect* PanelSkin_Rect7_i();
    platform::Label* PanelSkin_Label1_i();
    platform::Group* PanelSkin_Group6_i();
    platform::Group* PanelSkin_Group7_i();
    platform::Group* PanelSkin_Group8_i();
    // The class has no field or getter for the three _c rectangles, so the returned pointer is the
    // only handle it offers. Code that needs one of them later must keep that pointer or give the
    // element a field.
    platform::Rect* PanelSkin_Rect8_c();
    platform::Rect* PanelSkin_Rect9_c();
    platform::Rect* PanelSkin_Rect10_c();
    platform::Group* PanelSkin_Group9_i();

    // The two deferred parts of the "withControls" states, made once.
    platform::Group* deferredBottomGroupMask();
    platform::Group* deferredBottomGroup();

    // Field and value have separate type parameters, so one helper can serve both the raw pointers
    // and the shared_ptr members. Only the declaration is here: the body must be visible wherever
    // the template is instantiated, so setters that use it belong in the same source file as its
    // definition.
    template <class T, class U> void assignElement(const QString& name, T& field, U&& value);

    // The raw pointers start null and the shared ones empty, so a getter yields null until its
    // element has been assigned.
    platform::Group* m_group1 = nullptr;
    platform::Rect* m_background = nullptr;
    std::shared_ptr<platform::SolidColor> m_backgroundFill;
    platform::Rect* m_border = nullptr;
    std::shared_ptr<platform::SolidColorStroke> m_borderStroke;
    platform::Group* m_bottomGroup = nullptr;
    platform::Group* m_bottomGroupMask = nullptr;
    platform::Rect* m_bottomMaskRect = nullptr;
    platform::Group* m_contentGroup = nullptr;
    platform::Group* m_contents = nullptr;
    platform::Group* m_controlBarGroup = nullptr;
    platform::RectangularDropShadow* m_dropShadow = nullptr;
    platform::Rect* m_tbDiv = nullptr;
    platform::Rect* m_tbFill = nullptr;
    platform::Rect* m_tbHilite = nullptr;
    platform::Label* m_titleDisplay = nullptr;
    platform::Group* m_topGroup = nullptr;
    platform::Group* m_topGroupMask = nullptr;
    platform::Rect* m_topMaskRect = nullptr;

    // There is no initialiser here, so the constructor must set the value before anything reads
    // it. NaN suits the start because it compares unequal to every number: a first radius of 4, or
    // even 0, counts as a change.
    double cornerRadius;
    bool moduleFactoryInitialized = false;
};

} // namespace skins
