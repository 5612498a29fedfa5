#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <vector>

namespace platform {

class UIComponent;

// Runs one validation pass per event-loop turn for everything invalidated since the last:
// commitProperties (outer components first), measure (inner first), updateDisplayList (outer
// first), then "creationComplete" (once) and "updateComplete" for every component the pass
// touched, inner components first. Invalidations made by those handlers go to the next pass.
class LayoutManager : public QObject {
    Q_OBJECT
public:
    static LayoutManager* instance();

    void invalidateProperties(UIComponent* c);
    void invalidateSize(UIComponent* c);
    void invalidateDisplayList(UIComponent* c);
    // A widget was put under a component: initialize it at the next pass if it is one.
    void childAttached(QObject* child);

    // Runs the pending pass now (tests, and code that needs sizes at once).
    void validateNow();
    // Runs passes until nothing is left to validate, also what the pass's own
    // "creationComplete"/"updateComplete" handlers invalidated; at most maxPasses.
    // Returns whether everything settled.
    bool validateAll(int maxPasses = 20);
    bool isInvalid() const;
    bool isValidating() const { return m_validating; }
    // Number of passes run so far.
    quint64 passCount() const { return m_passes; }

    // Drops a component that is going away.
    void forget(UIComponent* c);

private:
    LayoutManager() = default;
    void schedule();
    void runPass();
    void attachPending();
    void touched(UIComponent* c);

    std::vector<UIComponent*> m_properties;
    std::vector<UIComponent*> m_size;
    std::vector<UIComponent*> m_displayList;
    std::vector<UIComponent*> m_updateComplete;
    std::vector<QPointer<QObject>> m_attached;
    bool m_scheduled = false;
    bool m_validating = false;
    quint64 m_passes = 0;
};

} // namespace platform
