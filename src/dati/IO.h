#pragma once

#include "platform/events/Event.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUrl>

namespace dati {

// Client of the climate-data web service: three GET requests whose JSON replies fill the
// shared state of Dati. Each request has a loader of its own, alive only while in
// flight. A reply to a request that a later one of the same kind has superseded is
// dropped; a climate-data reply is also dropped once its project is no longer current.
// A failed request is told in Dati::avvisoServizio, which the next success clears. A request
// that got no reply, or a busy or time-out status (408, 429, 502, 503, 504), is asked for again
// by itself, 1, 2, 4 ... up to 10 s apart, until a reply comes or a later request of its kind
// takes over.
class IO {
public:
    IO() = delete;

    // The start-up load: the province list, asked for again after any failure until it
    // arrives.
    static void caricaDati();
    static void ottieniElencoProvince();
    // `provincia` is the province's plate code. A list that cannot be had leaves Dati with
    // an empty one, not the previous province's.
    static void ottieniElencoComuni(const QString& provincia);
    // The plate code the municipality list in Dati was asked for; empty before the first.
    static QString targaElencoComuni();
    // The project's climate record becomes a fresh one at once, so the previous
    // municipality's figures never stand under this one; the reply then fills it. Names
    // repeat across provinces: `targa`, when given, picks the province's record.
    static void ottieniDatiComune(const QString& comune, const QString& targa = {});
    // The chosen municipality has no data to ask for: a fresh climate record, and a
    // climate-data reply still in flight is dropped.
    static void nessunDatoComune();
    // A new project has no province: an empty municipality list, and the replies and the
    // attempts still due for the previous project are dropped.
    static void nuovoProgetto();

    enum class Richiesta { ElencoProvince, ElencoComuni, DatiComune };
    // Whether the latest request of this kind failed (and none has succeeded since).
    static bool fallita(Richiesta richiesta);

    // The first wait before a failed request is asked for again (ms); tests shorten it.
    static void setPrimaAttesa(int ms);
    // Stops asking again, for every kind of request.
    static void interrompiNuoviTentativi();

    // host[:port] of the service; the build's default until set.
    static void setServiceHost(const QString& hostAndPort);
    static QString serviceHost();
    // The absolute URL of a script of the service, with its query value percent-encoded.
    static QUrl indirizzo(const QString& script, const QString& chiave = {}, const QString& valore = {});
    using Query = QList<std::pair<QString, QString>>;
    static QUrl indirizzo(const QString& script, const Query& query);
    // UTF-8 bytes, all but ASCII letters, digits and - . _ ~ written as %XX.
    static QByteArray codificaValore(const QString& valore);

    // What applying a reply did.
    enum class Esito {
        NonJSON,          // not JSON: nothing changed
        NessunProgetto,   // no current project: ignored
        Applicata,        // applied
        Respinta,         // could not be applied whole: a fresh empty climate record
    };
    // The work of the three reply handlers, on the reply's bytes.
    static Esito applicaProvince(QByteArrayView risposta);
    static Esito applicaComuni(QByteArrayView risposta);
    // Of several records, the one whose `targa` is the given one, else the first.
    static Esito applicaDatiComune(QByteArrayView risposta, const QString& targa = {});

protected:
    static Esito caricateProvince(platform::Event& event);
    static Esito caricatiComuni(platform::Event& event);
    static Esito caricatiDatiComune(platform::Event& event, const QString& targa);

private:
    static void chiediElencoComuni(const QString& provincia);
    static void chiediDatiComune(const QString& comune, const QString& targa);
};

} // namespace dati
