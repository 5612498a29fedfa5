#pragma once

#include "platform/binding/Binding.h"
#include "platform/binding/BindingPath.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/binding/Watcher.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace platform {

// ---- How a view declares its bindings ----
//
// Each binding names its destination and its source by path, next to each other, in list
// order; the watchers are built from the same declarations, so adding a binding is one line.
//
//   BindingList l(this);
//   const BindingPath progetto = staticPath(Dati::classe(), "progettoInCorso");
//   // one-way, a path to a control's property (written through its declared setter)
//   BindingPtr nome = l.bind("ProgettoNome.text", progetto / "nomeProgetto");
//   // a source computed from paths: every path is watched; the function runs only when
//   // every link is there, and gets the values in the order of the paths
//   l.bind("_Vista_Label1.text", from(progetto / "nomeProgetto", progetto / "datiGeoClimatici.zona")
//                                    .map([](const Value& n, const Value& z) { return n.toString() + " " + z.toString(); }));
//   // the reverse of `nome` (control to record), `nome` being the primary side of the pair
//   l.reverse(nome);
//   // or spelled out: l.bindBack(to(progetto / "nomeProgetto"), ownPath("ProgettoNome.text"), nome);
//   setupWatchers(*this, this, watcherSetupUtil, "_views_VistaWatcherSetupUtil", l.bindings(),
//                 propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
//
// and the set-up class, found by that name, is one line next to the view (see
// DeclaredWatcherSetupClass below):
//
//   const DeclaredWatcherSetupClass<Vista> vistaWatcherSetup(QStringLiteral("_views_VistaWatcherSetupUtil"));
//
// Roots: ownPath("x.y") starts at the document's own property x (a control id, `data`, a
// skin part), read and watched through the view's property getter; staticPath(C, "x.y")
// at the static x of class C, watched on C's staticEventDispatcher. Each link gets one
// watcher, shared by every binding whose paths pass through it, and each watcher lists, in
// list order, every binding whose path passes through it (a moved link re-runs everything
// below it). A watcher listens for the change notices that the link's parent declares for
// the property in its property table (Property::changeEvents). A path marked unwatched()
// is read but gets no watcher.
//
// A missing link is an ordinary outcome: a source with a missing link reads no value, a
// destination whose control does not exist yet writes nothing; the binding then assigns
// nothing and reports nothing. A name that a link's class does not declare is a fault in
// the declaration: bind() reports it (BindingPath::checkDeclared).

// A binding's destination: a path written through the properties' own setters (the
// document's own "id.property", or any path), or a writer of one's own under a destination
// text (the text executeBindings matches against a created control's id).
class BindingTarget {
public:
    BindingTarget(const char* ownChain) : BindingTarget(BindingPath::own(QString::fromUtf8(ownChain))) {}
    BindingTarget(const QString& ownChain) : BindingTarget(BindingPath::own(ownChain)) {}
    BindingTarget(BindingPath path) : m_text(path.text()), m_path(std::move(path)) {}
    // `writer` returns false when the destination is not there.
    BindingTarget(QString text, Binding::Writer writer) : m_text(std::move(text)), m_writer(std::move(writer)) {}

    const QString& text() const { return m_text; }
    // The path written, when the target is one.
    const std::optional<BindingPath>& path() const { return m_path; }
    Binding::Writer writer(Object* document) const;

private:
    QString m_text;
    std::optional<BindingPath> m_path;
    Binding::Writer m_writer;
};

inline BindingTarget to(BindingPath path) { return BindingTarget(std::move(path)); }
inline BindingTarget to(QString text, Binding::Writer writer) { return BindingTarget(std::move(text), std::move(writer)); }

// A binding's source: a path, read as it is, or an expression over paths (from(...).map).
class BindingSource {
public:
    using Read = std::function<BindingRead(Object* document)>;

    BindingSource(const char* ownChain) : BindingSource(BindingPath::own(QString::fromUtf8(ownChain))) {}
    BindingSource(const QString& ownChain) : BindingSource(BindingPath::own(ownChain)) {}
    BindingSource(BindingPath path);
    BindingSource(std::vector<BindingPath> paths, Read read, QString text = {});

    // Every path the source reads, watched or not.
    const std::vector<BindingPath>& paths() const { return m_paths; }
    // The path, when the source is a single path read as it is.
    const std::optional<BindingPath>& path() const { return m_path; }
    const QString& text() const { return m_text; }
    BindingRead read(Object* document) const { return m_read(document); }

private:
    std::vector<BindingPath> m_paths;
    std::optional<BindingPath> m_path;
    Read m_read;
    QString m_text;
};

// The paths of a computed source; map() gives the expression.
template <size_t N>
class SourcePaths {
public:
    std::array<BindingPath, N> paths;

    // `f` takes the N values (const Value&) and returns a Value, anything a Value is made
    // from, or a BindingRead (no value: assign nothing). It runs only when every path reads.
    template <class F>
    BindingSource map(F f, QString text = {}) const
    {
        const std::array<BindingPath, N> ps = paths;
        BindingSource::Read read = [ps, f](Object* document) -> BindingRead {
            std::array<Value, N> values;
            for (size_t i = 0; i < N; ++i) {
                BindingRead r = ps[i].read(document);
                if (!r)
                    return std::nullopt;
                values[i] = std::move(*r);
            }
            return std::apply([&f](const auto&... v) -> BindingRead { return BindingRead(f(v...)); }, values);
        };
        return BindingSource(std::vector<BindingPath>(ps.begin(), ps.end()), std::move(read), std::move(text));
    }
};

namespace detail {
inline BindingPath asPath(const BindingPath& p) { return p; }
inline BindingPath asPath(const QString& ownChain) { return BindingPath::own(ownChain); }
inline BindingPath asPath(const char* ownChain) { return BindingPath::own(QString::fromUtf8(ownChain)); }
} // namespace detail

// The paths of a computed source: BindingPaths, or texts of the document's own paths.
template <class... P>
SourcePaths<sizeof...(P)> from(const P&... paths)
{
    return SourcePaths<sizeof...(P)>{{detail::asPath(paths)...}};
}

// A document's bindings in list order, as declared.
class BindingList {
public:
    explicit BindingList(Object* document) : m_document(document) {}

    // One-way: `from` copied into `to`.
    BindingPtr bind(BindingTarget to, BindingSource from);
    // The counterpart of `primary` in a two-way pair; `primary` applies first.
    BindingPtr bindBack(BindingTarget to, BindingSource from, const BindingPtr& primary);
    // bindBack with the two paths of `primary` swapped: its destination path becomes the
    // source and its source path the destination. `primary` must be path to path.
    BindingPtr reverse(const BindingPtr& primary);

    const std::vector<BindingPtr>& bindings() const { return m_bindings; }
    size_t size() const { return m_bindings.size(); }

private:
    struct Declared {
        std::optional<BindingPath> target;
        std::optional<BindingPath> source;
    };

    Object* m_document;
    std::vector<BindingPtr> m_bindings;
    std::vector<Declared> m_declared;
};

// Builds the watcher tree of the declared bindings' paths (see above) and attaches its
// roots: watchers in list order of their links' first use, each root attached and then its
// children added below it, depth first. Fills `watchers` from position 0. Runs no binding.
void buildDeclaredWatchers(Object* target, const PropertyGetter& propertyGetter,
                           const std::vector<BindingPtr>& bindings, std::vector<WatcherPtr>& watchers);

// A watcher set-up that builds the watchers from the bindings' declared paths.
class DeclaredWatcherSetup : public IWatcherSetupUtil2 {
public:
    void setup(Object* target, const PropertyGetter& propertyGetter, const PropertyGetter& staticPropertyGetter,
               const std::vector<BindingPtr>& bindings, std::vector<WatcherPtr>& watchers) override;
};

// The by-name watcher set-up class of a bound view, declared in one line next to the view:
//
//   const DeclaredWatcherSetupClass<Vista> vistaWatcherSetup(QStringLiteral("_views_VistaWatcherSetupUtil"));
//
// Its static init stores one DeclaredWatcherSetup, which serves every instance, in the
// view class's static slot: `watcherSetupUtil`, or through `setWatcherSetupUtil`.
template <class View>
class DeclaredWatcherSetupClass : public WatcherSetupUtilClass {
public:
    explicit DeclaredWatcherSetupClass(QString name) : WatcherSetupUtilClass(std::move(name), &init) {}

    static void init(const Value&)
    {
        auto setup = std::make_unique<DeclaredWatcherSetup>();
        if constexpr (requires(std::unique_ptr<IWatcherSetupUtil2> u) { View::setWatcherSetupUtil(std::move(u)); })
            View::setWatcherSetupUtil(std::move(setup));
        else
            View::watcherSetupUtil = std::move(setup);
    }
};

} // namespace platform
