#include "dati/IO.h"

#include "dati/Dati.h"

#include "platform/collections/ArrayList.h"
#include "platform/core/Trace.h"
#include "platform/net/JSON.h"
#include "platform/net/URLLoader.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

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

QString s_targaElencoComuni;

// A failed request asked for again by itself: waits that double from the first, up to
// ten seconds apart.
constexpr int kAttesaMassima = 10000;
int s_primaAttesa = 1000;
// Bumped by a stop: attempts planned before it are dropped.
quint64 s_generazione = 0;
bool s_riprovaProvince = false;

struct Ripresa {
    int prossimaAttesa = 0;   // 0 before the first failure
    bool fallita = false;     // the latest request of this kind failed

    int attesa()
    {
        const int a = std::min(prossimaAttesa > 0 ? prossimaAttesa : s_primaAttesa, kAttesaMassima);
        prossimaAttesa = std::min(a * 2, kAttesaMassima);
        return a;
    }
    void riuscita() { *this = {}; }
};

// One for each kind of request, in the order of IO::Richiesta.
std::array<Ripresa, 3> s_riprese;

Ripresa& ripresa(IO::Richiesta r) { return s_riprese[static_cast<std::size_t>(r)]; }

void pianifica(Ripresa& r, std::function<void()> ancora)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QTimer::singleShot(r.attesa(), app, [generazione = s_generazione, ancora = std::move(ancora)] {
        if (generazione == s_generazione)
            ancora();
    });
}

enum class Guasto {
    Nessuno,
    NonRaggiungibile,   // no reply (the service is down, the transfer broke) or "retry later"
    RispostaNonValida,  // any other error status, or a body that cannot be applied
};

// The kind of request whose failure the line tells of.
std::optional<IO::Richiesta> s_avvisoDi;

void segnala(IO::Richiesta richiesta, Guasto guasto, bool nuovoTentativo)
{
    s_avvisoDi = guasto == Guasto::Nessuno ? std::nullopt : std::optional(richiesta);
    switch (guasto) {
    case Guasto::Nessuno:
        Dati::setAvvisoServizio(QString());
        return;
    case Guasto::NonRaggiungibile:
        Dati::setAvvisoServizio(nuovoTentativo
                                    ? QStringLiteral("Servizio dati climatici non raggiungibile: nuovo tentativo in corso")
                                    : QStringLiteral("Servizio dati climatici non raggiungibile: ripetere la scelta"));
        return;
    case Guasto::RispostaNonValida:
        Dati::setAvvisoServizio(nuovoTentativo
                                    ? QStringLiteral("Servizio dati climatici: risposta non valida, nuovo tentativo in corso")
                                    : QStringLiteral("Servizio dati climatici: risposta non valida"));
        return;
    }
}

// A request that nothing waits for any more: the line no longer tells of it.
void dimentica(IO::Richiesta richiesta)
{
    ripresa(richiesta).riuscita();
    if (s_avvisoDi == richiesta) {
        s_avvisoDi.reset();
        Dati::setAvvisoServizio(QString());
    }
}

// The outcome of the latest request of a kind, told on the line; a failure is asked for again
// through `ancora` when `riprova`.
void concludi(IO::Richiesta richiesta, Guasto guasto, bool riprova = false, std::function<void()> ancora = {})
{
    Ripresa& r = ripresa(richiesta);
    if (guasto == Guasto::Nessuno)
        r.riuscita();
    else
        r.fallita = true;
    riprova = riprova && guasto != Guasto::Nessuno;
    segnala(richiesta, guasto, riprova);
    if (riprova)
        pianifica(r, std::move(ancora));
}

Guasto guastoDi(IO::Esito esito)
{
    return esito == IO::Esito::Applicata || esito == IO::Esito::NessunProgetto ? Guasto::Nessuno
                                                                              : Guasto::RispostaNonValida;
}

void richiedi(const QUrl& url, platform::ListenerFn gestore, platform::ListenerFn fallita)
{
    // The handlers do not hold the loader: the loader holds itself while in flight
    // and ends, with its listeners, once the reply has been handled.
    auto loader = platform::URLLoader::make();
    loader->addEventListener(Event::COMPLETE, platform::makeListener(std::move(gestore)));
    loader->addEventListener(platform::IOErrorEvent::IO_ERROR, platform::makeListener(std::move(fallita)));
    loader->load(platform::URLRequest(url));
}

// A failed transfer: an error status came, or no reply at all.
Guasto guastoDi(Event& event)
{
    auto* loader = dynamic_cast<platform::URLLoader*>(event.target());
    const int status = loader ? loader->status() : 0;
    // A busy or timed-out service ("retry later") counts as one not reached: it is asked again.
    switch (status) {
    case 0:
    case 408:
    case 429:
    case 502:
    case 503:
    case 504:
        return Guasto::NonRaggiungibile;
    default:
        return Guasto::RispostaNonValida;
    }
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
    return chiave.isEmpty() ? indirizzo(script, Query{}) : indirizzo(script, Query{{chiave, valore}});
}

QUrl IO::indirizzo(const QString& script, const Query& query)
{
    QByteArray url = "http://" + host().toUtf8() + "/TOLVOnline/" + script.toUtf8();
    char separatore = '?';
    for (const auto& [chiave, valore] : query) {
        url += separatore + chiave.toUtf8() + '=' + codificaValore(valore);
        separatore = '&';
    }
    // Taken as encoded: Qt neither decodes nor encodes it again.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

void IO::caricaDati()
{
    s_riprovaProvince = true;
    ottieniElencoProvince();
}

void IO::setPrimaAttesa(int ms)
{
    s_primaAttesa = std::max(ms, 1);
    for (Ripresa& r : s_riprese)
        r.prossimaAttesa = 0;
}

void IO::interrompiNuoviTentativi()
{
    s_riprovaProvince = false;
    ++s_generazione;
    for (Ripresa& r : s_riprese)
        r.prossimaAttesa = 0;
}

bool IO::fallita(Richiesta richiesta) { return ripresa(richiesta).fallita; }

void IO::ottieniElencoProvince()
{
    const quint64 richiesta = ++s_ultimaProvince;
    auto esito = [richiesta](Guasto guasto) {
        if (guasto == Guasto::Nessuno)
            s_riprovaProvince = false;
        concludi(Richiesta::ElencoProvince, guasto, s_riprovaProvince, [richiesta] {
            // A later request, or a stop, has taken over.
            if (s_riprovaProvince && richiesta == s_ultimaProvince)
                IO::ottieniElencoProvince();
        });
    };
    richiedi(
        indirizzo(QStringLiteral("elencoprovince.php")),
        [richiesta, esito](Event& e) {
            if (richiesta == s_ultimaProvince)
                esito(guastoDi(caricateProvince(e)));
        },
        [richiesta, esito](Event& e) {
            if (richiesta == s_ultimaProvince)
                esito(guastoDi(e));
        });
}

void IO::ottieniElencoComuni(const QString& provincia)
{
    // A choice of the user starts the waits afresh.
    ripresa(Richiesta::ElencoComuni).prossimaAttesa = 0;
    chiediElencoComuni(provincia);
}

void IO::chiediElencoComuni(const QString& provincia)
{
    const quint64 richiesta = ++s_ultimaComuni;
    auto fallita = [richiesta, provincia](Guasto guasto) {
        // No list rather than the previous province's under the new one.
        s_targaElencoComuni.clear();
        Dati::setElencoComuni(ArrayList::make());
        // A service that answered for good would give the same answer again.
        concludi(Richiesta::ElencoComuni, guasto, guasto == Guasto::NonRaggiungibile, [richiesta, provincia] {
            if (richiesta == s_ultimaComuni)
                chiediElencoComuni(provincia);
        });
    };
    richiedi(
        indirizzo(QStringLiteral("elencocomuni.php"), QStringLiteral("targa"), provincia),
        [richiesta, provincia, fallita](Event& e) {
            if (richiesta != s_ultimaComuni)
                return;
            if (caricatiComuni(e) != Esito::Applicata) {
                fallita(Guasto::RispostaNonValida);
                return;
            }
            s_targaElencoComuni = provincia;
            concludi(Richiesta::ElencoComuni, Guasto::Nessuno);
        },
        [richiesta, fallita](Event& e) {
            if (richiesta == s_ultimaComuni)
                fallita(guastoDi(e));
        });
}

QString IO::targaElencoComuni() { return s_targaElencoComuni; }

void IO::nessunDatoComune()
{
    ++s_ultimaDatiComune;
    dimentica(Richiesta::DatiComune);
    if (const auto& progetto = Dati::progettoInCorso())
        progetto->setDatiGeoClimatici(Type_CLIMA::make());
}

void IO::nuovoProgetto()
{
    ++s_ultimaComuni;
    ++s_ultimaDatiComune;
    dimentica(Richiesta::ElencoComuni);
    dimentica(Richiesta::DatiComune);
    s_targaElencoComuni.clear();
    Dati::setElencoComuni(ArrayList::make());
}

void IO::ottieniDatiComune(const QString& comune, const QString& targa)
{
    nessunDatoComune();
    chiediDatiComune(comune, targa);
}

void IO::chiediDatiComune(const QString& comune, const QString& targa)
{
    const quint64 richiesta = ++s_ultimaDatiComune;
    std::weak_ptr<tipi::Type_PROGETTO> progetto = Dati::progettoInCorso();
    // Meant for the latest request, for the project current when it was asked for, and no other.
    auto attuale = [richiesta, progetto] {
        if (richiesta != s_ultimaDatiComune)
            return false;
        const auto& corrente = Dati::progettoInCorso();
        return !corrente || corrente == progetto.lock();
    };
    // A service that answered for good would give the same answer again.
    auto esito = [attuale, comune, targa](Guasto guasto) {
        concludi(Richiesta::DatiComune, guasto, guasto == Guasto::NonRaggiungibile, [attuale, comune, targa] {
            if (attuale())
                chiediDatiComune(comune, targa);
        });
    };
    Query query{{QStringLiteral("comune"), comune}};
    if (!targa.isEmpty())
        query.append({QStringLiteral("targa"), targa});
    richiedi(
        indirizzo(QStringLiteral("daticomune.php"), query),
        [attuale, targa, esito](Event& e) {
            if (attuale())
                esito(guastoDi(caricatiDatiComune(e, targa)));
        },
        [attuale, esito](Event& e) {
            // The project keeps the fresh record it was given with the request.
            if (attuale())
                esito(guastoDi(e));
        });
}

IO::Esito IO::caricateProvince(Event& event) { return applicaProvince(risposta(event)); }
IO::Esito IO::caricatiComuni(Event& event) { return applicaComuni(risposta(event)); }
IO::Esito IO::caricatiDatiComune(Event& event, const QString& targa)
{
    return applicaDatiComune(risposta(event), targa);
}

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

IO::Esito IO::applicaDatiComune(QByteArrayView testo, const QString& targa)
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
    auto oggetto = array && !array->items.isEmpty() ? array->items.first().asSharedOf<DynamicObject>() : nullptr;
    if (array && !targa.isEmpty()) {
        // A name that several provinces share: the record of the chosen one.
        for (const Value& elemento : array->items) {
            const auto record = elemento.asSharedOf<DynamicObject>();
            if (record && record->get(QStringLiteral("targa")).toString() == targa) {
                oggetto = record;
                break;
            }
        }
    }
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
