#include "dati/Dati.h"
#include "dati/IO.h"

#include "Mesi.h"
#include "service/ClimateService.h"
#include "support/StubHttpServer.h"

#include "platform/core/Trace.h"
#include "platform/net/URLLoader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace platform;
using dati::Dati;
using dati::IO;
using testsupport::StubHttpServer;
using tipi::Type_CLIMA;
using tipi::Type_PROGETTO;

namespace {

// Waits until every request made so far has been answered and handled.
bool allHandled()
{
    return QTest::qWaitFor([] { return URLLoader::inFlight() == 0; }, 10000);
}

QStringList names(const std::shared_ptr<ArrayList>& list, const QString& key)
{
    QStringList out;
    for (int i = 0; i < list->length(); ++i)
        out << list->getItemAt(i).get(key).toString();
    return out;
}

} // namespace

class TestIO : public QObject {
    Q_OBJECT

    std::unique_ptr<service::ClimateService> m_service;
    QString m_serviceHost;
    QJsonObject m_ciampino;   // the service's own reply object for CIAMPINO

    void useService() { IO::setServiceHost(m_serviceHost); }

    // A stub serving one body to every request; the body the real service never sends.
    std::unique_ptr<StubHttpServer> stub(StubHttpServer::Reply reply)
    {
        auto s = std::make_unique<StubHttpServer>([reply](const QByteArray&) { return reply; });
        s->listen();
        IO::setServiceHost(s->host());
        return s;
    }

    QByteArray ciampinoWith(const std::function<void(QJsonObject&)>& change)
    {
        QJsonObject o = m_ciampino;
        change(o);
        return QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_service = std::make_unique<service::ClimateService>(service::ClimateData::sample(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const quint16 port = m_service->listen();
        QVERIFY(port != 0);
        m_serviceHost = QStringLiteral("127.0.0.1:%1").arg(port);
        const QJsonArray reply = m_service->data().datiComune("CIAMPINO");
        QCOMPARE(reply.size(), 1);
        m_ciampino = reply[0].toObject();
    }

    void init()
    {
        useService();
        Dati::setProgettoInCorso(Type_PROGETTO::make());
    }

    void cleanup() { QVERIFY(allHandled()); }

    void defaultHost()
    {
        const QString saved = IO::serviceHost();
        IO::setServiceHost(TOLV_SERVICE_HOST);
        QCOMPARE(IO::indirizzo("elencoprovince.php").toString(),
                 QString("http://" TOLV_SERVICE_HOST "/TOLVOnline/elencoprovince.php"));
        IO::setServiceHost(saved);
    }

    void provinceList()
    {
        auto before = Dati::elencoProvince();
        int notices = 0;
        Listener l = makeListener([&](Event& e) {
            if (static_cast<PropertyChangeEvent&>(e).property() == "elencoProvince")
                ++notices;
        });
        Dati::staticEventDispatcher()->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, l);
        IO::caricaDati();
        QVERIFY(allHandled());
        Dati::staticEventDispatcher()->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, l);
        QCOMPARE(notices, 1);
        QVERIFY(Dati::elencoProvince() != before);
        QCOMPARE(names(Dati::elencoProvince(), "provincia"), QStringList{"Roma"});
        QCOMPARE(names(Dati::elencoProvince(), "targa"), QStringList{"RM"});
    }

    void municipalityList()
    {
        TraceCapture trace;
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QStringList expected;
        for (const auto& v : m_service->data().comuni("RM"))
            expected << v.toObject()["comune"].toString();
        QVERIFY(expected.contains("CIAMPINO"));
        QCOMPARE(names(Dati::elencoComuni(), "comune"), expected);
        QCOMPARE(trace.lines(), QStringList{QString::number(expected.size())});
    }

    void unknownProvinceGivesEmptyList()
    {
        TraceCapture trace;
        auto before = Dati::elencoComuni();
        IO::ottieniElencoComuni("ZZ");
        QVERIFY(allHandled());
        QVERIFY(Dati::elencoComuni() != before);
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QCOMPARE(trace.lines(), QStringList{"0"});
    }

    void municipalityData()
    {
        auto progetto = Dati::progettoInCorso();
        auto empty = progetto->datiGeoClimatici();
        // Notices as a view sees them: the project's replacement, then each field of the new record.
        QStringList seen;
        Listener onRecord = makeListener([&](Event& e) { seen << static_cast<PropertyChangeEvent&>(e).property(); });
        Listener onProject = makeListener([&](Event& e) {
            auto& pc = static_cast<PropertyChangeEvent&>(e);
            seen << pc.property();
            if (auto c = pc.newValue().asSharedOf<Type_CLIMA>())
                c->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, onRecord);
        });
        progetto->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, onProject);
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());

        auto c = progetto->datiGeoClimatici();
        QVERIFY(c != empty);
        QCOMPARE(seen.first(), QString("datiGeoClimatici"));
        QCOMPARE(seen.size(), 8);   // the record and its seven bindable fields
        QCOMPARE(c->zona(), m_ciampino["zona"].toString());
        QCOMPARE(c->gradi(), m_ciampino["gradi"].toDouble());
        QCOMPARE(c->altitudinecomune(), m_ciampino["altitudinecomune"].toDouble());
        QCOMPARE(c->altitudineprovincia(), m_ciampino["altitudineprovincia"].toDouble());
        QCOMPARE(c->gradiente(), m_ciampino["gradiente"].toDouble());
        QCOMPARE(c->latitudine(), m_ciampino["latitudine"].toDouble());
        QCOMPARE(c->comune, QString("CIAMPINO"));
        QCOMPARE(c->targa, QString("RM"));
        QCOMPARE(c->id, m_ciampino["id"].toInt());

        // The monthly lists follow from the delivered figures.
        QStringList temp = m_ciampino["tempmedia"].toString().remove('[').remove(']').split(',');
        QCOMPARE(temp.size(), 12);
        const double d = (c->altitudinecomune() - c->altitudineprovincia()) / c->gradiente();
        QList<double> medie;
        for (const QString& t : temp)
            medie << t.trimmed().toDouble() - d;
        COMPARE_MESI(c->TemperatureMedie, medie);
        for (const auto& list : {c->TemperatureMinime, c->Tint, c->n, c->URe, c->Pve})
            QCOMPARE(list->length(), 12);
        QCOMPARE(c->Tint->items[1].toNumber(), 20.0);   // zone D heats in November
    }

    void percentEncoding_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("known");
        QTest::newRow("blanks") << "ROCCA DI PAPA" << "comune=ROCCA%20DI%20PAPA" << true;
        QTest::newRow("apostrophe") << "SANT'ANGELO ROMANO" << "comune=SANT%27ANGELO%20ROMANO" << true;
        QTest::newRow("accented letter") << QString::fromUtf8("AGLIÈ") << "comune=AGLI%C3%88" << false;
        QTest::newRow("reserved characters") << "A&B=C+D/E?#%" << "comune=A%26B%3DC%2BD%2FE%3F%23%25" << false;
        QTest::newRow("unreserved kept") << "a-b.c_d~e" << "comune=a-b.c_d~e" << false;
    }
    void percentEncoding()
    {
        QFETCH(QString, comune);
        QFETCH(QString, query);
        QFETCH(bool, known);
        QSignalSpy served(m_service.get(), &service::ClimateService::requestServed);
        IO::ottieniDatiComune(comune);
        QVERIFY(allHandled());
        QCOMPARE(served.size(), 1);
        QCOMPARE(served[0][0].toString(), QString("/TOLVOnline/daticomune.php"));
        QCOMPARE(served[0][1].toString(), query);
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        if (known) {
            QCOMPARE(c->comune, comune);
            QVERIFY(c->zona() != "-");
        } else {
            QCOMPARE(c->zona(), QString("-"));   // an empty array: a fresh empty record
        }
    }

    void unknownMunicipalityLeavesFreshRecord()
    {
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        auto filled = Dati::progettoInCorso()->datiGeoClimatici();
        QCOMPARE(filled->zona(), QString("D"));
        IO::ottieniDatiComune("NESSUNO");
        QVERIFY(allHandled());
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QVERIFY(c != filled);
        QCOMPARE(c->zona(), QString("-"));
        QVERIFY(!c->TemperatureMedie && std::isnan(c->gradi()));
    }

    // Replies the real service never sends.
    void rejectedClimateReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("object, not array") << QByteArray("{\"zona\":\"D\"}");
        QTest::newRow("first element not object") << QByteArray("[[1]]");
        QTest::newRow("missing tempmedia") << ciampinoWith([](QJsonObject& o) { o.remove("tempmedia"); });
        QTest::newRow("missing pressmedia") << ciampinoWith([](QJsonObject& o) { o.remove("pressmedia"); });
        QTest::newRow("null tempmedia") << ciampinoWith([](QJsonObject& o) { o["tempmedia"] = QJsonValue::Null; });
        QTest::newRow("undeclared key") << ciampinoWith([](QJsonObject& o) { o["quota"] = 3; });
        QTest::newRow("constant") << ciampinoWith([](QJsonObject& o) { o["NATURALE"] = "x"; });
        QTest::newRow("operation") << ciampinoWith([](QJsonObject& o) { o["inizializza"] = 1; });
        QTest::newRow("private field") << ciampinoWith([](QJsonObject& o) { o["_tempmedia"] = "1"; });
        QTest::newRow("list from text") << ciampinoWith([](QJsonObject& o) { o["Tint"] = "1,2"; });
    }
    void rejectedClimateReplies()
    {
        QFETCH(QByteArray, body);
        IO::ottieniDatiComune("CIAMPINO");   // the real service first: a filled record
        QVERIFY(allHandled());
        auto filled = Dati::progettoInCorso()->datiGeoClimatici();
        QCOMPARE(filled->zona(), QString("D"));
        auto server = stub({200, body, false, 0});
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        QCOMPARE(server->targets().size(), 1);
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QVERIFY(c != filled);
        QCOMPARE(c->zona(), QString("-"));
        QVERIFY(std::isnan(c->gradi()) && std::isnan(c->latitudine()));
        QVERIFY(c->comune.isNull());
        QVERIFY(!c->TemperatureMedie && !c->Tint && !c->URe);
    }

    void twoObjectsApplyTheFirst()
    {
        QJsonObject second = m_ciampino;
        second["zona"] = "F";
        second["quota"] = 1;   // would be rejected if it were read
        auto server = stub({200, QJsonDocument(QJsonArray{m_ciampino, second}).toJson(), false, 0});
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        QCOMPARE(Dati::progettoInCorso()->datiGeoClimatici()->zona(), QString("D"));
        QCOMPARE(Dati::progettoInCorso()->datiGeoClimatici()->Tint->length(), 12);
    }

    void numbersAsTexts()
    {
        auto server = stub({200, ciampinoWith([](QJsonObject& o) {
                                o["gradi"] = "1582";
                                o["latitudine"] = "";
                                o["gradiente"] = "n.d.";
                            }),
                            false, 0});
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QCOMPARE(c->gradi(), 1582.0);
        QCOMPARE(c->latitudine(), 0.0);
        QVERIFY(std::isnan(c->gradiente()));
        QCOMPARE(c->zona(), QString("D"));
    }

    // JSON that holds no array: new empty lists.
    void listRepliesWithoutArray_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("object") << QByteArray("{\"comune\":\"ROMA\"}");
        QTest::newRow("number") << QByteArray("3");
        QTest::newRow("empty string") << QByteArray("\"\"");
    }
    void listRepliesWithoutArray()
    {
        QFETCH(QByteArray, body);
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QVERIFY(Dati::elencoComuni()->length() > 0);
        TraceCapture trace;
        auto server = stub({200, body, false, 0});
        auto provinces = Dati::elencoProvince();
        auto comuni = Dati::elencoComuni();
        IO::ottieniElencoProvince();
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QVERIFY(Dati::elencoProvince() != provinces);
        QVERIFY(Dati::elencoComuni() != comuni);
        QCOMPARE(Dati::elencoProvince()->length(), 0);
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QCOMPARE(trace.lines(), QStringList{"0"});
    }

    // Not JSON, an error status, a connection closed before the reply: nothing changes.
    void failedTransfersChangeNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>Fatal error</html>") << false;
        QTest::newRow("truncated JSON") << 200 << QByteArray("[{\"comune\":\"RO") << false;
        QTest::newRow("HTTP 500") << 500 << QByteArray("[]") << false;
        QTest::newRow("HTTP 404") << 404 << QByteArray("[]") << false;
        QTest::newRow("connection closed") << 200 << QByteArray() << true;
    }
    void failedTransfersChangeNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        auto provinces = Dati::elencoProvince();
        auto comuni = Dati::elencoComuni();
        auto record = Dati::progettoInCorso()->datiGeoClimatici();
        QVERIFY(comuni->length() > 0);

        TraceCapture trace;
        auto server = stub({status, body, close, 0});
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        // Qt sends a GET again once when the connection drops before any reply.
        QVERIFY(server->targets().size() >= 3);
        QCOMPARE(Dati::elencoProvince(), provinces);
        QCOMPARE(Dati::elencoComuni(), comuni);
        QCOMPARE(Dati::progettoInCorso()->datiGeoClimatici(), record);
        QCOMPARE(record->zona(), QString("D"));
        QVERIFY(trace.lines().isEmpty());
    }

    void noCurrentProjectIgnoresReply()
    {
        Dati::setProgettoInCorso(nullptr);
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        QVERIFY(!Dati::progettoInCorso());
    }

    // Two stubs: the earlier request goes to one that answers late, the later request
    // to one that answers at once.
    void supersededListReplies()
    {
        auto reply = [](const QByteArray& name, int delay) {
            return [name, delay](const QByteArray& target) {
                const QByteArray body = target.contains("elencoprovince")
                                            ? "[{\"provincia\":\"" + name + "\",\"targa\":\"XX\"}]"
                                            : "[{\"comune\":\"" + name + "\"}]";
                return StubHttpServer::Reply{200, body, false, delay};
            };
        };
        StubHttpServer slow(reply("VECCHIO", 300));
        StubHttpServer fast(reply("NUOVO", 0));
        slow.listen();
        fast.listen();
        TraceCapture trace;
        IO::setServiceHost(slow.host());
        IO::ottieniElencoComuni("AA");
        IO::setServiceHost(fast.host());
        IO::ottieniElencoComuni("BB");
        QVERIFY(allHandled());
        QCOMPARE(slow.targets().size(), 1);
        QCOMPARE(names(Dati::elencoComuni(), "comune"), QStringList{"NUOVO"});
        QCOMPARE(trace.lines(), QStringList{"1"});   // only the latest reply was applied

        IO::setServiceHost(slow.host());
        IO::ottieniElencoProvince();
        IO::setServiceHost(fast.host());
        IO::ottieniElencoProvince();
        QVERIFY(allHandled());
        QCOMPARE(slow.targets().size(), 2);
        QCOMPARE(names(Dati::elencoProvince(), "provincia"), QStringList{"NUOVO"});
    }

    void supersededClimateReply()
    {
        auto reply = [this](const char* zona, int delay) {
            const QByteArray body = ciampinoWith([zona](QJsonObject& o) { o["zona"] = zona; });
            return [body, delay](const QByteArray&) { return StubHttpServer::Reply{200, body, false, delay}; };
        };
        StubHttpServer slow(reply("F", 300));
        StubHttpServer fast(reply("B", 0));
        slow.listen();
        fast.listen();
        IO::setServiceHost(slow.host());
        IO::ottieniDatiComune("PRIMO");
        IO::setServiceHost(fast.host());
        IO::ottieniDatiComune("SECONDO");
        QVERIFY(allHandled());
        QCOMPARE(slow.targets().size(), 1);
        QCOMPARE(Dati::progettoInCorso()->datiGeoClimatici()->zona(), QString("B"));
    }

    void replyForAnEarlierProjectIsDropped()
    {
        StubHttpServer server([&](const QByteArray&) {
            return StubHttpServer::Reply{200, ciampinoWith([](QJsonObject&) {}), false, 300};
        });
        server.listen();
        IO::setServiceHost(server.host());
        auto earlier = Dati::progettoInCorso();
        auto earlierRecord = earlier->datiGeoClimatici();
        IO::ottieniDatiComune("CIAMPINO");
        auto current = Type_PROGETTO::make();
        auto currentRecord = current->datiGeoClimatici();
        Dati::setProgettoInCorso(current);
        QVERIFY(allHandled());
        QCOMPARE(server.targets().size(), 1);
        QCOMPARE(current->datiGeoClimatici(), currentRecord);
        QCOMPARE(earlier->datiGeoClimatici(), earlierRecord);
        QCOMPARE(currentRecord->zona(), QString("-"));
    }

    void loadersEndWithTheirReplies()
    {
        IO::ottieniElencoComuni("RM");
        QCOMPARE(URLLoader::inFlight(), 1);
        QVERIFY(allHandled());
        QTest::qWait(10);   // the replies are deleted on the next turn
        QCOMPARE(URLLoader::inFlight(), 0);
    }
};

QTEST_GUILESS_MAIN(TestIO)
#include "tst_io.moc"
