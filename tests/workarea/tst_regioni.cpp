// The picture of the climatic zones beside the settings is shown with "zoom" (cover and
// crop): at every window shape from 4:3 to 16:9 its heading band and its degree-day scale
// stand inside the part that shows, and the pixels there are the band's red and the scale's
// grey.
#include "WorkareaFixture.h"
#include "support/Colori.h"

#include "scripts/tools/regioni_climatiche.h"

#include "platform/components/controls/Image.h"

using namespace platform;
using namespace workarea;
using apptest::App;

using testsupport::distanza;

class TestRegioni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void intestazioneEScalaInVista_data();
    void intestazioneEScalaInVista();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestRegioni::intestazioneEScalaInVista_data()
{
    QTest::addColumn<QSize>("finestra");
    QTest::newRow("4:3, 800x600") << QSize(800, 600);
    QTest::newRow("4:3, 1024x768") << QSize(1024, 768);
    QTest::newRow("4:3, 1600x1200") << QSize(1600, 1200);
    QTest::newRow("16:10, 1280x800") << QSize(1280, 800);
    QTest::newRow("16:9, 1280x720") << QSize(1280, 720);
    QTest::newRow("16:9, 1920x1080") << QSize(1920, 1080);
    QTest::newRow("16:9, 2560x1440") << QSize(2560, 1440);
}

void TestRegioni::intestazioneEScalaInVista()
{
    QFETCH(QSize, finestra);
    App a(finestra);
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    auto* vista = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(vista);
    Image* immagine = vista->immagineZone();
    QTRY_VERIFY(!immagine->bitmap().isNull());
    settle();
    QCOMPARE(immagine->scaleMode(), QStringLiteral("zoom"));
    QCOMPARE(immagine->bitmap().size(), QSize(regioni::LATO, regioni::LATO));
    const double proporzione = immagine->getWidth() / immagine->getHeight();
    QVERIFY2(proporzione >= regioni::PROPORZIONE_MIN && proporzione <= regioni::PROPORZIONE_MAX,
             qPrintable(QString::number(proporzione)));

    const QRectF visibile = immagine->visibleSourceRect();
    QVERIFY2(visibile.contains(QRectF(regioni::INTESTAZIONE)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                 .arg(visibile.x()).arg(visibile.y()).arg(visibile.width()).arg(visibile.height())));
    QVERIFY(visibile.contains(QRectF(regioni::SCALA)));

    // What shows on screen, sampled where the picture's layout puts the band and the scale.
    const QImage schermo = immagine->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF d = immagine->drawRect();
    const double k = d.width() / regioni::LATO;
    auto suSchermo = [&](double x, double y) { return QPointF(d.x() + x * k, d.y() + y * k).toPoint() * schermo.devicePixelRatio(); };
    const QRect band = regioni::INTESTAZIONE.adjusted(12, 12, -12, -12);
    for (const QPoint& p : {band.topLeft(), band.topRight(), band.bottomLeft(), band.bottomRight()}) {
        const QPoint s = suSchermo(p.x(), p.y());
        QVERIFY(schermo.rect().contains(s));
        QVERIFY2(distanza(schermo.pixel(s), regioni::ROSSO) <= 40,
                 qPrintable(QStringLiteral("heading at (%1, %2)").arg(s.x()).arg(s.y())));
    }
    for (int x : {regioni::SCALA_DA + 4, (regioni::SCALA_DA + regioni::SCALA_A) / 2, regioni::SCALA_A - 4}) {
        // The line is a few pixels high: its darkest pixel near where it should be.
        int scuro = 255;
        for (int dy = -3; dy <= 3; ++dy) {
            const QPoint s = suSchermo(x, regioni::LINEA_SCALA + dy * 0.5 / k);
            QVERIFY(schermo.rect().contains(s));
            scuro = std::min(scuro, qGray(schermo.pixel(s)));
        }
        QVERIFY2(scuro <= qGray(regioni::GRIGIO_SCALA) + 50, qPrintable(QStringLiteral("scale at x %1: %2").arg(x).arg(scuro)));
    }
}

QTEST_MAIN(TestRegioni)
#include "tst_regioni.moc"
