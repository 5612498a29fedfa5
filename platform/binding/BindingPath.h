#pragma once

#include "platform/core/Object.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

class Class;

// Where a declared path names a property its class does not declare.
Q_DECLARE_LOGGING_CATEGORY(lcBinding)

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

    // Checks the names against the property tables, as far as the declarations tell the
    // class of each link: a name its class does not declare is reported once (category
    // platform.binding), naming the class, the path and `view`. Past a link whose class
    // is known only from its value, each name is checked when a value arrives, once per
    // class. Every copy of the path shares that check.
    void checkDeclared(Object* document, const QString& view) const;

private:
    struct Check;
    BindingRead walk(const Value& root, qsizetype links) const;
    void checkArrived(const Value& holder, qsizetype link) const;

    const Class* m_class = nullptr;
    QStringList m_names;
    bool m_watched = true;
    std::shared_ptr<Check> m_check;
};

// Short forms for declarations.
inline BindingPath ownPath(const QString& chain) { return BindingPath::own(chain); }
inline BindingPath staticPath(const Class* cls, const QString& chain) { return BindingPath::ofStatic(cls, chain); }

} // namespace platform
