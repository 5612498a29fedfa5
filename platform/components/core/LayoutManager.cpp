/*
 * Collects components whose properties, size or display list became invalid and validates them
 * together in a later event-loop turn. The invalidate calls fill one queue per phase and schedule
 * a pass; runPass drains the queues in phase order, then sends the completion events. The queues
 * hold raw pointers, so a component must call forget before it dies, while a batch being worked on
 * holds guarded ones.
 */
#include "platform/components/core/LayoutManager.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/UIComponent.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

LayoutManager* LayoutManager::instance()
{
    // Not deleted, so components destroyed late in shutdown can still call forget on it.
    static LayoutManager* lm = new LayoutManager;
    return lm;
}

namespace {
// The queue in the order of a phase, each component with the depth it has now.
std::vector<QPointer<UIComponent>> batchOf(std::vector<UIComponent*>& q, bool outerFirst)
{
    // Depth is read when the batch is made, as a component may have moved since it was queued.
    // Depths 2, 0, 1 run as 0, 1, 2 outer first and as 2, 1, 0 inner first.
    std::vector<std::pair<int, UIComponent*>> levels;
    levels.reserve(q.size());
    for (UIComponent* c : q)
        levels.emplace_back(c->nestLevel(), c);
    q.clear();
    std::stable_sort(levels.begin(), levels.end(), [outerFirst](const auto& a, const auto& b) {
        return outerFirst ? a.first < b.first : a.first > b.first;
    });
    std::vector<QPointer<UIComponent>> out;
    out.reserve(levels.size());
    for (const auto& l : levels)
        out.emplace_back(l.second);
    return out;
}
} // namespace

void LayoutManager::invalidateProperties(UIComponent* c)
{
    m_properties.push_back(c);
    schedule();
}

void LayoutManager::invalidateSize(UIComponent* c)
{
    m_size.push_back(c);
    schedule();
}

void LayoutManager::invalidateDisplayList(UIComponent* c)
{
    m_displayList.push_back(c);
    schedule();
}

void LayoutManager::childAttached(QObject* child)
{
    // Qt reports an added child while its constructor may still be running, so whether it is a
    // component is tested later, in attachPending.
    m_attached.emplace_back(child);
    schedule();
}

bool LayoutManager::isInvalid() const
{
    return !m_properties.empty() || !m_size.empty() || !m_displayList.empty() || !m_attached.empty();
}

void LayoutManager::forget(UIComponent* c)
{
    auto drop = [c](std::vector<UIComponent*>& q) { q.erase(std::remove(q.begin(), q.end(), c), q.end()); };
    drop(m_properties);
    drop(m_size);
    drop(m_displayList);
    drop(m_updateComplete);
}

void LayoutManager::schedule()
{
    // One queued call serves all invalidations until it runs; during a pass the rounds pick up new
    // work themselves.
    if (m_scheduled || m_validating)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, [this] { runPass(); }, Qt::QueuedConnection);
}

void LayoutManager::validateNow() { runPass(); }

bool LayoutManager::validateAll(int maxPasses)
{
    if (m_validating)
        return false;
    for (int i = 0; i < maxPasses && isInvalid(); ++i)
        runPass();
    return !isInvalid();
}

void LayoutManager::attachPending()
{
    // Initializing a component may attach others, so the list is taken out before it is walked.
    auto pending = std::move(m_attached);
    m_attached.clear();
    for (const auto& o : pending) {
        auto* c = dynamic_cast<UIComponent*>(o.data());
        if (!c || c->isInitialized())
            continue;
        UIComponent* p = c->parentComponent();
        if (p && p->isInitialized()) {
            c->initialize();
            c->invalidateParentSizeAndDisplayList();
        }
    }
}

void LayoutManager::touched(UIComponent* c)
{
    // The flag keeps a component validated in several phases from getting its completion events
    // more than once.
    if (!c->m_updateCompletePending) {
        c->m_updateCompletePending = true;
        m_updateComplete.push_back(c);
    }
}

void LayoutManager::runPass()
{
    m_scheduled = false;
    if (m_validating)
        return;
    attachPending();
    if (!isInvalid())
        return;
    m_validating = true;
    ++m_passes;
    // Properties may invalidate sizes, sizes display lists; display lists may size children.
    // Each phase takes its queue in depth order; what a phase invalidates anew joins the
    // next round of that phase.
    for (int round = 0; round < 100 && isInvalid(); ++round) {
        while (!m_properties.empty())
            for (const auto& c : batchOf(m_properties, true))
                if (c && c->m_invalidProperties) {
                    touched(c);
                    c->validateProperties();
                }
        // Stops when measuring invalidates properties, so that the next round commits them before
        // more sizes are taken.
        while (!m_size.empty() && m_properties.empty())
            for (const auto& c : batchOf(m_size, false))
                if (c && c->m_invalidSize) {
                    touched(c);
                    if (c->validateSize())
                        c->invalidateParentSizeAndDisplayList();
                }
        while (!m_displayList.empty() && m_properties.empty() && m_size.empty())
            for (const auto& c : batchOf(m_displayList, true))
                if (c && c->m_invalidDisplayList) {
                    touched(c);
                    c->validateDisplayList();
                }
        attachPending();
    }
    m_validating = false;

    // Inner components hear first, as their containers complete after them.
    for (const auto& c : batchOf(m_updateComplete, false)) {
        if (!c)
            continue;
        c->m_updateCompletePending = false;
        if (!c->m_creationComplete) {
            c->m_creationComplete = true;
            c->dispatchSimpleEvent(FlexEvent::CREATION_COMPLETE);
        }
        // Tested again because a creationComplete handler may have deleted the component.
        if (c)
            c->dispatchSimpleEvent(FlexEvent::UPDATE_COMPLETE);
    }
    // Covers what the handlers invalidated and what was left after 100 rounds.
    if (isInvalid())
        schedule();
}

} // namespace platform
