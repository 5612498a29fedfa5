#pragma once

#include "platform/binding/Binding.h"
#include "platform/binding/Watcher.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// The bookkeeping of an object that declares bindings (views, skins, renderers): its
// bindings in list order, its watchers, and the index by destination that
// executeBindings consults. The watchers and bindings live as long as the client.
class IBindingClient {
public:
    virtual ~IBindingClient();

    std::vector<BindingPtr> _bindings;
    std::vector<WatcherPtr> _watchers;
    // Destination text -> the bindings aimed at it, in registration order.
    QHash<QString, std::vector<BindingPtr>> _bindingsByDestination;
    // First word of a destination text -> the destination texts that begin with it, in
    // registration order.
    QHash<QString, QStringList> _bindingsBeginWithWord;
};

class BindingManager {
public:
    BindingManager() = delete;

    // Indexes a binding under its destination text; nothing for a document that is not a
    // binding client.
    static void addBinding(Object* document, const QString& destinationString, const BindingPtr& binding);

    // Runs the bindings of the document whose destination text is
    // `destinationId` or begins with it followed by "." or "[": the moment a component is
    // created and stored under its id, it takes its bound values. `destination` is the new
    // component; it is not read. Bindings run in the order in which their destination
    // texts were first registered (the list order when each text has one binding).
    static void executeBindings(Object* document, const QString& destinationId, const Value& destination);

    // "topGroup.mask" -> "topGroup"; "a[0]" -> "a".
    static QString firstWord(const QString& destinationString);
    // Whether `destinationString` is aimed at `destinationId` (the id itself or a property path under it).
    static bool isAimedAt(const QString& destinationString, const QString& destinationId);
};

} // namespace platform
