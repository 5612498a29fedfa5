#pragma once

// The local climate-data service: the three GET requests of the app's climate-data client,
// answered from CSV tables, on 127.0.0.1 only.
//
//   GET /TOLVOnline/elencoprovince.php             -> [{"provincia": "Roma", "targa": "RM"}, ...]
//   GET /TOLVOnline/elencocomuni.php?targa=RM      -> [{"comune": "ROMA"}, ...]
//   GET /TOLVOnline/daticomune.php?comune=ROMA     -> [{"id": ..., "zona": "D", "tempmedia": "[...]", ...}]

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace service {

class ClimateData
{
public:
    // The bundled sample (service/data of the source tree).
    static ClimateData sample(QString* error = nullptr);
    static QString sampleDir();

    // Reads province.csv, mensili.csv and comuni.csv from dir. All or nothing: on failure the
    // tables stay as they were and error says which file and line.
    bool loadSampleDir(const QString& dir, QString* error = nullptr);
    // Replaces the municipality list with a table of the columns pr,z,gr-g,alt,comune (the
    // complete DPR 412/93 table, for one). All or nothing, as above.
    bool loadComuniTable(const QString& csvPath, QString* error = nullptr);

    // Replies of the three requests, ready to send. Only provinces with a complete set of monthly
    // figures are known: the others, and their municipalities, do not appear.
    QJsonArray provinces() const;
    QJsonArray comuni(const QString& targa) const;
    QJsonArray datiComune(const QString& comune) const;

    struct Provincia
    {
        QString targa;
        QString nome;
        double altitudine = 0;
        double latitudine = 0;
        double longitudine = 0;
        double gradiente = 0;
        QStringList tempMedia;   // twelve texts, October first
        QStringList pressMedia;  // twelve texts, October first
    };
    struct Comune
    {
        int id = 0;              // row number in its table, from 1
        QString targa;
        QString zona;
        int gradi = 0;
        double altitudine = 0;
        QString nome;
    };

private:
    void index();
    const Provincia* provincia(const QString& targa) const;

    QList<Provincia> m_province;          // sorted by name
    QList<Comune> m_comuni;               // table order
    QHash<QString, qsizetype> m_byTarga;  // into m_province
    QMultiHash<QString, qsizetype> m_byNome;  // into m_comuni
};

class ClimateService : public QObject
{
    Q_OBJECT
public:
    explicit ClimateService(ClimateData data, QObject* parent = nullptr);
    ~ClimateService() override;

    // Listens on 127.0.0.1; port 0 takes a free port. Returns the bound port, 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const;
    // Requests answered so far, whatever their status.
    int requestCount() const;

    const ClimateData& data() const { return m_data; }

Q_SIGNALS:
    // After each reply; query is the query text as it came (percent-encoded).
    void requestServed(const QString& path, const QString& query, int status);

private:
    class Server;
    friend class Server;

    ClimateData m_data;
    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    int m_requestCount = 0;
};

} // namespace service
