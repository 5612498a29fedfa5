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

// Every province of the service, loaded once for all the starts of a test.
service::ClimateData italia()
{
    static const service::ClimateData dati = service::ClimateData::italy();
    return dati;
}

// Torino and PINEROLO chosen, once the province list is there: zone E, 2815 degree-days, the
// tabs open.
bool aPinerolo(ImpostazioniProgetto* v, views::AreaDiLavoro* area)
{
    return v && QTest::qWaitFor([v] { return v->ProgettoProvincia()->length() > 100; }, 10000) &&
           scegli(v->ProgettoProvincia(), QStringLiteral("Torino (TO)")) &&
           QTest::qWaitFor([v] { return etichette(v->ProgettoComune()).contains(QStringLiteral("PINEROLO")); },
                           10000) &&
           scegli(v->ProgettoComune(), QStringLiteral("PINEROLO")) &&
           QTest::qWaitFor([v] { return v->ImpostazioniProgetto_Label7->text() == QLatin1String("Gradi giorno: 2815"); },
                           10000) &&
           v->ImpostazioniProgetto_Label6->text() == QLatin1String("Zona climatica: E") &&
           QTest::qWaitFor([area] { return schedeAbilitate(area) == aperte; }, 10000);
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
    void cambioDiProvincia();
    void servizioFermoAllaScelta_data();
    void servizioFermoAllaScelta();
    void nuovoProgettoSenzaComuni();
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
    QTRY_COMPARE(avviso(v), nuovoTentativo);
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
    // A window in which the form column only just fits.
    App a(QSize(1024, 700));
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(v);
    QTRY_COMPARE(avviso(v), nuovoTentativo);
    QCOMPARE(v->ProgettoProvincia()->length(), 0);
    QCOMPARE(schedeAbilitate(area), bloccate);
    // The line takes its place in the form column, under the municipality chooser, only
    // while it is shown; the picture beside the column stays inside the margins.
    QVERIFY(v->avvisoServizio()->includeInLayout());
    settle();
    auto riquadro = [v](QWidget* w) { return QRect(w->mapTo(v, QPoint()), w->size()); };
    const QRect immagine = riquadro(v->immagineZone());
    QCOMPARE(immagine.top(), 20);
    QCOMPARE(immagine.bottom() + 1, v->height() - 20);
    const QRect linea = riquadro(v->avvisoServizio());
    QVERIFY(linea.top() > riquadro(v->ProgettoComune()).bottom());
    QVERIFY(linea.bottom() < riquadro(v->ImpostazioniProgetto_Group1).top());
    QCOMPARE(linea.left(), riquadro(v->ProgettoComune()).left());

    QVERIFY(servizio.avvia());
    // The next attempt may be up to 10 s away when building the view took long; a margin over that.
    QTRY_COMPARE_WITH_TIMEOUT(v->ProgettoProvincia()->length(), 1, 15000);
    QCOMPARE(avviso(v), QString());
    QVERIFY(!v->avvisoServizio()->includeInLayout());
    settle();
    QCOMPARE(riquadro(v->immagineZone()), immagine);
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

// Another province: the previous municipality's figures go at once and the tabs lock, and the
// chooser offers the new province's municipalities only.
void TestServizio::cambioDiProvincia()
{
    Servizio servizio(italia);
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(aPinerolo(v, area));

    QVERIFY(scegli(v->ProgettoProvincia(), QStringLiteral("Palermo (PA)")));
    QVERIFY(!riepilogoVisibile(v));
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: -"));
    QCOMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->zona(), QStringLiteral("-"));
    QTRY_COMPARE(schedeAbilitate(area), bloccate);
    QTRY_VERIFY(etichette(v->ProgettoComune()).contains(QStringLiteral("PALERMO")));
    QVERIFY(!etichette(v->ProgettoComune()).contains(QStringLiteral("PINEROLO")));
    QCOMPARE(v->ProgettoComune()->selectedIndex(), -1);
    QCOMPARE(v->ProgettoComune()->textInput()->text(), QString());
    QCOMPARE(avviso(v), QString());

    QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("PALERMO")));
    QTRY_COMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: B"));
    QCOMPARE(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 751"));
    QTRY_COMPARE(schedeAbilitate(area), aperte);
}

// The service goes down with PINEROLO's figures on screen, and the designer chooses another
// province or another municipality: no figure and no list of the earlier choice stays, the
// line says the request is being made again, the tabs lock. Once the service is back, the
// request comes through by itself, or at once when the same item is chosen again.
void TestServizio::servizioFermoAllaScelta_data()
{
    QTest::addColumn<bool>("provincia");
    QTest::addColumn<bool>("sceltaRipetuta");
    QTest::newRow("province, asked again by itself") << true << false;
    QTest::newRow("province, chosen again") << true << true;
    QTest::newRow("municipality, asked again by itself") << false << false;
    QTest::newRow("municipality, chosen again") << false << true;
}

void TestServizio::servizioFermoAllaScelta()
{
    QFETCH(bool, provincia);
    QFETCH(bool, sceltaRipetuta);
    Servizio servizio(italia);
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(aPinerolo(v, area));

    servizio.ferma();
    ComboBox* scelta = provincia ? v->ProgettoProvincia() : v->ProgettoComune();
    const QString voce = provincia ? QStringLiteral("Palermo (PA)") : QStringLiteral("MONCALIERI");
    QVERIFY(scegli(scelta, voce));
    QTRY_COMPARE(avviso(v), nuovoTentativo);
    QVERIFY(!riepilogoVisibile(v));
    QCOMPARE(schedeAbilitate(area), bloccate);
    QCOMPARE(scelta->textInput()->text(), voce);
    if (provincia) {
        // Torino's municipalities do not stand under Palermo.
        QCOMPARE(dati::Dati::elencoComuni()->length(), 0);
        QCOMPARE(v->ProgettoComune()->length(), 0);
        QCOMPARE(v->ProgettoComune()->textInput()->text(), QString());
    }

    if (sceltaRipetuta) {
        // Nothing more by itself: only the designer's choice can bring the data.
        dati::IO::interrompiNuoviTentativi();
        QVERIFY(servizio.avvia());
        QTest::qWait(200);
        QCOMPARE(servizio.richieste(), 0);
        QVERIFY(scegli(scelta, voce));
    } else {
        QTest::qWait(200);
        QVERIFY(servizio.avvia());
    }
    if (provincia) {
        QTRY_VERIFY_WITH_TIMEOUT(etichette(v->ProgettoComune()).contains(QStringLiteral("PALERMO")), 12000);
        QCOMPARE(avviso(v), QString());
        QVERIFY(!riepilogoVisibile(v));
        QCOMPARE(schedeAbilitate(area), bloccate);
        QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("PALERMO")));
        QTRY_COMPARE(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 751"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 2553"), 12000);
        QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: E"));
        QCOMPARE(avviso(v), QString());
    }
    QVERIFY(riepilogoVisibile(v));
    QTRY_COMPARE(schedeAbilitate(area), aperte);
    // One request for each item: the list and PALERMO, or MONCALIERI.
    QCOMPARE(servizio.richieste(), provincia ? 2 : 1);
}

// A second new project offers no municipality until its province is chosen.
void TestServizio::nuovoProgettoSenzaComuni()
{
    Servizio servizio;
    App a;
    views::AreaDiLavoro* area = nullptr;
    ImpostazioniProgetto* v = impostazioni(a, area);
    QVERIFY(conTivoli(v, area));
    click(area->pulsanteAltroProgetto());
    area = nuovoProgetto(a);
    QVERIFY(area);
    v = vistaAttiva<ImpostazioniProgetto>(area);
    QVERIFY(v);
    QCOMPARE(v->ProgettoProvincia()->selectedIndex(), -1);
    QCOMPARE(v->ProgettoComune()->length(), 0);
    QCOMPARE(dati::Dati::elencoComuni()->length(), 0);
    QVERIFY(luogo(v, QStringLiteral("FRASCATI")));
}

QTEST_MAIN(TestServizio)
#include "tst_servizio.moc"
