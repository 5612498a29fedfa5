#pragma once

#include "platform/events/Event.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace dati {

// Client of the climate-data web service: three GET requests whose JSON replies fill the
// shared state of Dati. Each request has a loader of its own, alive only while in
// flight. A reply to a request that a later one of the same kind has superseded is
// dropped; a climate-data reply is also dropped once its project is no longer current.
class IO {
public:
    IO() = delete;

    static void caricaDati();
    static void ottieniElencoProvince();
    // `provincia` is the province's plate code.
    static void ottieniElencoComuni(const QString& provincia);
    static void ottieniDatiComune(const QString& comune);

    // host[:port] of the service; the build's default until set.
    static void setServiceHost(const QString& hostAndPort);
    static QString serviceHost();
    // The absolute URL of a script of the service, with its query value percent-encoded.
    static QUrl indirizzo(const QString& script, const QString& chiave = {}, const QString& valore = {});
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
    static Esito applicaDatiComune(QByteArrayView risposta);

protected:
    static void caricateProvince(platform::Event& event);
    static void caricatiComuni(platform::Event& event);
    static void caricatiDatiComune(platform::Event& event);
};

} // namespace dati
