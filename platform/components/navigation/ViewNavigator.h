#pragma once

#include "platform/components/navigation/ViewNavigatorBase.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <utility>

namespace platform {

class ActionBar;
class ViewTransitionBase;
class ViewTransitionOverlay;

// A value of a history entry, kept out of line: the history grows by one entry per push and
// nothing pops, and nearly every push carries null data and context, which then cost a pointer.
class HistoryValue {
public:
    HistoryValue() = default;
    HistoryValue(const Value& v) : m_value(v.isNull() ? nullptr : new Value(v)) {}
    HistoryValue(const HistoryValue& o) : HistoryValue(o.value()) {}
    HistoryValue(HistoryValue&& o) noexcept : m_value(std::exchange(o.m_value, nullptr)) {}
    HistoryValue& operator=(HistoryValue o) noexcept
    {
        std::swap(m_value, o.m_value);
        return *this;
    }
    ~HistoryValue() { delete m_value; }

    const Value& value() const;
    operator const Value&() const { return value(); }
    bool isNull() const { return value().isNull(); }
    bool strictEquals(const Value& other) const { return value().strictEquals(other); }
    QString toString() const { return value().toString(); }

private:
    Value* m_value = nullptr;
};

// One entry of a navigator's history: what was pushed.
struct NavigationEntry {
    const Class* viewClass = nullptr;
    HistoryValue data;
    HistoryValue context;
};

// The area of a navigator where its views stand; each view fills it.
class ViewNavigatorContent : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ViewNavigatorContent(QWidget* parent = nullptr);
    void addView(View* view);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
};

// A stack of views with an action bar above them. Only the active view is alive: the history
// keeps what was pushed (class, data, context), and a view that is pushed over is destroyed
// once the transition to the next one has ended.
class ViewNavigator : public ViewNavigatorBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ViewNavigator(QWidget* parent = nullptr);
    ~ViewNavigator() override;

    // The class of the first view, made at the first validation after it is set while the
    // navigator shows nothing yet.
    const Class* firstView() const { return m_firstView; }
    void setFirstView(const Class* viewClass);
    Value firstViewData() const { return m_firstViewData; }
    void setFirstViewData(const Value& data);

    void setTitle(const QString& title) override;

    // Shown in the action bar while the active view has none of its own. The navigator keeps
    // these components (they become its children).
    QList<UIComponent*> navigationContent() const { return livingComponents(m_navigationContent); }
    void setNavigationContent(const QList<UIComponent*>& items);
    QList<UIComponent*> actionContent() const { return livingComponents(m_actionContent); }
    void setActionContent(const QList<UIComponent*>& items);
    QList<UIComponent*> titleContent() const { return livingComponents(m_titleContent); }
    void setTitleContent(const QList<UIComponent*>& items);

    // Makes a new view of `viewClass` with `data` the active view, playing `transition` (the
    // default push transition when null). A null class, or a class that makes no view,
    // changes nothing.
    void pushView(const Class* viewClass, const Value& data = Value::null(), const Value& context = Value::null(),
                  std::shared_ptr<ViewTransitionBase> transition = nullptr);

    View* activeView() const override;
    // Number of views pushed, the first one included.
    int length() const { return int(m_history.size()); }
    const QList<NavigationEntry>& history() const { return m_history; }

    std::shared_ptr<ViewTransitionBase> defaultPushTransition() const { return m_defaultPushTransition; }
    void setDefaultPushTransition(std::shared_ptr<ViewTransitionBase> t) { m_defaultPushTransition = std::move(t); }
    // The transition that the last push played (the first view plays none).
    std::shared_ptr<ViewTransitionBase> lastTransition() const { return m_lastTransition; }
    bool isTransitioning() const;

    ActionBar* actionBar() const { return m_actionBar; }
    ViewNavigatorContent* contentGroup() const { return m_contentGroup; }

    // Brings the action bar up to date with the active view; views call it when their title,
    // content or actionBarVisible change.
    void updateActionBar();

protected:
    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    void showView(View* view, std::shared_ptr<ViewTransitionBase> transition);
    struct PendingPush {
        const Class* viewClass;
        Value data;
        Value context;
        std::shared_ptr<ViewTransitionBase> transition;
    };
    // Pushes asked for before the navigator had its children; made at its first validation.
    QList<PendingPush> m_pendingPushes;
    void finishTransition();

    const Class* m_firstView = nullptr;
    Value m_firstViewData = Value::null();
    bool m_firstViewPending = false;
    QList<QPointer<UIComponent>> m_navigationContent;
    QList<QPointer<UIComponent>> m_actionContent;
    QList<QPointer<UIComponent>> m_titleContent;

    QList<NavigationEntry> m_history;
    QPointer<View> m_activeView;
    QPointer<ViewTransitionOverlay> m_overlay;
    std::shared_ptr<ViewTransitionBase> m_defaultPushTransition;
    std::shared_ptr<ViewTransitionBase> m_lastTransition;

    ActionBar* m_actionBar = nullptr;
    ViewNavigatorContent* m_contentGroup = nullptr;
    QWidget* m_parking = nullptr;   // where content items wait while the bar does not show them
};

} // namespace platform
