/*
 * Sends requests through the static IO interface to HTTP servers running inside the test program
 * and checks what the replies do to the static state in Dati. One ClimateService answers for the
 * whole run, and a test that needs replies it would not give points IO at a stub instead. Requests
 * are asynchronous, so a test issues them, waits in allHandled until none is in flight, and then
 * compares lists, climate record, notice and trace lines. Host, current project, lists and first
 * retry wait are shared by all tests: init resets the host, the project and the notice, while a
 * test that alters the first wait sets it back to 1000 itself.
 */
#include "dati/Dati.h"
#include "dati/IO.h"

#include "Mesi.h"
#include "service/ClimateService.h"
#include "support/NomiRipetuti.h"
#include "support/StubHttpServer.h"

#include "platform/core/Trace.h"
#include "platform/net/URLLoader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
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
    // qWaitFor keeps the event loop running while it polls, which the replies need in order to be
    // delivered. The result is false if something is still in flight after 10 s, so callers wrap
    // the call in QVERIFY.
    return QTest::qWaitFor([] { return URLLoader::inFlight() == 0; }, 10000);
}

// Reads one property from every item, in list order, so that comparing the result checks the order
// and the number of items along with their values.
QStringList names(const std::shared_ptr<ArrayList>& list, const QString& key)
{
    QStringList out;
    for (int i = 0; i < list->length(); ++i)
        out << list->getItemAt(i).get(key).toString();
    return out;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test function, and once per
// row where a _data function supplies rows. Stubs are locals of a test and are destroyed before
// cleanup runs; m_service stays up for all tests.
class TestIO : public QObject {
    Q_OBJECT

    std::unique_ptr<service::ClimateService> m_service;
    // Host and port of m_service, kept because a stub replaces the host in IO and useService has
    // to be able to put it back.
    QString m_serviceHost;
    QJsonObject m_ciampino;   // the service's own reply object for CIAMPINO

    void useService() { IO::setServiceHost(m_serviceHost); }

    // A stub serving one body to every request; the body the real service never sends.
    std::unique_ptr<StubHttpServer> stub(StubHttpServer::Reply reply)
    {
        // The handler holds its own copy of the reply, since the parameter is gone once this
        // function returns while the server goes on answering. Replies are written as status,
        // body, whether to close the connection without answering, and delay in milliseconds.
        auto s = std::make_unique<StubHttpServer>([reply](const QByteArray&) { return reply; });
        s->listen();
        // Redirects IO as a side effect, so requests made from here on reach the stub. The caller
        // must keep the returned pointer for as long as it expects answers, because the server
        // ends with it.
        IO::setServiceHost(s->host());
        return s;
    }

    // Builds a reply body that differs from the valid one in a single respect, so that a rejection
    // can be put down to that change. The change is applied to a copy, which leaves m_ciampino
    // intact for the tests that follow.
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
        // The error text is filled in by sample, so it has to be checked before anything relies on
        // the data.
        m_service = std::make_unique<service::ClimateService>(service::ClimateData::sample(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The port is chosen at run time, and 0 means that listening failed. The host string can
        // therefore be built only after this call.
        const quint16 port = m_service->listen();
        QVERIFY(port != 0);
        m_serviceHost = QStringLiteral("127.0.0.1:%1").arg(port);
        // Taken straight from the service's data and not over HTTP, so the expected values do not
        // depend on the transfer code under test.
        const QJsonArray reply = m_service->data().datiComune("CIAMPINO");
        QCOMPARE(reply.size(), 1);
        m_ciampino = reply[0].toObject();
    }

    // Gives each test or row a working host, a project with an empty climate record and no notice.
    // Without the last step a message left by a failure test would break the tests that expect an
    // empty notice.
    void init()
    {
        useService();
        Dati::setProgettoInCorso(Type_PROGETTO::make());
        Dati::setAvvisoServizio(QString());
    }

    void cleanup()
    {
        // Retries are stopped before the wait: one still due could otherwise start after the count
        // reached zero and deliver its reply, or its notice, into the next test.
        IO::interrompiNuoviTentativi();
        QVERIFY(allHandled());
    }

    void defaultHost()
    {
        // This test sends nothing. It switches to the built-in host just to look at the address
        // made from it, then restores the saved host.
        const QString saved = IO::serviceHost();
        IO::setServiceHost(TOLV_SERVICE_HOST);
        QCOMPARE(IO::indirizzo("elencoprovince.php").toString(),
                 QString("http://" TOLV_SERVICE_HOST "/TOLVOnline/elencoprovince.php"));
        IO::setServiceHost(saved);
    }

    void provinceList()
    {
        // Holding the old list keeps its object alive, so a new list cannot be given the same
        // address and the later pointer comparison really shows a replacement.
        auto before = Dati::elencoProvince();
        int notices = 0;
        // Counts the notices for this one property and ignores others from the same dispatcher,
        // which serves every static property of Dati that announces changes.
        Listener l = makeListener([&](Event& e) {
            if (static_cast<PropertyChangeEvent&>(e).property() == "elencoProvince")
                ++notices;
        });
        Dati::staticEventDispatcher()->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, l);
        IO::caricaDati();
        QVERIFY(allHandled());
        // The dispatcher is static and outlives this function, while the listener writes to the
        // local counter, so it is taken off as soon as the reply has been handled.
        Dati::staticEventDispatcher()->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, l);
        QCOMPARE(notices, 1);
        QVERIFY(Dati::elencoProvince() != before);
        QCOMPARE(names(Dati::elencoProvince(), "provincia"), QStringList{"Roma"});
        QCOMPARE(names(Dati::elencoProvince(), "targa"), QStringList{"RM"});
    }

    void municipalityList()
    {
        // Created before the request, because handling a municipality list writes a trace line
        // with the number of entries, checked at the end.
        TraceCapture trace;
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QStringList expected;
        for (const auto& v : m_service->data().comuni("RM"))
            expected << v.toObject()["comune"].toString();
        // Guards the comparison below, which would also hold if both lists were empty.
        QVERIFY(expected.contains("CIAMPINO"));
        QCOMPARE(names(Dati::elencoComuni(), "comune"), expected);
        QCOMPARE(trace.lines(), QStringList{QString::number(expected.size())});
    }

    // A province the service does not know is answered with an empty list, and that counts as a
    // success: the old list is replaced and "0" is traced. A failed transfer also empties the list
    // but traces nothing.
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

    // Follows one climate request through its two steps: the call itself puts an empty record into
    // the project, and the reply later puts in another one that carries the figures.
    void municipalityData()
    {
        auto progetto = Dati::progettoInCorso();
        auto empty = progetto->datiGeoClimatici();
        // Notices as a view sees them: the project's replacement, then each field of the new record.
        QStringList seen;
        Listener onRecord = makeListener([&](Event& e) { seen << static_cast<PropertyChangeEvent&>(e).property(); });
        // Attaches onRecord to each record at the moment the project announces it. The field
        // notices can be seen this way only because the reply's record is placed in the project
        // before its fields are set.
        Listener onProject = makeListener([&](Event& e) {
            auto& pc = static_cast<PropertyChangeEvent&>(e);
            seen << pc.property();
            if (auto c = pc.newValue().asSharedOf<Type_CLIMA>())
                c->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, onRecord);
        });
        progetto->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, onProject);
        IO::ottieniDatiComune("CIAMPINO");
        // At once a fresh record: no figures until the reply has come.
        QCOMPARE(seen, QStringList{"datiGeoClimatici"});
        // No event loop has run since the request, so this state comes from the call alone and not
        // from a reply.
        QVERIFY(progetto->datiGeoClimatici() != empty);
        QCOMPARE(progetto->datiGeoClimatici()->zona(), QString("-"));
        QVERIFY(allHandled());

        auto c = progetto->datiGeoClimatici();
        QVERIFY(c != empty);
        QCOMPARE(seen.mid(0, 2), QStringList({"datiGeoClimatici", "datiGeoClimatici"}));
        QCOMPARE(seen.size(), 9);   // the fresh record, the reply's record and its seven bindable fields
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
        // tempmedia arrives as one text with a bracketed, comma-separated list. Stripping the
        // brackets and splitting must give one value per month, or the expected means below would
        // be wrong.
        QCOMPARE(temp.size(), 12);
        // The correction for altitude, in degrees. With a municipality at 200, a province at 100
        // and a gradiente of 200, d is 0.5, so a delivered mean of 8.0 becomes 7.5; a municipality
        // lower than its province gets a negative d and warmer means.
        const double d = (c->altitudinecomune() - c->altitudineprovincia()) / c->gradiente();
        QList<double> medie;
        for (const QString& t : temp)
            medie << t.trimmed().toDouble() - d;
        COMPARE_MESI(c->TemperatureMedie, medie);
        // These lists are null in a fresh record, so a length of 12 also shows that they were
        // created when the reply was applied.
        for (const auto& list : {c->TemperatureMinime, c->Tint, c->n, c->URe, c->Pve})
            QCOMPARE(list->length(), 12);
        QCOMPARE(c->Tint->items[1].toNumber(), 20.0);   // zone D heats in November
    }

    // The column known says whether the sample data hold the municipality. For the others the
    // reply is an empty array, and the row is there for the encoding.
    void percentEncoding_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("known");
        QTest::newRow("blanks") << "ROCCA DI PAPA" << "comune=ROCCA%20DI%20PAPA" << true;
        QTest::newRow("apostrophe") << "SANT'ANGELO ROMANO" << "comune=SANT%27ANGELO%20ROMANO" << true;
        // The name is encoded as UTF-8 first and then byte by byte: È is U+00C8, in UTF-8 the two
        // bytes C3 88, which gives %C3%88.
        QTest::newRow("accented letter") << QString::fromUtf8("AGLIÈ") << "comune=AGLI%C3%88" << false;
        // Sent as they are, & would begin another parameter, # would end the query and % would be
        // read as the start of an escape. A plus sign becomes %2B, since many servers read a bare
        // one as a blank.
        QTest::newRow("reserved characters") << "A&B=C+D/E?#%" << "comune=A%26B%3DC%2BD%2FE%3F%23%25" << false;
        QTest::newRow("unreserved kept") << "a-b.c_d~e" << "comune=a-b.c_d~e" << false;
    }
    void percentEncoding()
    {
        QFETCH(QString, comune);
        QFETCH(QString, query);
        QFETCH(bool, known);
        // Records path and query of every request the service answers, so the encoding is checked
        // as it was received and not as IO built it.
        QSignalSpy served(m_service.get(), &service::ClimateService::requestServed);
        IO::ottieniDatiComune(comune);
        QVERIFY(allHandled());
        QCOMPARE(served.size(), 1);
        QCOMPARE(served[0][0].toString(), QString("/TOLVOnline/daticomune.php"));
        QCOMPARE(served[0][1].toString(), query);
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        if (known) {
            // The name comes back in the reply unescaped, so for a known municipality the whole
            // round trip is checked, not just the query text.
            QCOMPARE(c->comune, comune);
            QVERIFY(c->zona() != "-");
        } else {
            QCOMPARE(c->zona(), QString("-"));   // an empty array: a fresh empty record
        }
    }

    void unknownMunicipalityLeavesFreshRecord()
    {
        // Loads a filled record first. With the empty record from init, the checks below could not
        // tell a replaced record from one that was left alone.
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        auto filled = Dati::progettoInCorso()->datiGeoClimatici();
        QCOMPARE(filled->zona(), QString("D"));
        IO::ottieniDatiComune("NESSUNO");
        QVERIFY(allHandled());
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QVERIFY(c != filled);
        QCOMPARE(c->zona(), QString("-"));
        // In a fresh record the figures are NaN and the monthly lists are null pointers, not empty
        // lists, so code that reads them has to test for null.
        QVERIFY(!c->TemperatureMedie && std::isnan(c->gradi()));
    }

    // Replies the real service never sends.
    void rejectedClimateReplies_data()
    {
        // Each body is valid JSON, so what fails is the check of its content. The rows built with
        // ciampinoWith differ from an acceptable reply by one key.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("object, not array") << QByteArray("{\"zona\":\"D\"}");
        QTest::newRow("first element not object") << QByteArray("[[1]]");
        QTest::newRow("missing tempmedia") << ciampinoWith([](QJsonObject& o) { o.remove("tempmedia"); });
        QTest::newRow("missing pressmedia") << ciampinoWith([](QJsonObject& o) { o.remove("pressmedia"); });
        QTest::newRow("null tempmedia") << ciampinoWith([](QJsonObject& o) { o["tempmedia"] = QJsonValue::Null; });
        // A key that cannot be set on the record rejects the whole reply; it is not skipped. This
        // row and the next four cover a name the record lacks, a constant, an operation, a private
        // field and a list given as text.
        QTest::newRow("undeclared key") << ciampinoWith([](QJsonObject& o) { o["quota"] = 3; });
        QTest::newRow("constant") << ciampinoWith([](QJsonObject& o) { o["NATURALE"] = "x"; });
        QTest::newRow("operation") << ciampinoWith([](QJsonObject& o) { o["inizializza"] = 1; });
        QTest::newRow("private field") << ciampinoWith([](QJsonObject& o) { o["_tempmedia"] = "1"; });
        QTest::newRow("list from text") << ciampinoWith([](QJsonObject& o) { o["Tint"] = "1,2"; });
    }
    // Checks that a rejected reply leaves no partly filled record. Most bodies still hold a valid
    // zona and gradi, yet none of their values may show up afterwards.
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
        // isNull is stricter than isEmpty: it holds for a string that was never assigned and fails
        // for one set to empty text.
        QVERIFY(c->comune.isNull());
        QVERIFY(!c->TemperatureMedie && !c->Tint && !c->URe);
    }

    // The request names no province, so the first record is taken. The second differs in zona and
    // holds a key that would cause a rejection, so both choosing it and checking it would show.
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
        // Texts in numeric fields are converted, not rejected: "1582" becomes 1582, empty text
        // becomes 0 and text that is no number becomes NaN. The last check shows that the rest of
        // the record is still applied.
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
        // All these bodies parse as JSON, which makes them successful replies with nothing in
        // them. A lone object is not taken as a list of one.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("object") << QByteArray("{\"comune\":\"ROMA\"}");
        QTest::newRow("number") << QByteArray("3");
        // The body is two quote characters, that is, the JSON empty string. A body of no bytes
        // would not be JSON at all.
        QTest::newRow("empty string") << QByteArray("\"\"");
    }
    void listRepliesWithoutArray()
    {
        QFETCH(QByteArray, body);
        // Fills both lists from the real service, so that their becoming empty later is a visible
        // change.
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QVERIFY(Dati::elencoComuni()->length() > 0);
        // Created after the first loads so that their count is not captured. The single "0"
        // expected at the end belongs to the municipality list; the province list writes no trace
        // line.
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

    // Not JSON, an error status, a connection closed before the reply: the province list stays
    // as it was, the municipality list and the municipality's figures are gone.
    void failedTransfersEmptyTheMunicipalityList_data()
    {
        // The bodies of the two error statuses are valid empty arrays, so in those rows the status
        // alone makes the transfer fail.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>Fatal error</html>") << false;
        QTest::newRow("truncated JSON") << 200 << QByteArray("[{\"comune\":\"RO") << false;
        QTest::newRow("HTTP 500") << 500 << QByteArray("[]") << false;
        QTest::newRow("HTTP 404") << 404 << QByteArray("[]") << false;
        QTest::newRow("connection closed") << 200 << QByteArray() << true;
    }
    void failedTransfersEmptyTheMunicipalityList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        // The three pointers keep the old objects alive and serve as the reference for what must
        // stay, the province list, and what must be replaced, the municipality list and the
        // record.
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
        // Compares pointers: the very same list object must still be in place, not an equal copy.
        QCOMPARE(Dati::elencoProvince(), provinces);
        // No municipality stands under a province whose list did not come.
        QVERIFY(Dati::elencoComuni() != comuni);
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QCOMPARE(IO::targaElencoComuni(), QString());
        QVERIFY(IO::fallita(IO::Richiesta::ElencoComuni));
        // The old record keeps its figures. The project is given another record and the old one is
        // not cleared, so whoever still holds it sees no change.
        QCOMPARE(record->zona(), QString("D"));
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QVERIFY(c != record);
        QCOMPARE(c->zona(), QString("-"));
        QVERIFY(std::isnan(c->gradi()) && !c->TemperatureMedie);
        // A failed list writes no count, unlike a list that arrived empty, which traces "0".
        QVERIFY(trace.lines().isEmpty());
        QVERIFY(!Dati::avvisoServizio().isEmpty());
    }

    // Names repeat across provinces: of a reply with several records, the chosen province's,
    // else the first.
    void recordOfTheChosenProvince_data()
    {
        // target is the raw request line the server must receive, and applied is the province of
        // the record that must be used.
        QTest::addColumn<QString>("targa");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("applied");
        const QByteArray path = "/TOLVOnline/daticomune.php?comune=CALLIANO";
        QTest::newRow("the second") << "TN" << path + "&targa=TN" << "TN";
        QTest::newRow("the first") << "AT" << path + "&targa=AT" << "AT";
        // An empty province leaves the targa parameter out altogether; it is not sent with an
        // empty value.
        QTest::newRow("no province given") << "" << path << "AT";
        QTest::newRow("none says it") << "BZ" << path + "&targa=BZ" << "AT";
        // The blank is there for the encoding. No record carries "T N", so the choice falls back
        // to the first one.
        QTest::newRow("encoded") << "T N" << path + "&targa=T%20N" << "AT";
    }
    void recordOfTheChosenProvince()
    {
        QFETCH(QString, targa);
        QFETCH(QByteArray, target);
        QFETCH(QString, applied);
        // Both records come from a valid reply and differ in targa and gradi. Asti stands first in
        // the array, so the TN row can pass only if the province decides, and gradi shows that the
        // figures come from the same record as the targa.
        QJsonObject asti = m_ciampino;
        asti["comune"] = "CALLIANO";
        asti["targa"] = "AT";
        asti["zona"] = "E";
        asti["gradi"] = 2699;
        QJsonObject trento = asti;
        trento["targa"] = "TN";
        trento["gradi"] = 2686;
        auto server = stub({200, QJsonDocument(QJsonArray{asti, trento}).toJson(), false, 0});
        IO::ottieniDatiComune("CALLIANO", targa);
        QVERIFY(allHandled());
        // Comparing the whole list checks the exact address and also that a single request was
        // sent.
        QCOMPARE(server->targets(), QList<QByteArray>{target});
        auto c = Dati::progettoInCorso()->datiGeoClimatici();
        QCOMPARE(c->targa, applied);
        QCOMPARE(c->gradi(), applied == "TN" ? 2686.0 : 2699.0);
        QCOMPARE(c->Tint->length(), 12);
    }

    // The real service, with CALLIANO in Asti and in Trento: the municipality list's own
    // province picks the record.
    void repeatedNameWithTheRealService()
    {
        QString error;
        service::ClimateService servizio(testsupport::datiConNomiRipetuti(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(servizio.listen() != 0);
        IO::setServiceHost(QStringLiteral("127.0.0.1:%1").arg(servizio.port()));
        QSignalSpy served(&servizio, &service::ClimateService::requestServed);
        // Two rounds with the same name and different provinces. Whichever record the service puts
        // first, always taking that one would fail in one of the rounds.
        for (const QString targa : {"TN", "AT"}) {
            IO::ottieniElencoComuni(targa);
            QVERIFY(allHandled());
            QCOMPARE(IO::targaElencoComuni(), targa);
            QVERIFY(names(Dati::elencoComuni(), "comune").contains("CALLIANO"));
            // The province is the one IO keeps for the loaded list, so it matches the names on
            // offer. It is available only after the list has arrived, hence the wait before it.
            IO::ottieniDatiComune("CALLIANO", IO::targaElencoComuni());
            QVERIFY(allHandled());
            QCOMPARE(served.last()[1].toString(), "comune=CALLIANO&targa=" + targa);
            auto c = Dati::progettoInCorso()->datiGeoClimatici();
            QCOMPARE(c->targa, targa);
            QCOMPARE(c->gradi(), targa == "TN" ? 2686.0 : 2699.0);
            QCOMPARE(c->altitudinecomune(), targa == "TN" ? 187.0 : 258.0);
        }
        // A list that did not arrive leaves no list, and no province it belongs to.
        useService();
        auto server = stub({500, "[]", false, 0});
        IO::ottieniElencoComuni("TN");
        QVERIFY(allHandled());
        QCOMPARE(IO::targaElencoComuni(), QString());
        QCOMPARE(Dati::elencoComuni()->length(), 0);
    }

    // "No such municipality": a fresh record, and the reply of the earlier choice is dropped.
    void noMunicipalityDropsTheReplyInFlight()
    {
        // The delay of 200 ms keeps the reply outstanding while nessunDatoComune is called right
        // after the request.
        StubHttpServer server([&](const QByteArray&) {
            return StubHttpServer::Reply{200, ciampinoWith([](QJsonObject&) {}), false, 200};
        });
        server.listen();
        IO::setServiceHost(server.host());
        IO::ottieniDatiComune("CIAMPINO");
        IO::nessunDatoComune();
        QVERIFY(allHandled());
        // Shows that the request did reach the server, so the empty record below means that its
        // reply was dropped.
        QCOMPARE(server.targets().size(), 1);
        QCOMPARE(Dati::progettoInCorso()->datiGeoClimatici()->zona(), QString("-"));
        // Dropping a reply on purpose is not a failure and leaves no notice.
        QCOMPARE(Dati::avvisoServizio(), QString());
    }

    // A failed request is told in one line, which the next request that succeeds takes away.
    void failureNotices_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("notice");
        // Four texts from two questions: was the service unreachable or its reply invalid, and
        // will IO ask again by itself. No reply, 503 and 408 count as unreachable; 500, 404 and
        // unreadable content count as invalid.
        const QString downRetry = "Servizio dati climatici non raggiungibile: nuovo tentativo in corso";
        const QString badRetry = "Servizio dati climatici: risposta non valida, nuovo tentativo in corso";
        const QString down = "Servizio dati climatici non raggiungibile: ripetere la scelta";
        const QString bad = "Servizio dati climatici: risposta non valida";
        // Start-up requests are repeated after either kind of failure. A province list requested
        // directly is not repeated at all, while municipality and climate requests are repeated
        // only when the service was unreachable.
        QTest::newRow("start-up, no reply") << "start-up" << 200 << QByteArray() << true << downRetry;
        QTest::newRow("start-up, HTTP 503") << "start-up" << 503 << QByteArray("[]") << false << downRetry;
        QTest::newRow("start-up, HTTP 500") << "start-up" << 500 << QByteArray("[]") << false << badRetry;
        QTest::newRow("start-up, not JSON") << "start-up" << 200 << QByteArray("<html>") << false << badRetry;
        QTest::newRow("provinces, no reply") << "provinces" << 200 << QByteArray() << true << down;
        QTest::newRow("provinces, not JSON") << "provinces" << 200 << QByteArray("<html>") << false << bad;
        QTest::newRow("municipalities, no reply") << "municipalities" << 200 << QByteArray() << true << downRetry;
        QTest::newRow("municipalities, HTTP 503") << "municipalities" << 503 << QByteArray("[]") << false << downRetry;
        QTest::newRow("municipalities, not JSON") << "municipalities" << 200 << QByteArray("[{") << false << bad;
        QTest::newRow("climate, no reply") << "climate" << 200 << QByteArray() << true << downRetry;
        QTest::newRow("climate, HTTP 408") << "climate" << 408 << QByteArray() << false << downRetry;
        QTest::newRow("climate, HTTP 404") << "climate" << 404 << QByteArray("[]") << false << bad;
        QTest::newRow("climate, not JSON") << "climate" << 200 << QByteArray("Fatal") << false << bad;
        // For climate data an empty array means that no record was found and is told as an invalid
        // reply, whereas for the lists the same body is a success.
        QTest::newRow("climate, no record") << "climate" << 200 << QByteArray("[]") << false << bad;
    }
    void failureNotices()
    {
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(QString, notice);
        auto server = stub({status, body, close, 0});
        if (request == "start-up")
            IO::caricaDati();
        else if (request == "provinces")
            IO::ottieniElencoProvince();
        else if (request == "municipalities")
            IO::ottieniElencoComuni("RM");
        else
            IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        QCOMPARE(Dati::avvisoServizio(), notice);
        // Stops pending retries before the working service is back. Otherwise a retry might
        // succeed first and clear the notice, and the request below would prove nothing.
        IO::interrompiNuoviTentativi();
        useService();
        // One kind of request is enough for all rows: the notice is shared, so a municipality list
        // that arrives also clears the message of a failed climate or province request.
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QCOMPARE(Dati::avvisoServizio(), QString());
    }

    // The service is down at start and comes up later, on the same port: the province list
    // arrives without a new start, and is not asked for again once it has.
    void provinceListAskedAgainUntilItArrives()
    {
        quint16 port = 0;
        {
            // Listens just long enough to obtain a port. The service is destroyed at the end of
            // the block, so the address below has nothing behind it until a service listens there
            // again.
            service::ClimateService earlier(service::ClimateData::sample());
            port = earlier.listen();
        }
        QVERIFY(port != 0);
        IO::setServiceHost(QStringLiteral("127.0.0.1:%1").arg(port));
        // A short first wait lets several attempts fail before the service comes up. init does not
        // reset it, so the test sets it back at the end.
        IO::setPrimaAttesa(20);
        const auto before = Dati::elencoProvince();
        IO::caricaDati();
        QTRY_COMPARE(Dati::avvisoServizio(), QString("Servizio dati climatici non raggiungibile: nuovo tentativo in corso"));
        QTest::qWait(100);
        // Failed attempts leave the list object in place, so the change awaited below can come
        // only from a reply that arrived.
        QCOMPARE(Dati::elencoProvince(), before);

        service::ClimateService servizio(service::ClimateData::sample());
        QCOMPARE(servizio.listen(port), port);
        // The waits are capped at 10 s; a margin over that for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(Dati::elencoProvince() != before, 15000);
        QCOMPARE(names(Dati::elencoProvince(), "provincia"), QStringList{"Roma"});
        QCOMPARE(Dati::avvisoServizio(), QString());
        // The attempts made while the port was closed never reached this service, so the one
        // successful request is all it counts. The quiet period after it shows that asking has
        // stopped.
        const int requests = servizio.requestCount();
        QCOMPARE(requests, 1);
        QTest::qWait(200);
        QCOMPARE(servizio.requestCount(), requests);
        IO::setPrimaAttesa(1000);
    }

    // The waits double from the first: attempt k comes no sooner than 20 (2^k - 1) ms after
    // the first, so in any span only a handful of attempts fit.
    void askingAgainBacksOff()
    {
        // A 503 is a complete reply, so Qt has no reason to resend the request by itself and each
        // recorded target is one attempt by IO.
        auto server = stub({503, "[]", false, 0});
        IO::setPrimaAttesa(20);
        QElapsedTimer clock;
        clock.start();
        IO::caricaDati();
        // By the formula above, counting attempts from zero, the earliest times are 0, 20, 60, 140
        // and 300 ms, so five attempts need at least 300 ms.
        QTRY_VERIFY(server->targets().size() >= 5);
        QTest::qWait(300);
        const qint64 elapsed = clock.elapsed();
        IO::interrompiNuoviTentativi();
        int allowed = 0;
        // Counts the attempts whose earliest time lies within the measured span. For 650 ms the
        // times 0, 20, 60, 140, 300 and 620 fit and 1260 does not, so 6 are allowed. It is an
        // upper bound, so a slow machine with fewer attempts still passes.
        while (20 * ((qint64(1) << allowed) - 1) <= elapsed)
            ++allowed;
        QVERIFY2(server->targets().size() <= allowed,
                 qPrintable(QStringLiteral("%1 attempts in %2 ms").arg(server->targets().size()).arg(elapsed)));
        IO::setPrimaAttesa(1000);
        // Stopped: no attempt after the last.
        QVERIFY(allHandled());
        const qsizetype attempts = server->targets().size();
        QTest::qWait(150);
        QCOMPARE(server->targets().size(), attempts);
    }

    // Every kind of request the service cannot serve now is asked for again by itself, the
    // first time after at most ten seconds however long the first wait is set. A busy reply
    // rather than a dropped connection: Qt may fail the other requests to a host whose
    // connection broke before the server reads them, and those attempts would go unseen.
    void askedAgainWithinTenSeconds()
    {
        auto server = stub({503, QByteArray(), false, 0});
        // Set far above the limit on waits, so that a second attempt within the 15 s allowed below
        // shows that the limit also applies to the first wait.
        IO::setPrimaAttesa(60000);
        QElapsedTimer clock;
        clock.start();
        IO::caricaDati();
        IO::ottieniElencoComuni("RM");
        IO::ottieniDatiComune("CIAMPINO");
        // Counts the requests for one script, since all three kinds go to the same stub and the
        // total would not show which of them was repeated.
        auto volte = [&](const char* script) {
            qsizetype n = 0;
            for (const QByteArray& t : server->targets())
                n += t.contains(script) ? 1 : 0;
            return n;
        };
        QVERIFY(allHandled());
        QCOMPARE(Dati::avvisoServizio(), QString("Servizio dati climatici non raggiungibile: nuovo tentativo in corso"));
        // The counts after the first round. Each of the three must grow beyond its own value, so
        // one kind that repeats often cannot stand in for another that does not.
        const qsizetype primi[] = {volte("elencoprovince"), volte("elencocomuni"), volte("daticomune")};
        QTRY_VERIFY_WITH_TIMEOUT(volte("elencoprovince") > primi[0] && volte("elencocomuni") > primi[1] &&
                                     volte("daticomune") > primi[2],
                                 15000);
        // The lower bound: the last of the three repeats must not come much before the limit of
        // ten seconds. One second is left as a margin.
        QVERIFY2(clock.elapsed() >= 9000, qPrintable(QString::number(clock.elapsed())));
        IO::interrompiNuoviTentativi();
        IO::setPrimaAttesa(1000);
    }

    // Attempts still due stop once nothing waits for them: a later request of the same kind,
    // a province chosen (the climate data of its municipality go), a new project.
    void askingAgainStops_data()
    {
        // then names the action that makes the pending retry pointless; "request" stands for a
        // later request of the same kind.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("then");
        QTest::newRow("municipalities, another province") << "municipalities" << "request";
        QTest::newRow("municipalities, new project") << "municipalities" << "new project";
        QTest::newRow("climate, another municipality") << "climate" << "request";
        QTest::newRow("climate, province chosen") << "climate" << "no municipality";
        QTest::newRow("climate, new project") << "climate" << "new project";
    }
    void askingAgainStops()
    {
        QFETCH(QString, request);
        QFETCH(QString, then);
        auto down = stub({200, QByteArray(), true, 0});
        // Long enough for the steps below to run before a retry is due, short enough for the final
        // wait of 400 ms to cover several times this wait.
        IO::setPrimaAttesa(100);
        if (request == "municipalities")
            IO::ottieniElencoComuni("RM");
        else
            IO::ottieniDatiComune("CIAMPINO");
        QVERIFY(allHandled());
        QTRY_VERIFY(!Dati::avvisoServizio().isEmpty());
        useService();
        if (then == "new project") {
            // The project is replaced first and nuovoProgetto called afterwards; the second call
            // is what discards the pending municipality and climate requests.
            Dati::setProgettoInCorso(Type_PROGETTO::make());
            IO::nuovoProgetto();
        } else if (then == "no municipality") {
            IO::nessunDatoComune();
        } else if (request == "municipalities") {
            // An unknown province is answered with an empty list, which is a success and so ends
            // the earlier failure.
            IO::ottieniElencoComuni("XX");
        } else {
            IO::ottieniDatiComune("ROMA");
        }
        QVERIFY(allHandled());
        // An attempt made now goes to the service that is up, which would answer it.
        const qsizetype attempts = down->targets().size();
        // Read after the replacing request has been answered, so that request is already in the
        // count and any further increase would be a retry that should have been dropped.
        const int served = m_service->requestCount();
        QTest::qWait(400);
        QVERIFY(allHandled());
        QCOMPARE(down->targets().size(), attempts);
        QCOMPARE(m_service->requestCount(), served);
        // In the rows for a new project and for no municipality nothing was requested that could
        // succeed, so there the action itself has to clear the notice and the failure mark.
        QCOMPARE(Dati::avvisoServizio(), QString());
        QVERIFY(!IO::fallita(request == "municipalities" ? IO::Richiesta::ElencoComuni : IO::Richiesta::DatiComune));
        IO::setPrimaAttesa(1000);
    }

    // A new project starts with no municipality list, and a list still on its way for the
    // previous project's province does not fill it.
    void newProjectHasNoMunicipalities()
    {
        IO::ottieniElencoComuni("RM");
        QVERIFY(allHandled());
        QVERIFY(Dati::elencoComuni()->length() > 0);
        // A second request for the same province, left unanswered on purpose so that its reply is
        // still on the way when the project changes.
        IO::ottieniElencoComuni("RM");
        Dati::setProgettoInCorso(Type_PROGETTO::make());
        IO::nuovoProgetto();
        // Checked twice: here the list is emptied by the call itself, and after the wait below the
        // late reply must not have filled it again.
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QVERIFY(allHandled());
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QCOMPARE(IO::targaElencoComuni(), QString());
    }

    // Without a current project there is no record to replace or fill. The request must still run
    // to its end, and the reply must not bring a project into being.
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
        // Builds a handler that answers both kinds of list with one entry of the given name. The
        // name is copied into the handler, which runs long after this call has returned.
        auto reply = [](const QByteArray& name, int delay) {
            return [name, delay](const QByteArray& target) {
                const QByteArray body = target.contains("elencoprovince")
                                            ? "[{\"provincia\":\"" + name + "\",\"targa\":\"XX\"}]"
                                            : "[{\"comune\":\"" + name + "\"}]";
                return StubHttpServer::Reply{200, body, false, delay};
            };
        };
        // With 300 ms against none, the reply to the earlier request comes last. If replies were
        // simply applied as they arrive, VECCHIO would overwrite NUOVO.
        StubHttpServer slow(reply("VECCHIO", 300));
        StubHttpServer fast(reply("NUOVO", 0));
        slow.listen();
        fast.listen();
        TraceCapture trace;
        IO::setServiceHost(slow.host());
        IO::ottieniElencoComuni("AA");
        // Changing the host affects only requests made afterwards; the one already sent stays with
        // the slow stub.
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
        // Two in all, one municipality and one province request. It confirms that the earlier
        // requests really went out and were not merely replaced before sending.
        QCOMPARE(slow.targets().size(), 2);
        QCOMPARE(names(Dati::elencoProvince(), "provincia"), QStringList{"NUOVO"});
    }

    void supersededClimateReply()
    {
        // The stubs ignore the municipality asked for, so zona alone tells whose reply was
        // applied: B from the later request, F from the earlier one that answers last.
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
        // The delay leaves time to change the project between request and reply.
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
        // Only the project is replaced here, without nuovoProgetto, so the reply has to be dropped
        // because the project it was requested for is no longer the current one.
        Dati::setProgettoInCorso(current);
        QVERIFY(allHandled());
        QCOMPARE(server.targets().size(), 1);
        // Same pointer as before: the current project's record was neither filled nor exchanged.
        QCOMPARE(current->datiGeoClimatici(), currentRecord);
        // The earlier project lost its figures with the request and got none from the reply.
        QVERIFY(earlier->datiGeoClimatici() != earlierRecord);
        QCOMPARE(earlier->datiGeoClimatici()->zona(), QString("-"));
        QCOMPARE(currentRecord->zona(), QString("-"));
    }

    void loadersEndWithTheirReplies()
    {
        IO::ottieniElencoComuni("RM");
        // The request is counted as soon as the call returns, before the event loop runs.
        // allHandled depends on this, since it would otherwise return at once with nothing done.
        QCOMPARE(URLLoader::inFlight(), 1);
        QVERIFY(allHandled());
        QTest::qWait(10);   // the replies are deleted on the next turn
        // Checked again after the deletion, which must not change the count a second time.
        QCOMPARE(URLLoader::inFlight(), 0);
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop for network and timers
// without needing a display. The moc file is included below because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestIO)
#include "tst_io.moc"
