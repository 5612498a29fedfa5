/*
 * Turns declared paths into bindings, then into the watchers that re-run them. BindingList::bind
 * checks the paths, wraps them in a reader and a writer, and stores the paths to watch on the
 * Binding it makes. buildDeclaredWatchers later collects those stored paths, merges shared links
 * into a tree of nodes and makes one watcher per node. It sees only the bindings passed to it, so
 * every declaration must come before that call.
 */
#include "platform/binding/BindingList.h"

#include "platform/core/Class.h"

#include <algorithm>

namespace platform {

// ---- targets and sources ----

Binding::Writer BindingTarget::writer(Object* document) const
{
    // The function returned for a path holds its own copy of it and can outlive this target; the
    // document is a bare pointer and must outlive the binding.
    if (m_writer)
        return m_writer;
    // The document is read afresh on every assignment: its controls come and go.
    return [document, path = *m_path](const Value& v) { return path.write(document, v); };
}

// Only this constructor fills m_path, which is what lets BindingList::reverse turn the source into
// a destination.
BindingSource::BindingSource(BindingPath path)
    : m_paths{path}, m_path(path), m_read([path](Object* document) { return path.read(document); }),
      m_text(path.text())
{
}

BindingSource::BindingSource(std::vector<BindingPath> paths, Read read, QString text)
    : m_paths(std::move(paths)), m_read(std::move(read)), m_text(std::move(text))
{
}

// ---- the list ----

BindingPtr BindingList::bind(BindingTarget to, BindingSource from)
{
    // The reader captures this local pointer instead of the list, so bindings keep working after
    // the BindingList is gone.
    Object* document = m_document;
    const QString view = document ? document->className() : QString();
    if (to.path())
        to.path()->checkDeclared(document, view);
    for (const BindingPath& p : from.paths())
        p.checkDeclared(document, view);
    Binding::Reader reader = [document, from]() { return from.read(document); };
    BindingPtr b = Binding::make(document, std::move(reader), to.writer(document), to.text(), from.text());
    std::vector<BindingPath> watched;
    for (const BindingPath& p : from.paths())
        if (p.isWatched() && !p.isEmpty())
            watched.push_back(p);
    b->setWatchedPaths(std::move(watched));
    m_bindings.push_back(b);
    // Kept index for index with m_bindings, since reverse finds a binding's paths by its position.
    m_declared.push_back(Declared{to.path(), from.path()});
    return b;
}

BindingPtr BindingList::bindBack(BindingTarget to, BindingSource from, const BindingPtr& primary)
{
    BindingPtr b = bind(std::move(to), std::move(from));
    if (primary)
        Binding::makeTwoWay(primary, b);
    return b;
}

BindingPtr BindingList::reverse(const BindingPtr& primary)
{
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i] != primary)
            continue;
        // A copy, not a reference: bindBack appends to m_declared, which may reallocate while the
        // two paths are still in use.
        const Declared d = m_declared[i];
        Q_ASSERT_X(d.target && d.source, "BindingList::reverse", "the primary side must bind a path to a path");
        if (!d.target || !d.source)
            return nullptr;
        return bindBack(to(*d.source), *d.target, primary);
    }
    Q_ASSERT_X(false, "BindingList::reverse", "the primary side is not in this list");
    return nullptr;
}

// ---- the watchers ----

namespace {

// One link of a watched chain. Links refer to each other by index because the node vector moves
// its elements as it grows.
struct Node {
    const Class* staticRoot = nullptr;   // for a root on a class's static
    QString name;
    int parent = -1;
    std::vector<int> children;
    std::vector<BindingPtr> listeners;
};

int findOrAdd(std::vector<Node>& nodes, std::vector<int>& roots, int parent, const Class* staticRoot,
              const QString& name)
{
    // This reference may dangle once a node is appended, so the code after push_back looks the
    // list up again. A root matches by name and class, a lower link by name under the same parent.
    const std::vector<int>& siblings = parent < 0 ? roots : nodes[size_t(parent)].children;
    for (int i : siblings) {
        const Node& n = nodes[size_t(i)];
        if (n.name == name && (parent >= 0 || n.staticRoot == staticRoot))
            return i;
    }
    Node n;
    n.staticRoot = parent < 0 ? staticRoot : nullptr;
    n.name = name;
    n.parent = parent;
    nodes.push_back(std::move(n));
    const int index = int(nodes.size()) - 1;
    if (parent < 0)
        roots.push_back(index);
    else
        nodes[size_t(parent)].children.push_back(index);
    return index;
}

void addChildren(const std::vector<Node>& nodes, const std::vector<WatcherPtr>& watchers, int node)
{
    for (int c : nodes[size_t(node)].children) {
        watchers[size_t(node)]->addChild(watchers[size_t(c)]);
        addChildren(nodes, watchers, c);
    }
}

} // namespace

void buildDeclaredWatchers(Object* target, const PropertyGetter& propertyGetter,
                           const std::vector<BindingPtr>& bindings, std::vector<WatcherPtr>& watchers)
{
    // The tree: one node per link, numbered in the order of first use.
    std::vector<Node> nodes;
    std::vector<int> roots;
    for (const BindingPtr& b : bindings) {
        if (!b)
            continue;
        for (const BindingPath& path : b->watchedPaths()) {
            int parent = -1;
            // Paths a.b and a.c from two bindings give node 0 for a, listing both, then nodes 1
            // and 2 for b and c, listing one each.
            for (const QString& name : path.names()) {
                parent = findOrAdd(nodes, roots, parent, path.staticRoot(), name);
                auto& listeners = nodes[size_t(parent)].listeners;
                // A binding whose paths share a link, such as two fields of one record, is listed
                // there once, so one notice does not run it twice.
                if (std::find(listeners.begin(), listeners.end(), b) == listeners.end())
                    listeners.push_back(b);
            }
        }
    }

    // The watchers, made in that order. They name no events: each asks its parent's class
    // which notices announce the property.
    if (watchers.size() < nodes.size())
        watchers.resize(nodes.size());
    // Watcher i belongs to node i, and addChildren relies on that. Existing slots from 0 are
    // overwritten; any beyond the last node are left as they were.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.parent < 0 && n.staticRoot)
            watchers[i] = std::make_shared<StaticPropertyWatcher>(n.name, WatcherEvents{}, n.listeners);
        else if (n.parent < 0)
            watchers[i] = std::make_shared<PropertyWatcher>(n.name, WatcherEvents{}, n.listeners, propertyGetter);
        else
            watchers[i] = std::make_shared<PropertyWatcher>(n.name, WatcherEvents{}, n.listeners);
    }

    // Wired root by root: the root attached, then its children added below it, depth first.
    for (int r : roots) {
        const Node& n = nodes[size_t(r)];
        // A static root hangs on its class, any other root on the target. A lower link gets its
        // parent only through addChild.
        watchers[size_t(r)]->updateParent(n.staticRoot ? Value(n.staticRoot) : Value::tracked(target));
        addChildren(nodes, watchers, r);
    }
}

void DeclaredWatcherSetup::setup(Object* target, const PropertyGetter& propertyGetter, const PropertyGetter&,
                                 const std::vector<BindingPtr>& bindings, std::vector<WatcherPtr>& watchers)
{
    buildDeclaredWatchers(target, propertyGetter, bindings, watchers);
}

} // namespace platform
