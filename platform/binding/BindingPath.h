#pragma once

#include "platform/core/Object.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class Class;

// The outcome of reading a binding's source: no value when a link of its chain is not
// there (no current project, a control not created yet). Not an error: the binding then
// assigns nothing and reports nothing.
using BindingRead = std::optional<Value>;

// Reads root.a.b.c: every link before the last must be a value with properties (an
// object or a class); a null or undefined link gives no value. The last property may
// hold anything, null included.
BindingRead tryReadChain(const Value& root, const QStringList& path);
// Writes `value` into the last property of the chain. False, writing nothing, for a
// missing link or a write the object refuses (undeclared name, read-only, not coercible).
bool tryWriteChain(const Value& root, const QStringList& path, const Value& value);
// "topGroup.mask" -> {"topGroup", "mask"}; "a[0].b" -> {"a", "0", "b"}.
QStringList splitPath(const QString& text);

// A chain of property names from a root: either the document's own property (a view's
// control id, its `data`, a skin part), or a static property of a class (`Dati`). It is
// what a declared binding reads, writes and watches: one watcher per link, each listening
// for the change notice that the link's parent declares for the property.
class BindingPath {
public:
    BindingPath() = default;

    // The document's own property, then further links: "ProgettoNome.text", "data.nome".
    static BindingPath own(const QString& chain);
    // A static property of `cls`, then further links: (Dati, "progettoInCorso.nomeProgetto").
    static BindingPath ofStatic(const Class* cls, const QString& chain);

    // The same root with more links: progetto / "datiGeoClimatici.zona".
    BindingPath operator/(const QString& chain) const;

    // Read for the value but not watched: nothing re-runs the binding when it changes.
    BindingPath unwatched() const;

    bool isStatic() const { return m_class != nullptr; }
    const Class* staticRoot() const { return m_class; }
    const QStringList& names() const { return m_names; }
    bool isWatched() const { return m_watched; }
    bool isEmpty() const { return m_names.isEmpty(); }

    // "ProgettoNome.text"; a static path is prefixed with its class name:
    // "dati.Dati.progettoInCorso.nomeProgetto".
    QString text() const;

    // The root value the chain starts from: the document, or the class.
    Value root(Object* document) const;
    BindingRead read(Object* document) const;
    bool write(Object* document, const Value& value) const;

private:
    const Class* m_class = nullptr;
    QStringList m_names;
    bool m_watched = true;
};

// Short forms for declarations.
inline BindingPath ownPath(const QString& chain) { return BindingPath::own(chain); }
inline BindingPath staticPath(const Class* cls, const QString& chain) { return BindingPath::ofStatic(cls, chain); }

} // namespace platform
