/*
 * Keeps a history of pushed views and shows the newest one below an action bar. pushView makes the
 * view, records the entry and hands over to showView, which ends a running transition, swaps the
 * active view, refreshes the bar and plays the next transition. Pushes need the content group made
 * in createChildren, so earlier ones wait in a queue that commitProperties works off. The view
 * being left is hidden and deleted only when the change to its successor is complete.
 */
#include "platform/components/navigation/ViewNavigator.h"

#include "platform/components/core/LayoutManager.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/View.h"

namespace platform {

const Value& HistoryValue::value() const
{
    // One shared null stands in for entries that hold no pointer, so a reference can be returned
    // in both cases.
    static const Value null = Value::null();
    return m_value ? *m_value : null;
}

// ---- content area ----

const Class& ViewNavigatorContent::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ViewNavigatorContent"),
                         &UIComponent::staticClass(), [] { return std::make_unique<ViewNavigatorContent>(); });
    return c;
}

const PropertyTable& ViewNavigatorContent::staticProperties() { return UIComponent::staticProperties(); }

ViewNavigatorContent::ViewNavigatorContent(QWidget* parent) : UIComponent(parent) {}

void ViewNavigatorContent::addView(View* view) { attachChild(view); }

// Takes the largest width and height among the views, which need not come from the same view:
// during a transition, 320x400 and 300x480 measure as 320x480.
void ViewNavigatorContent::measure()
{
    double w = 0, h = 0;
    for (QObject* o : children())
        if (auto* v = qobject_cast<View*>(o)) {
            w = std::max(w, v->getPreferredBoundsWidth());
            h = std::max(h, v->getPreferredBoundsHeight());
        }
    setMeasuredWidth(w);
    setMeasuredHeight(h);
}

// The view being left is still a child while a transition runs, so both views get the full area at
// the same origin.
void ViewNavigatorContent::updateDisplayList(double w, double h)
{
    for (QObject* o : children())
        if (auto* v = qobject_cast<View*>(o)) {
            v->setLayoutBoundsSize(w, h);
            v->setLayoutBoundsPosition(0, 0);
        }
}

// ---- navigator ----

const Class& ViewNavigator::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ViewNavigator"), &ViewNavigatorBase::staticClass(),
                         [] { return std::make_unique<ViewNavigator>(); });
    return c;
}

const PropertyTable& ViewNavigator::staticProperties()
{
    using C = ViewNavigator;
    static const PropertyTable table = [] {
        PropertyTable t(&ViewNavigatorBase::staticProperties());
        t.add(propertyOf<C>("firstView", PropType::Class, [](const C& c) { return Value(c.firstView()); },
                            [](C& c, const Value& v) { c.setFirstView(v.asClass()); }));
        t.add(propertyOf<C>("firstViewData", PropType::Any, [](const C& c) { return c.firstViewData(); },
                            [](C& c, const Value& v) { c.setFirstViewData(v); }));
        t.add(propertyOf<C>("length", PropType::Int, [](const C& c) { return c.length(); }));
        t.add(propertyOf<C>("actionBar", PropType::Object,
                            [](const C& c) { return Value(c.actionBar()); }));
        return t;
    }();
    return table;
}

// The parking widget is made here and not in createChildren because content items may be set
// before the children exist.
ViewNavigator::ViewNavigator(QWidget* parent) : ViewNavigatorBase(parent)
{
    m_defaultPushTransition = SlideViewTransition::make(ViewTransitionDirection::LEFT);
    m_parking = new QWidget(this);
    m_parking->hide();
}

ViewNavigator::~ViewNavigator() = default;

void ViewNavigator::setFirstView(const Class* viewClass)
{
    // Once the history has an entry, a new class is only stored. Setting null while a first view
    // is pending leaves the flag up, which is harmless because both places that act on it also
    // test m_firstView.
    m_firstView = viewClass;
    if (m_history.isEmpty() && viewClass) {
        m_firstViewPending = true;
        invalidateProperties();
    }
}

// Read when the first view is pushed, so it may be set after setFirstView as long as that push has
// not happened yet.
void ViewNavigator::setFirstViewData(const Value& data) { m_firstViewData = data; }

void ViewNavigator::setTitle(const QString& title)
{
    ViewNavigatorBase::setTitle(title);
    updateActionBar();
}

void ViewNavigator::setNavigationContent(const QList<UIComponent*>& items)
{
    // Items are parked first; updateActionBar then hands them to the bar if the active view brings
    // none of its own.
    m_navigationContent = parkComponents(items, m_parking);
    updateActionBar();
}

void ViewNavigator::setActionContent(const QList<UIComponent*>& items)
{
    m_actionContent = parkComponents(items, m_parking);
    updateActionBar();
}

void ViewNavigator::setTitleContent(const QList<UIComponent*>& items)
{
    m_titleContent = parkComponents(items, m_parking);
    updateActionBar();
}

void ViewNavigator::createChildren()
{
    // pushView takes a non-null content group as the sign that views can be made, and
    // updateActionBar does nothing until the bar exists.
    m_contentGroup = new ViewNavigatorContent;
    m_contentGroup->setId(QStringLiteral("contentGroup"));
    attachChild(m_contentGroup);
    // Added after the content so that it is drawn above it.
    m_actionBar = new ActionBar;
    m_actionBar->setId(QStringLiteral("actionBar"));
    attachChild(m_actionBar);
    // Applies the title and content that were set before the bar was made.
    updateActionBar();
}

void ViewNavigator::commitProperties()
{
    if (m_firstViewPending) {
        // Cleared before the push, since pushView tests the same flag and would otherwise push the
        // first view itself as well.
        m_firstViewPending = false;
        if (m_history.isEmpty() && m_firstView)
            pushView(m_firstView, m_firstViewData, Value::null(), nullptr);
    }
    // The queue is moved to a local list so that the loop does not walk a member that a push could
    // change.
    const auto pending = std::move(m_pendingPushes);
    m_pendingPushes.clear();
    for (const PendingPush& p : pending)
        pushView(p.viewClass, p.data, p.context, p.transition);
}

void ViewNavigator::pushView(const Class* viewClass, const Value& data, const Value& context,
                             std::shared_ptr<ViewTransitionBase> transition)
{
    if (!viewClass)
        return;
    // The arguments are kept by value until commitProperties repeats the call in the original
    // order.
    if (!m_contentGroup) {
        m_pendingPushes.append({viewClass, data, context, std::move(transition)});
        invalidateProperties();
        return;
    }
    // The first view comes first, also when a push overtakes its validation.
    if (m_firstViewPending) {
        // Lowered before the nested call, which would otherwise come back here without end. With
        // first view A pending, pushing B first pushes A without a transition and then B with one,
        // giving a length of 2.
        m_firstViewPending = false;
        if (m_history.isEmpty() && m_firstView)
            pushView(m_firstView, m_firstViewData, Value::null(), nullptr);
    }
    // The navigator's content group parents the view.
    View* view = viewClass->createAs<View>().release();
    // Leaving before the append keeps the history free of entries that never had a view.
    if (!view)
        return;
    // Must be worked out before the append, which makes the history non-empty.
    const bool first = m_history.isEmpty() && !m_activeView;
    m_history.append({viewClass, data, context});
    if (first) {
        transition = nullptr;
    } else if (!transition) {
        // The default may itself be null; showView then swaps the views at once.
        transition = m_defaultPushTransition;
    }
    if (!first)
        m_lastTransition = transition;
    // Navigator and data are set before showView adds the view to the content group, so the view
    // already has both when it joins.
    view->setNavigator(this);
    view->setData(data);
    showView(view, std::move(transition));
}

View* ViewNavigator::activeView() const { return m_activeView; }

bool ViewNavigator::isTransitioning() const { return !m_overlay.isNull(); }

// finishNow runs the end callback before it returns, so afterwards the newer view is shown and the
// older one is on its way out.
void ViewNavigator::finishTransition()
{
    if (m_overlay)
        m_overlay->finishNow();
    m_overlay = nullptr;
}

void ViewNavigator::showView(View* view, std::shared_ptr<ViewTransitionBase> transition)
{
    // Must come before m_activeView is read and replaced. If C is pushed while A slides to B, A is
    // retired and B shown here, and B is then the view that C replaces.
    finishTransition();
    // A guarded pointer, because the view may be destroyed elsewhere before the transition ends.
    QPointer<View> old = m_activeView;
    m_activeView = view;
    m_contentGroup->addView(view);
    updateActionBar();
    // Both levels are marked, so that the validation below gives the new view its size and place.
    invalidateDisplayList();
    m_contentGroup->invalidateDisplayList();

    auto retire = [old] {
        if (old) {
            old->hide();
            // Deletion is deferred, since a push may come from a handler of the very view that is
            // being left.
            old->deleteLater();
        }
    };
    if (!old) {
        view->show();
        return;
    }
    if (!transition) {
        view->show();
        retire();
        return;
    }
    // The picture of the new view needs it laid out in its place, with what its creation
    // handlers changed (a table filled once made) laid out too.
    auto* lm = LayoutManager::instance();
    // Repeats while handlers keep invalidating components; the limit of 10 stops a component that
    // invalidates itself on each pass from looping forever. A push made during a validation skips
    // the loop, so as not to start one inside another.
    for (int pass = 0; pass < 10 && !lm->isValidating(); ++pass) {
        lm->validateNow();
        if (!lm->isInvalid())
            break;
    }
    // play may run the callback before it returns. It then returns null, so m_overlay ends up null
    // in either order.
    m_overlay = transition->play(m_contentGroup, old, view, [this, retire] {
        m_overlay = nullptr;
        retire();
    });
}

void ViewNavigator::updateActionBar()
{
    if (!m_actionBar)
        return;
    View* v = m_activeView;
    const QString viewTitle = v ? v->title() : QString();
    // The view's title wins over the navigator's, and an empty one counts as none. Each content
    // list below is chosen the same way, independently of the others.
    m_actionBar->setTitle(!viewTitle.isEmpty() ? viewTitle : title());
    auto pick = [](const QList<UIComponent*>& own, const QList<UIComponent*>& fallback) {
        return own.isEmpty() ? fallback : own;
    };
    m_actionBar->setNavigationContent(pick(v ? v->navigationContent() : QList<UIComponent*>(), navigationContent()));
    m_actionBar->setActionContent(pick(v ? v->actionContent() : QList<UIComponent*>(), actionContent()));
    m_actionBar->setTitleContent(pick(v ? v->titleContent() : QList<UIComponent*>(), titleContent()));
    // Without an active view the bar is shown. Layout is invalidated only on a change, since this
    // runs on each title or content update.
    const bool barVisible = !v || v->actionBarVisible();
    if (barVisible != m_actionBar->isComponentVisible()) {
        m_actionBar->setVisible(barVisible);
        m_actionBar->setIncludeInLayout(barVisible);
        invalidateSize();
        invalidateDisplayList();
    }
}

// Bar and content are stacked: widths are compared, heights added. A 320x48 bar over 300x400
// content measures 320x448, or 300x400 with the bar hidden.
void ViewNavigator::measure()
{
    const bool bar = m_actionBar && m_actionBar->isComponentVisible();
    const double barW = bar ? m_actionBar->getPreferredBoundsWidth() : 0;
    const double barH = bar ? m_actionBar->getPreferredBoundsHeight() : 0;
    const double cw = m_contentGroup ? m_contentGroup->getPreferredBoundsWidth() : 0;
    const double ch = m_contentGroup ? m_contentGroup->getPreferredBoundsHeight() : 0;
    setMeasuredWidth(std::max(barW, cw));
    setMeasuredHeight(barH + ch);
}

void ViewNavigator::updateDisplayList(double w, double h)
{
    double top = 0;
    if (m_actionBar && m_actionBar->isComponentVisible()) {
        // The bar gets at most the full height. With h = 30 and a preferred 48, it takes 30 and
        // the content is left with 0.
        top = std::min(h, m_actionBar->getPreferredBoundsHeight());
        m_actionBar->setLayoutBoundsSize(w, top);
        m_actionBar->setLayoutBoundsPosition(0, 0);
    }
    if (m_contentGroup) {
        m_contentGroup->setLayoutBoundsSize(w, std::max(0.0, h - top));
        m_contentGroup->setLayoutBoundsPosition(0, top);
    }
}

} // namespace platform
