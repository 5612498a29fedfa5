// When the climate-data service fails, end to end in the app with a real service that the
// test stops and starts again on the same port: no figure stays under a municipality it
// does not belong to, the tabs lock, the settings view says what went wrong in one line, and
// a service that comes up later is used without a restart. And a municipality name that two
// provinces share gives the chosen province's figures.
#include "WorkareaFixture.h"

#include "dati/IO.h"
#include "support/NomiRipetuti.h"
#include "support/StubHttpServer.h"

#include "platform/components/controls/Label.h"

using namespace platform;
using namespace workarea;
using apptest::App;
using views::ImpostazioniProgetto;

namespace {

const QString nonRaggiungibile = QStringLiteral("Servizio dati climatici non raggiungibile: ripetere la scelta");
const QString nuovoTentativo = QStringLiteral("Servizio dati climatici non raggiungibile: nuovo tentativo in corso");
const QString nonValida = QStringLiteral("Servizio dati climatici: risposta non valida");
const QList<bool> bloccate{true, false, false, false};
const QList<bool> aperte{true, true, true, true};

// The real service, stopped and started again on the port its first start got.
class Servizio {
public:
    explicit Servizio(std::function<service::ClimateData()> dati = [] { return service::ClimateData::sample(); })
        : m_dati(std::move(dati))
    {
        avvia();
        dati::IO::setServiceHost(host());
    }
    bool avvia()
    {
        m_servizio = std::make_unique<service::ClimateService>(m_dati());
        const quint16 port = m_servizio->listen(m_port);
        if (m_port == 0)
            m_port = port;
        return port != 0 && port == m_port;
    }
    void ferma() { m_servizio.reset(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int richieste() const { return m_servizio ? m_servizio->requestCount() : 0; }

private:
    std::function<service::ClimateData()> m_dati;
    std::unique_ptr<service::ClimateService> m_servizio;
    quint16 m_port = 0;
};

QString avviso(ImpostazioniProgetto* v)
{
    Label* l = v->avvisoServizio();
    return l->isComponentVisible() ? l->text() : QString();
}

QStringList etichette(ComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->length(); ++i)
        out << c->itemToLabel(c->getItemAt(i));
    return out;
}

bool riepilogoVisibile(ImpostazioniProgetto* v)
{
    return v->ImpostazioniProgetto_Group1->isComponentVisible();
}

// Login, a new project with a name, and its settings view.
ImpostazioniProgetto* impostazioni(App& a, views::AreaDiLavoro*& area)
{
    area = nuovoProgetto(a);
    if (!area)
        return nullptr;
    auto* v = vistaAttiva<ImpostazioniProgetto>(area);
    if (v)
        digita(v->ProgettoNome(), QStringLiteral("Casa Rossi"));
    return v;
}

// Roma, then `comune`, as the user picks them; true once the figures show.
bool luogo(ImpostazioniProgetto* v, const QString& comune)
{
    if (!scegli(v->ProgettoProvincia(), QStringLiteral("Roma (RM)")))
        return false;
    if (!QTest::qWaitFor([v] { return v->ProgettoComune()->length() == 8; }, 10000))
        return false;
    if (!scegli(v->ProgettoComune(), comune))
        return false;
    return QTest::qWaitFor([v] { return v->ImpostazioniProgetto_Group1->isComponentVisible(); }, 10000);
}

// Roma and TIVOLI chosen, once the province list is there: TIVOLI's figures show and the
// tabs are open.
bool conTivoli(ImpostazioniProgetto* v, views::AreaDiLavoro* area)
{
    return v && QTest::qWaitFor([v] { return v->ProgettoProvincia()->length() == 1; }, 10000) &&
           luogo(v, QStringLiteral("TIVOLI")) &&
           QTest::qWaitFor([area] { return schedeAbilitate(area) == aperte; }, 10000);
}

} // namespace

class TestServizio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dati::Dati::setElencoProvince(ArrayList::make());
        dati::Dati::setElencoComuni(ArrayList::make());
        dati::Dati::setAvvisoServizio(QString());
        dati::IO::setPrimaAttesa(50);
    }
    void cleanup() { dati::IO::interrompiNuoviTentativi(); }

    void comuneDigitatoFuoriElenco();
    void servizioFermoAllaSceltaDelComune();
    void servizioFermoAllAvvioPoiAttivo();
    void rispostaNonValida_data();
    void rispostaNonValida();
    void comuneConNomeRipetuto();
};

void TestServizio::comuneDigitatoFuoriElenco()
{
    Servizio servizio;
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(conTivoli(v, area));

    QLineEdit* testo = v->ProgettoComune()->textInput();
    testo->setFocus();
    testo->selectAll();
    QTest::keyClicks(testo, QStringLiteral("Zzz"));
    QTest::keyClick(testo, Qt::Key_Return);
    settle();
    QCOMPARE(v->ProgettoComune()->selectedIndex(), -1);
    QCOMPARE(testo->text(), QStringLiteral("Zzz"));
    QVERIFY(!riepilogoVisibile(v));
    QCOMPARE(schedeAbilitate(area), bloccate);
    QCOMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->zona(), QStringLiteral("-"));
    // Not a failure of the service: nothing to tell.
    QCOMPARE(avviso(v), QString());
}

void TestServizio::servizioFermoAllaSceltaDelComune()
{
    Servizio servizio;
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(conTivoli(v, area));
    QCOMPARE(avviso(v), QString());

    servizio.ferma();
    QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("CIAMPINO")));
    // TIVOLI's figures go at once, not with the failure.
    QVERIFY(!riepilogoVisibile(v));
    QTRY_COMPARE(avviso(v), nonRaggiungibile);
    QCOMPARE(schedeAbilitate(area), bloccate);
    QCOMPARE(v->ProgettoComune()->textInput()->text(), QStringLiteral("CIAMPINO"));
    QCOMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->zona(), QStringLiteral("-"));

    // The service is back: the next choice shows its figures and the line goes.
    QVERIFY(servizio.avvia());
    QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("FRASCATI")));
    QTRY_VERIFY(riepilogoVisibile(v));
    QCOMPARE(avviso(v), QString());
    QTRY_COMPARE(schedeAbilitate(area), aperte);
    QCOMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->comune, QStringLiteral("FRASCATI"));
}

void TestServizio::servizioFermoAllAvvioPoiAttivo()
{
    Servizio servizio;
    servizio.ferma();
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(v);
    QTRY_COMPARE(avviso(v), nuovoTentativo);
    QCOMPARE(v->ProgettoProvincia()->length(), 0);
    QCOMPARE(schedeAbilitate(area), bloccate);
    // The line takes its place in the column only while it is shown.
    QVERIFY(v->avvisoServizio()->includeInLayout());

    QVERIFY(servizio.avvia());
    QTRY_COMPARE_WITH_TIMEOUT(v->ProgettoProvincia()->length(), 1, 10000);
    QCOMPARE(avviso(v), QString());
    QVERIFY(!v->avvisoServizio()->includeInLayout());
    QCOMPARE(servizio.richieste(), 1);
    QVERIFY(luogo(v, QStringLiteral("ROMA")));
    QTRY_COMPARE(schedeAbilitate(area), aperte);
}

void TestServizio::rispostaNonValida_data()
{
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("corpo");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>Fatal error</html>");
    QTest::newRow("no record") << 200 << QByteArray("[]");
    QTest::newRow("HTTP 500") << 500 << QByteArray("[]");
}

void TestServizio::rispostaNonValida()
{
    QFETCH(int, stato);
    QFETCH(QByteArray, corpo);
    Servizio servizio;
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(conTivoli(v, area));

    testsupport::StubHttpServer guasto([&](const QByteArray&) {
        return testsupport::StubHttpServer::Reply{stato, corpo, false, 0};
    });
    guasto.listen();
    dati::IO::setServiceHost(guasto.host());
    QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("CIAMPINO")));
    QTRY_COMPARE(avviso(v), nonValida);
    QCOMPARE(guasto.targets().size(), 1);
    QVERIFY(!riepilogoVisibile(v));
    QCOMPARE(schedeAbilitate(area), bloccate);
    QCOMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->zona(), QStringLiteral("-"));
    dati::IO::setServiceHost(servizio.host());
}

void TestServizio::comuneConNomeRipetuto()
{
    Servizio servizio([] { return testsupport::datiConNomiRipetuti(); });
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(v);
    QTRY_COMPARE(v->ProgettoProvincia()->length(), 2);
    for (const auto& [provincia, gradi, altitudine] :
         {std::tuple{"Trento (TN)", "Gradi giorno: 2686", "Altitudine comune: 187"},
          std::tuple{"Asti (AT)", "Gradi giorno: 2699", "Altitudine comune: 258"}}) {
        QVERIFY(scegli(v->ProgettoProvincia(), QString::fromLatin1(provincia)));
        const QString capoluogo = QString::fromLatin1(provincia).startsWith(u'T') ? QStringLiteral("TRENTO")
                                                                                  : QStringLiteral("ASTI");
        QTRY_VERIFY(etichette(v->ProgettoComune()).contains(capoluogo));
        QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("CALLIANO")));
        QTRY_COMPARE(v->ImpostazioniProgetto_Label7->text(), QString::fromLatin1(gradi));
        QCOMPARE(v->ImpostazioniProgetto_Label11->text(), QString::fromLatin1(altitudine));
        QVERIFY(riepilogoVisibile(v));
        QTRY_COMPARE(schedeAbilitate(area), aperte);
    }
}

QTEST_MAIN(TestServizio)
#include "tst_servizio.moc"
