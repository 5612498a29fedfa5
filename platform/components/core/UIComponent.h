#pragma once

#include "platform/components/core/ViewStates.h"
#include "platform/core/Class.h"
#include "platform/core/Object.h"
#include "platform/events/Bindable.h"
#include "platform/events/EventDispatcher.h"
#include "platform/styles/IStyleClient.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace platform {

class UIComponent;
class BitmapFilter;

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Per-channel additive colour offsets (the chrome colouring of skins). Offsets add up
// along the component tree, as colour transforms concatenate.
struct ColorOffset {
    int r = 0, g = 0, b = 0;
    bool isZero() const { return r == 0 && g == 0 && b == 0; }
    ColorOffset operator+(const ColorOffset& o) const { return {r + o.r, g + o.g, b + o.b}; }
    ColorOffset operator-() const { return {-r, -g, -b}; }
    bool operator==(const ColorOffset& o) const = default;
    // Shifts a 0xRRGGBB colour channel by channel, clamped to 0..255.
    quint32 apply(quint32 rgb) const;
};

// ---- the base of every control ----
//
// A Qt widget that is also an Object (properties by name), an event dispatcher (events flow
// along the component tree) and a style client.
//
// Life cycle: construction; initialize() (createChildren, deferred content, then the
// invalidation of properties, size and display list) when the component is first added to an
// initialized parent, or explicitly for a root; one validation pass per event-loop turn by
// the LayoutManager (commitProperties top-down, measure bottom-up, updateDisplayList top-down);
// "creationComplete" once after the first pass, "updateComplete" after every pass that touched
// the component. LayoutManager::instance()->validateNow() runs the pending pass at once.
//
// Styles: getStyle(name) resolves through the StyleManager (own inline style, then the
// matching declarations, then inheritance, then the theme). The constraints top, bottom, left,
// right, horizontalCenter and verticalCenter are styles.
//
// Sizes follow the usual rules: an explicit size wins over a percent size, which wins over the
// measured size; min and max bound the result. x, y, width and height are the actual layout
// bounds (setting width or height also makes it explicit).
class UIComponent : public QWidget, public Object, public IEventDispatcher, public IStyleClient {
    Q_OBJECT
public:
    static const Class& staticClass();                 // "mx.core.UIComponent"
    static const PropertyTable& staticProperties();

    explicit UIComponent(QWidget* parent = nullptr);
    ~UIComponent() override;

    // -- Object --
    QString className() const override;                 // the qualified name of styleType()
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    QObject* qobject() override { return this; }

    // -- identity and document --
    QString id() const { return m_id; }
    void setId(const QString& id);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    // The document (the view, skin or application) whose factories made this component.
    Object* document() const;
    void setDocument(Object* doc);
    // The document's own parent document: for a document, its container's document.
    Object* parentDocument() const;
    // The logical owner: set by containers that hold the component elsewhere (a content group,
    // a pop-up layer); the parent component otherwise.
    UIComponent* owner() const;
    void setOwner(UIComponent* owner);
    // The nearest ancestor widget that is a component.
    UIComponent* parentComponent() const;
    // The parent along which events flow and styles inherit; a pop-up's is its layer.
    virtual UIComponent* eventParent() const;
    // Makes `p` the event and style parent in place of the widget parent (pop-ups).
    void setParentOverride(UIComponent* p);

    // -- flags --
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);                             // hides QWidget::setEnabled
    bool isComponentVisible() const { return m_visible; }
    void setVisible(bool v) override;                    // keeps its place in the layout
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool v);
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }
    // A component that serves as another's mask shape is laid out but never drawn.
    bool isMaskRole() const { return m_maskRole; }
    void setMaskRole(bool on);
    // Filters (a DropShadowFilter) applied through Qt graphics effects.
    ValueList filters() const { return m_filters; }
    void setFilters(const ValueList& filters);

    // -- size and position (layout units) --
    double getX() const { return m_x; }
    double getY() const { return m_y; }
    void setX(double x);
    void setY(double y);
    double getWidth() const { return m_width; }
    double getHeight() const { return m_height; }
    void setWidth(double w);                             // explicit; clears percentWidth
    void setHeight(double h);
    double explicitWidth() const { return m_explicitWidth; }
    double explicitHeight() const { return m_explicitHeight; }
    void setExplicitWidth(double w);
    void setExplicitHeight(double h);
    double percentWidth() const { return m_percentWidth; }
    double percentHeight() const { return m_percentHeight; }
    void setPercentWidth(double p);                      // clears the explicit width
    void setPercentHeight(double p);
    double minWidth() const;                             // explicit, else measured
    double minHeight() const;
    double maxWidth() const;                             // explicit, else 10000
    double maxHeight() const;
    void setMinWidth(double v);
    void setMinHeight(double v);
    void setMaxWidth(double v);
    void setMaxHeight(double v);
    double explicitMinWidth() const { return m_explicitMinWidth; }
    double explicitMinHeight() const { return m_explicitMinHeight; }
    double explicitMaxWidth() const { return m_explicitMaxWidth; }
    double explicitMaxHeight() const { return m_explicitMaxHeight; }
    double measuredWidth() const { return m_measuredWidth; }
    double measuredHeight() const { return m_measuredHeight; }
    double measuredMinWidth() const { return m_measuredMinWidth; }
    double measuredMinHeight() const { return m_measuredMinHeight; }
    void setMeasuredWidth(double v) { m_measuredWidth = v; }
    void setMeasuredHeight(double v) { m_measuredHeight = v; }
    void setMeasuredMinWidth(double v) { m_measuredMinWidth = v; }
    void setMeasuredMinHeight(double v) { m_measuredMinHeight = v; }

    // What layouts use.
    double getPreferredBoundsWidth() const;              // explicit, else measured
    double getPreferredBoundsHeight() const;
    double getMinBoundsWidth() const { return minWidth(); }
    double getMinBoundsHeight() const { return minHeight(); }
    double getMaxBoundsWidth() const { return maxWidth(); }
    double getMaxBoundsHeight() const { return maxHeight(); }
    double getLayoutBoundsWidth() const { return m_width; }
    double getLayoutBoundsHeight() const { return m_height; }
    double getLayoutBoundsX() const { return m_x; }
    double getLayoutBoundsY() const { return m_y; }
    // NaN takes the preferred size.
    void setLayoutBoundsSize(double w, double h);
    void setLayoutBoundsPosition(double x, double y);
    // Sets the actual size without making it explicit.
    void setActualSize(double w, double h);
    QRectF layoutBounds() const { return QRectF(m_x, m_y, m_width, m_height); }

    // -- styles --
    // Resolved values are kept per component until a style of it or of a component above
    // it changes (setStyle, styleName, id, parent, state) or the style manager's
    // declarations do.
    Value getStyle(const QString& name) const;
    void setStyle(const QString& name, const Value& value);   // the component's own style
    void clearStyle(const QString& name);
    // Convenience readers: NaN / 0 / false when the style is not set.
    double getStyleNumber(const QString& name) const;
    // The font the text styles describe (fontFamily, fontSize, fontWeight, fontStyle).
    QFont styleFont() const;
    quint32 getStyleColor(const QString& name) const;
    // The constraint styles as numbers, NaN when not set.
    double constraint(const QString& name) const { return getStyleNumber(name); }
    // Called when a style of this component (or an inherited one) may have changed; null name:
    // any style. The default invalidates size and display list.
    virtual void styleChanged(const QString& name);
    // Tells this component and everything below it that `name` may have changed.
    void notifyStyleChangeInTree(const QString& name);
    // Forgets the resolved styles of this component and everything below it.
    void clearStyleCacheInTree();

    // A skin reads its host's styles as its own: getStyle falls back to the proxy's value.
    UIComponent* styleProxy() const { return m_styleProxy; }
    void setStyleProxy(UIComponent* host);

    // -- IStyleClient --
    QString styleId() const override { return m_id; }
    QStringList styleNameList() const override;
    const Class* styleType() const override { return &staticClass(); }
    IStyleClient* styleParent() const override;
    Value ownStyle(const QString& prop) const override;
    bool matchesCSSState(const QString& state) const override { return !state.isEmpty() && state == m_currentState; }

    // -- life cycle --
    bool isInitialized() const { return m_initializedCalled; }   // initialize() has run
    bool initialized() const { return m_creationComplete; }      // creationComplete sent
    // Creates the children and queues the first validation; once.
    virtual void initialize();
    void invalidateProperties();
    void invalidateSize();
    void invalidateDisplayList();
    void invalidateParentSizeAndDisplayList();
    // Runs the pending validation pass now.
    void validateNow();

    // -- states --
    QString currentState() const { return m_currentState; }
    void setCurrentState(const QString& name);
    const std::vector<State>& states() const { return m_states; }
    void setStates(std::vector<State> states);
    bool hasState(const QString& name) const;
    const State* findState(const QString& name) const;

    // -- events (IEventDispatcher) --
    // Events flow along eventParent(): capture from the root down to the target's parent, the
    // target, then bubbling back up when the event bubbles.
    void addEventListener(const QString& type, const Listener& listener, bool useCapture = false,
                          int priority = 0, bool weakRef = false) override;
    bool dispatchEvent(Event& event) override;
    bool hasEventListener(const QString& type) const override;
    void removeEventListener(const QString& type, const Listener& listener, bool useCapture = false) override;
    bool willTrigger(const QString& type) const override;
    Listener on(const QString& type, ListenerFn fn, int priority = 0);
    EventDispatcher& eventDispatcher() { return m_dispatcher; }
    // Sends a plain event of `type` (not bubbling) if anyone listens along the way.
    void dispatchSimpleEvent(const QString& type, bool bubbles = false);

    // -- colour --
    // The offsets set on this component itself, and those in force for its drawing.
    ColorOffset ownColorOffset() const { return m_colorOffset; }
    void setOwnColorOffset(const ColorOffset& o);
    ColorOffset effectiveColorOffset() const;

    // The descendant with this id (depth first), or nullptr.
    UIComponent* findById(const QString& id) const;

    // Bindable helper: stores and announces "propertyChange" on a real change, when listened.
    template <class T, class U>
    bool assignProperty(const QString& name, T& field, U&& value);
    void notifyPropertyChange(const QString& name, const Value& oldValue, const Value& newValue);

    // Nesting depth in the component tree (0 for a root).
    int nestLevel() const;

protected:
    // Overridables of the life cycle.
    virtual void createChildren() {}
    virtual void childrenCreated() {}
    virtual void initializationComplete() {}
    virtual void commitProperties() {}
    virtual void measure();
    virtual void updateDisplayList(double unscaledWidth, double unscaledHeight);
    // Drawing that reaches past the layout bounds (shadows): the widget grows by these.
    virtual QMargins overflowMargins() const { return {}; }
    // Components that apply their own alpha when painting need no opacity effect.
    virtual bool paintsOwnAlpha() const { return false; }
    void updateGeometryFromLayout() { resizeWidget(); }
    // The state machinery asks the component to take a new state.
    virtual void stateChanged(const QString& oldState, const QString& newState);

    // Qt integration.
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // Puts a child component under this one (widget parent) and initializes it when this one is.
    void attachChild(UIComponent* child);

private:
    friend class LayoutManager;
    void validateProperties();
    bool validateSize();            // true when the measured size changed
    void validateDisplayList();
    void applyVisibility();
    void updateEffects();
    void moveWidget();
    void resizeWidget();
    void applyStateOverrides(const QString& name, bool applying);

    QString m_id;
    QString m_styleName;
    QPointer<QObject> m_documentQ;
    Object* m_document = nullptr;
    QPointer<UIComponent> m_owner;
    QPointer<UIComponent> m_parentOverride;
    // The widget parent when it is itself a component, as last found: asked at every step of
    // every walk up the tree. Reset when the widget parent changes.
    mutable const QWidget* m_parentWidgetSeen = nullptr;
    mutable UIComponent* m_parentComponentSeen = nullptr;

    bool m_enabled = true;
    bool m_visible = true;
    bool m_includeInLayout = true;
    bool m_mouseEnabled = true;
    bool m_maskRole = false;
    double m_alpha = 1;
    ValueList m_filters;
    Listener m_filterListener;   // weak on the filters; held here

    double m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    double m_explicitWidth = NaN, m_explicitHeight = NaN;
    double m_percentWidth = NaN, m_percentHeight = NaN;
    double m_explicitMinWidth = NaN, m_explicitMinHeight = NaN;
    double m_explicitMaxWidth = NaN, m_explicitMaxHeight = NaN;
    double m_measuredWidth = 0, m_measuredHeight = 0, m_measuredMinWidth = 0, m_measuredMinHeight = 0;
    bool m_externalSize = false;     // a root sized by its window
    bool m_settingGeometry = false;

    QHash<QString, Value> m_inlineStyles;
    QPointer<UIComponent> m_styleProxy;
    // Resolved styles, kept until a style of this component or above it may have changed.
    mutable QHash<QString, Value> m_styleCache;
    mutable quint64 m_styleCacheGeneration = 0;

    bool m_initializedCalled = false;
    bool m_creationComplete = false;
    bool m_invalidProperties = false;
    bool m_invalidSize = false;
    bool m_invalidDisplayList = false;
    bool m_updateCompletePending = false;
    bool m_destroying = false;
    bool m_reparenting = false;     // Qt's own hide while the widget changes parent

    QString m_currentState;
    std::vector<State> m_states;

    ColorOffset m_colorOffset;
    bool m_pressed = false;

    EventDispatcher m_dispatcher;
};

// Boilerplate of a component class: its Class, its property table and its style type.
#define PLATFORM_COMPONENT                                                                        \
public:                                                                                          \
    static const ::platform::Class& staticClass();                                               \
    static const ::platform::PropertyTable& staticProperties();                                  \
    const ::platform::Class* styleType() const override { return &staticClass(); }              \
    const ::platform::PropertyTable& propertyTable() const override { return staticProperties(); } \
                                                                                                 \
private:

// The components of a list that are still alive.
QList<UIComponent*> livingComponents(const QList<QPointer<UIComponent>>& l);
// Reparents a component without losing its `visible`: Qt hides a shown widget it moves.
void reparentComponent(UIComponent* c, QWidget* parent);

// ---- template definitions ----

template <class T, class U>
bool UIComponent::assignProperty(const QString& name, T& field, U&& value)
{
    return assignBindable(m_dispatcher, field, std::forward<U>(value),
                          [&](const Value& oldValue, const Value& newValue) { notifyPropertyChange(name, oldValue, newValue); });
}

} // namespace platform
