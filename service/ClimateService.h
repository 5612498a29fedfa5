#pragma once

// The local climate-data service: the three GET requests of the app's climate-data client,
// answered from CSV tables, on 127.0.0.1 only.
//
//   GET /TOLVOnline/elencoprovince.php             -> [{"provincia": "Roma", "targa": "RM"}, ...]
//   GET /TOLVOnline/elencocomuni.php?targa=RM      -> [{"comune": "ROMA"}, ...]
//   GET /TOLVOnline/daticomune.php?comune=ROMA     -> [{"id": ..., "zona": "D", "tempmedia": "[...]", ...}]
//   GET /TOLVOnline/daticomune.php?comune=SAMONE&targa=TO  -> only that province's records

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

namespace service {

class ClimateData
{
public:
    // The bundled tables of every province (service/data of the source tree): the service's default.
    static ClimateData italy(QString* error = nullptr);
    // The bundled sample: Roma and eight of its municipalities, small enough for tests.
    static ClimateData sample(QString* error = nullptr);
    static QString sampleDir();

    // Reads province-climate-capitals.csv (one reference climate per province, at its capital)
    // and dpr412-comuni-110.csv from dir. All or nothing, as below.
    bool loadItalyDir(const QString& dir, QString* error = nullptr);

    // Reads province.csv, mensili.csv and comuni.csv from dir. All or nothing: on failure the
    // tables stay as they were and error says which file and line. A table is refused for a
    // figure out of its plausible range, a vapour pressure above saturation, a control
    // character in a name, a byte that is not UTF-8, a last line without its newline, or no
    // data rows.
    bool loadSampleDir(const QString& dir, QString* error = nullptr);
    // Replaces the municipality list with a table of the columns pr (or sigla),z,gr-g,alt,comune
    // (the complete DPR 412/93 table, for one). All or nothing, as above.
    bool loadComuniTable(const QString& csvPath, QString* error = nullptr);

    // Replies of the three requests, ready to send: the JSON text and its number of items. Only
    // provinces with a complete set of monthly figures are known: the others, and their
    // municipalities, do not appear.
    struct Reply
    {
        QByteArray body;
        int items = 0;
    };
    Reply provincesReply() const;
    Reply comuniReply(const QString& targa) const;
    Reply datiComuneReply(const QString& comune, const std::optional<QString>& targa = std::nullopt) const;

    // The same replies, parsed.
    QJsonArray provinces() const;
    QJsonArray comuni(const QString& targa) const;
    // Every record of that name, in table order; with targa, only that province's. A name twice
    // in one province answers with its first row. Each record carries the province's figures,
    // the vapour pressures moved to the municipality's altitude.
    QJsonArray datiComune(const QString& comune, const std::optional<QString>& targa = std::nullopt) const;

    // Texts are UTF-8 as the tables have them.
    struct Provincia
    {
        QByteArray targa;
        QByteArray nome;
        double altitudine = 0;
        double latitudine = 0;
        double longitudine = 0;
        double gradiente = 0;
        QByteArray tempMedia;   // "[t, t, ...]" as sent, October first
        QByteArray pressMedia;  // the same, at the province's altitude
        double temperature[12] = {};
        double humidity[12] = {};     // relative: the vapour pressure over saturation at temperature
        int vapourDecimals[12] = {};  // as the table writes them
    };
    struct Comune
    {
        int id = 0;              // row number in its table, from 1
        QByteArrayView targa;    // into m_text
        QByteArrayView nome;     // into m_text
        char zona = 0;
        int gradi = 0;
        double altitudine = 0;
        int provincia = -1;      // into m_province; -1: not served
        int nextSameName = -1;   // the next served row of this name, in table order
        bool again = false;      // the name stands on an earlier row of the same province
    };

private:
    static QByteArray pressMediaAt(const Provincia& p, double altitudine);
    void install(QList<Provincia> province, QList<Comune> comuni, QList<QByteArray> text);
    void index();

    QList<Provincia> m_province;          // sorted by name
    QList<Comune> m_comuni;               // table order
    QList<QByteArray> m_text;             // the municipality table's text, never changed once read
    struct FirstRow
    {
        int row = -1;
    };
    QHash<QByteArrayView, FirstRow> m_byNome;  // first served row of each name
    Reply m_provinceReply;
    QHash<QString, Reply> m_comuniReply;  // by province; none for a province not served
};

// How much the service lets its clients hold.
struct ServiceLimits
{
    unsigned idleTimeoutSeconds = 10;     // a connection silent this long is closed
    unsigned requestTimeoutSeconds = 10;  // from a request's first byte to its last header; then 408
    // Open connections in all. Past it a new one takes the place of the longest-idle one; with
    // none idle its request is answered 503 (Retry-After: 1) and the connection closed.
    unsigned connectionLimit = 1000;
    unsigned threads = 0;                 // worker threads; 0: one per core
};

// Requests are answered on a pool of worker threads; the data is read-only once listening.
// One log line per reply goes to standard error through a bounded queue and one writer, so a
// blocked standard error never holds up a reply: lines that find the queue full are dropped and
// counted in a later line.
class ClimateService : public QObject
{
    Q_OBJECT
public:
    explicit ClimateService(ClimateData data, ServiceLimits limits = {}, QObject* parent = nullptr);
    ~ClimateService() override;

    // Listens on 127.0.0.1; port 0 takes a free port. Returns the bound port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const;
    // Requests answered so far, whatever their status; counted before the reply goes out.
    int requestCount() const;

    const ClimateData& data() const { return m_data; }
    const ServiceLimits& limits() const { return m_limits; }

Q_SIGNALS:
    // After each reply, on this object's thread; query is the query text as it came
    // (percent-encoded).
    void requestServed(const QString& path, const QString& query, int status);

private:
    class Server;
    friend class Server;

    const ClimateData m_data;
    const ServiceLimits m_limits;
    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    std::atomic<int> m_requestCount = 0;
};

} // namespace service
