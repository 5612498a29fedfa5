#pragma once

#include "platform/core/Object.h"

namespace tipi {

// Declares a plain public field of a record in its property table: read and written by
// name, no change notice.
template <class T, auto Member>
void aggiungiCampo(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    using Field = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
    platform::Property p;
    p.name = name;
    p.type = type;
    p.getter = [](const platform::Object& o) { return platform::detail::toValue(static_cast<const T&>(o).*Member); };
    p.setter = [](platform::Object& o, const platform::Value& v) {
        static_cast<T&>(o).*Member = platform::detail::fromValueAny<Field>(v);
    };
    table.add(std::move(p));
}

// A constant field: readable by name, never writable.
template <class T, auto Member>
void aggiungiCostante(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    platform::Property p;
    p.name = name;
    p.type = type;
    p.getter = [](const platform::Object& o) { return platform::detail::toValue(static_cast<const T&>(o).*Member); };
    table.add(std::move(p));
}

} // namespace tipi

#include "platform/events/Bindable.h"

namespace tipi {

// Base of the records: the setter rule with a short path for the common case, a write
// of a new value to a record nobody listens to (one comparison, one store).
class RecordBindabile : public platform::BindableObject {
protected:
    template <class T, class V>
    void imposta(QStringView nome, T& campo, V&& valore)
    {
        if (platform::sameValue(campo, static_cast<const T&>(valore)))
            return;
        if (hasNoListeners()) [[likely]] {
            campo = std::forward<V>(valore);
            return;
        }
        impostaNotificando(nome, campo, T(std::forward<V>(valore)));
    }

private:
    // Out of line and by value: the short path keeps the value in a register. The full
    // rule runs here, listener check included.
    template <class T>
    [[gnu::noinline, gnu::cold]] void impostaNotificando(QStringView nome, T& campo, T valore)
    {
        assignProperty(QString::fromRawData(reinterpret_cast<const QChar*>(nome.utf16()), nome.size()), campo,
                       std::move(valore));
    }
};

} // namespace tipi
