#include "dati/IO.h"

#include "dati/Dati.h"

#include "platform/collections/ArrayList.h"
#include "platform/core/Trace.h"
#include "platform/net/JSON.h"
#include "platform/net/URLLoader.h"

namespace dati {

using platform::Array;
using platform::ArrayList;
using platform::DynamicObject;
using platform::Event;
using platform::Value;
using tipi::Type_CLIMA;

namespace {

QString& host()
{
    static QString h = QStringLiteral(TOLV_SERVICE_HOST);
    return h;
}

// The latest request of each kind; a reply to an earlier one is dropped.
quint64 s_ultimaProvince = 0;
quint64 s_ultimaComuni = 0;
quint64 s_ultimaDatiComune = 0;

void richiedi(const QUrl& url, platform::ListenerFn gestore)
{
    // The handler does not hold the loader: the loader holds itself while in flight
    // and ends, with its listener, once the reply has been handled.
    auto loader = platform::URLLoader::make();
    loader->addEventListener(Event::COMPLETE, platform::makeListener(std::move(gestore)));
    loader->load(platform::URLRequest(url));
}

QByteArrayView risposta(Event& event)
{
    auto* loader = dynamic_cast<platform::URLLoader*>(event.target());
    return loader ? QByteArrayView(loader->bytes()) : QByteArrayView();
}

} // namespace

void IO::setServiceHost(const QString& hostAndPort) { host() = hostAndPort; }
QString IO::serviceHost() { return host(); }

QByteArray IO::codificaValore(const QString& valore)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = valore.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        const uchar c = uchar(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.append(char(c));
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

QUrl IO::indirizzo(const QString& script, const QString& chiave, const QString& valore)
{
    QByteArray url = "http://" + host().toUtf8() + "/TOLVOnline/" + script.toUtf8();
    if (!chiave.isEmpty())
        url += '?' + chiave.toUtf8() + '=' + codificaValore(valore);
    // Taken as encoded: Qt neither decodes nor encodes it again.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

void IO::caricaDati()
{
    ottieniElencoProvince();
}

void IO::ottieniElencoProvince()
{
    const quint64 richiesta = ++s_ultimaProvince;
    richiedi(indirizzo(QStringLiteral("elencoprovince.php")), [richiesta](Event& e) {
        if (richiesta == s_ultimaProvince)
            caricateProvince(e);
    });
}

void IO::ottieniElencoComuni(const QString& provincia)
{
    const quint64 richiesta = ++s_ultimaComuni;
    richiedi(indirizzo(QStringLiteral("elencocomuni.php"), QStringLiteral("targa"), provincia), [richiesta](Event& e) {
        if (richiesta == s_ultimaComuni)
            caricatiComuni(e);
    });
}

void IO::ottieniDatiComune(const QString& comune)
{
    const quint64 richiesta = ++s_ultimaDatiComune;
    std::weak_ptr<tipi::Type_PROGETTO> progetto = Dati::progettoInCorso();
    richiedi(indirizzo(QStringLiteral("daticomune.php"), QStringLiteral("comune"), comune),
             [richiesta, progetto](Event& e) {
                 if (richiesta != s_ultimaDatiComune)
                     return;
                 // Meant for the project current when it was asked for, and no other.
                 const auto& corrente = Dati::progettoInCorso();
                 if (corrente && corrente != progetto.lock())
                     return;
                 caricatiDatiComune(e);
             });
}

void IO::caricateProvince(Event& event) { applicaProvince(risposta(event)); }
void IO::caricatiComuni(Event& event) { applicaComuni(risposta(event)); }
void IO::caricatiDatiComune(Event& event) { applicaDatiComune(risposta(event)); }

IO::Esito IO::applicaProvince(QByteArrayView testo)
{
    bool ok = false;
    Value v = platform::JSON::parse(testo, &ok);
    if (!ok)
        return Esito::NonJSON;
    Dati::setElencoProvince(ArrayList::make(v.asSharedOf<Array>()));
    return Esito::Applicata;
}

IO::Esito IO::applicaComuni(QByteArrayView testo)
{
    bool ok = false;
    Value v = platform::JSON::parse(testo, &ok);
    if (!ok)
        return Esito::NonJSON;
    Dati::setElencoComuni(ArrayList::make(v.asSharedOf<Array>()));
    platform::trace(QString::number(Dati::elencoComuni()->length()));
    return Esito::Applicata;
}

IO::Esito IO::applicaDatiComune(QByteArrayView testo)
{
    bool ok = false;
    Value v = platform::JSON::parse(testo, &ok);
    if (!ok)
        return Esito::NonJSON;
    const std::shared_ptr<tipi::Type_PROGETTO> progetto = Dati::progettoInCorso();
    if (!progetto)
        return Esito::NessunProgetto;

    auto clima = Type_CLIMA::make();
    progetto->setDatiGeoClimatici(clima);

    bool applicata = false;
    const auto array = v.asSharedOf<Array>();
    const auto oggetto = array && !array->items.isEmpty() ? array->items.first().asSharedOf<DynamicObject>() : nullptr;
    if (oggetto) {
        try {
            applicata = true;
            for (const auto& [chiave, dato] : oggetto->entries()) {
                const platform::Property* p = clima->writableProperty(chiave);
                if (!p) {
                    applicata = false;
                    break;
                }
                bool convertito = true;
                const Value valore = platform::coerce(dato, p->type, &convertito);
                if (!convertito) {
                    applicata = false;
                    break;
                }
                p->setter(*clima, valore);
            }
            if (applicata)
                clima->inizializza();
        } catch (const tipi::ErroreClima&) {
            applicata = false;
        }
    }
    if (!applicata) {
        // Nothing of a reply that cannot be applied whole stays in the project.
        progetto->setDatiGeoClimatici(Type_CLIMA::make());
        return Esito::Respinta;
    }
    return Esito::Applicata;
}

} // namespace dati
