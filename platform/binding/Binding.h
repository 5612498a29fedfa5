#pragma once

#include "platform/binding/BindingPath.h"
#include "platform/core/Object.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Binding;
using BindingPtr = std::shared_ptr<Binding>;

// One data binding of a document: a source expression and a destination setter.
//
// A destination is written only when the value differs (strict equality) from what the
// binding knows the destination holds; a forced run (the destination was just created)
// always writes. In a two-way pair each side reads what the other side writes, so a
// successful read of one side tells the other side what its destination holds.
class Binding {
public:
    // No value read, or false written, when a link is missing.
    using Reader = std::function<BindingRead()>;
    using Writer = std::function<bool(const Value&)>;

    // Registers the binding with the document's bookkeeping when the document is a binding
    // client, under its destination text (the text executeBindings matches). Views declare
    // their bindings in a BindingList (BindingList.h), which makes them through this.
    static BindingPtr make(Object* document, Reader reader, Writer writer, QString destinationString,
                           QString sourceString = {});

    // Links a pair: each names the other as counterpart, `primary` is the primary side.
    static void makeTwoWay(const BindingPtr& primary, const BindingPtr& counterpart);

    Binding(Object* document, Reader reader, Writer writer, QString destinationString, QString sourceString);
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    Object* document() const { return m_document; }
    const QString& destinationString() const { return m_destinationString; }
    const QString& sourceString() const { return m_sourceString; }

    // Evaluates the source and assigns it. `force` writes even an unchanged value.
    void execute(bool force = false);
    // A watched link of the source chain announced a change.
    void watcherFired() { execute(); }

    bool isExecuting() const { return m_executing; }
    // True once the destination has been written at least once.
    bool hasHadValue() const { return m_hasHadValue; }

    BindingPtr twoWayCounterpart() const { return m_counterpart.lock(); }
    void setTwoWayCounterpart(const BindingPtr& b) { m_counterpart = b; }
    bool isTwoWayPrimary() const { return m_isTwoWayPrimary; }
    void setIsTwoWayPrimary(bool primary) { m_isTwoWayPrimary = primary; }

    // The chains the source depends on, for a set-up that builds the watchers from the
    // declarations (DeclaredWatcherSetup); empty for bindings made by hand.
    const std::vector<BindingPath>& watchedPaths() const { return m_watchedPaths; }
    void setWatchedPaths(std::vector<BindingPath> paths) { m_watchedPaths = std::move(paths); }

private:
    void innerExecute(bool force);

    Object* m_document;
    Reader m_reader;
    Writer m_writer;
    QString m_destinationString;
    QString m_sourceString;
    std::vector<BindingPath> m_watchedPaths;
    std::weak_ptr<Binding> m_counterpart;
    bool m_isTwoWayPrimary = false;
    bool m_executing = false;
    bool m_hasHadValue = false;
    // What the destination is known to hold; unknown until written (or, in a pair,
    // until the other side has read it).
    bool m_lastKnown = false;
    Value m_lastValue;
};

} // namespace platform
