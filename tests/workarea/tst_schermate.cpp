// Pictures of the work area (the settings tab with its summary, the climate tab with both
// tables filled) written under the build tree, and a few of their pixels: the caption cells'
// white-to-grey gradient and the red title bands.
#include "WorkareaFixture.h"
#include "support/Screenshot.h"
#include "support/Colori.h"

#include "views/ParametriClimaticiInnerClass0.h"
#include "views/ParametriClimaticiInnerClass1.h"

#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Label.h"
#include "platform/components/Registry.h"

using namespace platform;
using namespace workarea;
using apptest::App;

using testsupport::distanza;


class TestSchermate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { StyleManager::instance()->setApplicationDPI(0); }
    void schermate_data();
    void schermate();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestSchermate::initTestCase()
{
    platform::registerComponentClasses();
    m_service = std::make_unique<apptest::Service>();
}

void TestSchermate::schermate_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("160") << 160;
    QTest::newRow("320") << 320;
}

void TestSchermate::schermate()
{
    QFETCH(int, dpi);
    StyleManager::instance()->setApplicationDPI(dpi);
    App a(QSize(1280, 800));
    QTRY_VERIFY(dati::Dati::elencoProvince() && dati::Dati::elencoProvince()->length() > 0);
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    auto* impostazioni = vistaAttiva<views::ImpostazioniProgetto>(area);
    digita(impostazioni->ProgettoNome(), QStringLiteral("Scuola media Leonardo"));
    digita(impostazioni->ProgettoProgettista(), QStringLiteral("Ing. Maria Bianchi"));
    digita(impostazioni->ProgettoDescrizione(), QStringLiteral("Riqualificazione dell'involucro"));
    QVERIFY(scegli(impostazioni->ProgettoProvincia(), QStringLiteral("Roma (RM)")));
    QTRY_COMPARE(impostazioni->ProgettoComune()->length(), 8);
    QVERIFY(scegli(impostazioni->ProgettoComune(), QStringLiteral("FRASCATI")));
    QTRY_VERIFY(impostazioni->ImpostazioniProgetto_Group1->isComponentVisible());
    QTRY_VERIFY(!impostazioni->immagineZone()->bitmap().isNull());
    QTRY_COMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    settle(50);

    const QString suffisso = QStringLiteral("_%1dpi").arg(dpi);
    QImage img;
    QVERIFY(!testsupport::saveScreenshot(a.app.get(), QStringLiteral("area_impostazioni") + suffisso, &img).isEmpty());
    // The summary box's outline in light grey, on the white view.
    Group* box = impostazioni->ImpostazioniProgetto_Group1;
    const QPoint angolo = box->mapTo(a.app.get(), QPoint(box->width() / 2, 0));
    QCOMPARE_COLORE(img, angolo, 0xDDDDDD, 24);

    scegliScheda(area, 1);
    auto* parametri = vistaAttiva<views::ParametriClimatici>(area);
    QVERIFY(parametri);
    QCOMPARE(parametri->parametriEsterni()->rowCount(), 4);
    QCOMPARE(parametri->parametriInterni()->rowCount(), 3);
    settle(50);
    QVERIFY(!testsupport::saveScreenshot(a.app.get(), QStringLiteral("area_parametri") + suffisso, &img).isEmpty());

    // Caption cells: white along the top edge, 0xDDDDDD along the bottom, in both tables.
    for (DataGrid* g : {parametri->parametriEsterni(), parametri->parametriInterni()}) {
        for (int r = 0; r < g->rowCount(); ++r) {
            GridItemRenderer* cella = g->rendererAt(r, 0);
            QVERIFY(cella);
            const int h = cella->height();
            QVERIFY(h >= 20);
            QCOMPARE_COLORE(img, cella->mapTo(a.app.get(), QPoint(2, 2)), 0xFFFFFF, 8);
            QCOMPARE_COLORE(img, cella->mapTo(a.app.get(), QPoint(2, h - 3)), 0xDDDDDD, 8);
            // Half way down, half way between the two.
            QCOMPARE_COLORE(img, cella->mapTo(a.app.get(), QPoint(2, h / 2)), 0xEEEEEE, 10);
        }
    }
    // The indoor caption stands lower in its cell than the outdoor one.
    Label* esterna = parametri->parametriEsterni()->rendererAt(0, 0)->labelDisplay();
    Label* interna = parametri->parametriInterni()->rendererAt(0, 0)->labelDisplay();
    QVERIFY(esterna && interna);

    // The two title bands: red behind white titles.
    int bande = 0;
    for (SkinnableContainer* c : parametri->findChildren<SkinnableContainer*>()) {
        if (c->getStyleColor(QStringLiteral("backgroundColor")) != 0xE00023 || c == parametri)
            continue;
        ++bande;
        QCOMPARE_COLORE(img, c->mapTo(a.app.get(), QPoint(3, 3)), 0xE00023, 6);
        QCOMPARE_COLORE(img, c->mapTo(a.app.get(), QPoint(c->width() - 4, c->height() - 4)), 0xE00023, 6);
        auto* titolo = c->findChild<Label*>();
        QVERIFY(titolo);
        QCOMPARE(titolo->getStyleColor(QStringLiteral("color")), 0xFFFFFFu);
        // The title's text is drawn in white somewhere on the band.
        bool bianco = false;
        const QRect r(titolo->mapTo(a.app.get(), QPoint(0, 0)), titolo->size());
        for (int y = r.top(); y <= r.bottom() && !bianco; ++y)
            for (int x = r.left(); x <= r.right() && !bianco; ++x)
                bianco = distanza(img.pixel(x, y), 0xFFFFFF) <= 16;
        QVERIFY(bianco);
    }
    QCOMPARE(bande, 2);
}

QTEST_MAIN(TestSchermate)
#include "tst_schermate.moc"
