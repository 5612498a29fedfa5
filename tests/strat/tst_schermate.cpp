// Pictures of the build-up pages (the list with three rows, the name pop-up over the shaded
// list, the definition of a build-up) written under the build tree at two densities, and a
// few of their pixels: the grey result rows, the black rules, the grey band of the column
// titles.
#include "StratFixture.h"
#include "support/Colori.h"
#include "support/Screenshot.h"

#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/controls/TextInput.h"

#include <QFontMetricsF>

using namespace platform;
using namespace strat;
using testsupport::distanza;
using testsupport::hex;

namespace {

// Whether some pixel of the widget's band `rows` high at `y` is of the colour.
bool trova(const QImage& img, QWidget* root, QWidget* w, int y, int rows, QRgb colore, int tolleranza)
{
    const QPoint o = w->mapTo(root, QPoint(0, y));
    for (int dy = 0; dy < rows; ++dy)
        for (int x = 0; x < w->width(); ++x)
            if (distanza(img.pixel(o.x() + x, o.y() + dy), colore) <= tolleranza)
                return true;
    return false;
}

// The pixels of the widget's area that are near the colour.
int conta(const QImage& img, QWidget* root, QWidget* w, QRgb colore, int tolleranza)
{
    const QPoint o = w->mapTo(root, QPoint());
    int n = 0;
    for (int y = 0; y < w->height(); ++y)
        for (int x = 0; x < w->width(); ++x)
            n += distanza(img.pixel(o.x() + x, o.y() + y), colore) <= tolleranza ? 1 : 0;
    return n;
}

// A label of the row by its text.
Label* etichetta(QWidget* riga, const QString& testo)
{
    for (Label* l : riga->findChildren<Label*>())
        if (l->text() == testo)
            return l;
    return nullptr;
}

} // namespace

class TestSchermateStratigrafie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void cleanup() { StyleManager::instance()->setApplicationDPI(0); }
    void schermate_data();
    void schermate();
    void nomeLungo();
    void impaginazione();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestSchermateStratigrafie::schermate_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("160") << 160;
    QTest::newRow("320") << 320;
}

void TestSchermateStratigrafie::schermate()
{
    QFETCH(int, dpi);
    StyleManager::instance()->setApplicationDPI(dpi);
    App a(QSize(1280, 800));
    QWidget* root = a.app.get();
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    for (const char* nome : {"Parete nord", "Copertura", "Solaio contro terra"})
        QVERIFY(aggiungi(e, QString::fromUtf8(nome)));
    QVERIFY(scegli(riga(e, 1)->RendererStratigrafiaInElenco_ComboBox1(), QStringLiteral("Chiusura orizzontale: copertura")));
    QVERIFY(scegli(riga(e, 2)->RendererStratigrafiaInElenco_ComboBox1(), QStringLiteral("Chiusura orizzontale: solaio")));
    QVERIFY(scegli(riga(e, 2)->RendererStratigrafiaInElenco_ComboBox2(), QStringLiteral("Controterra")));
    record(0)->setTrasmittanzaTermica(0.287);
    settle(50);

    const QString suffisso = QStringLiteral("_%1dpi").arg(dpi);
    QImage img;
    QVERIFY(!testsupport::saveScreenshot(root, QStringLiteral("stratigrafie_elenco") + suffisso, &img).isEmpty());
    // Each row ends in a black rule across the row.
    for (int i = 0; i < 3; ++i) {
        RendererStratigrafiaInElenco* r = riga(e, i);
        QVERIFY(trova(img, root, r, r->height() - 3, 3, 0x000000, 40));
        QVERIFY(r->height() < 120);
    }
    const QPoint sottoLista = e->listaStratigrafie()->mapTo(root, QPoint(e->listaStratigrafie()->width() / 2,
                                                                          e->listaStratigrafie()->height() - 10));
    const QRgb chiaro = img.pixel(sottoLista);
    const QPoint bordo(10, root->height() / 2);
    QCOMPARE_COLORE(img, bordo, 0xE00023, 6);

    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    QVERIFY(f);
    digita(f->campoInput(), QStringLiteral("Parete est"));
    settle(50);
    QVERIFY(!testsupport::saveScreenshot(root, QStringLiteral("stratigrafie_finestra") + suffisso, &img).isEmpty());
    // What lies beneath is shaded: the list and the red frame have both changed colour.
    QVERIFY2(distanza(img.pixel(sottoLista), chiaro) > 8, qPrintable(hex(img.pixel(sottoLista))));
    QVERIFY2(distanza(img.pixel(bordo), 0xE00023) > 40, qPrintable(hex(img.pixel(bordo))));
    // The window itself is not shaded: its content stays white, its title reads white on red.
    QCOMPARE_COLORE(img, f->FinestraInput_Label1->mapTo(root, QPoint(f->FinestraInput_Label1->width() - 2, 2)),
                    0xFFFFFF, 2);
    QVERIFY(trova(img, root, f, 4, 20, 0xFFFFFF, 30));
    // The window's title bar is red.
    QCOMPARE_COLORE(img, f->mapTo(root, QPoint(f->width() / 4, 8)), 0xE00023, 40);
    click(f->pulsanteOk());

    click(riga(e, 0)->pulsanteElabora());
    views::GestioneStratigrafie* g = gestione(a);
    QVERIFY(g);
    auto* def = dynamic_cast<views::ElaboraStratigrafia*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(def);
    settle(50);
    QVERIFY(!testsupport::saveScreenshot(root, QStringLiteral("stratigrafie_definizione") + suffisso, &img).isEmpty());

    // The column titles on their grey band, in white.
    UIComponent* intestazione = def->intestazione();
    QCOMPARE_COLORE(img, intestazione->mapTo(root, QPoint(3, 3)), 0xAAAAAA, 4);
    QCOMPARE_COLORE(img, intestazione->mapTo(root, QPoint(intestazione->width() - 4, intestazione->height() - 4)),
                    0xAAAAAA, 4);
    QVERIFY(trova(img, root, intestazione, 0, intestazione->height(), 0xFFFFFF, 24));
    // The boundary rows on their lighter band.
    QCOMPARE_COLORE(img, def->ElaboraStratigrafia_Label9->mapTo(root, QPoint(4, 4)), 0xDDDDDD, 4);
    QCOMPARE_COLORE(img, def->ElaboraStratigrafia_Label10->mapTo(root, QPoint(4, 4)), 0xDDDDDD, 4);

    // Result rows: grey where styled "grigio", and black rules around the two blocks.
    VGroup* colonna = def->colonnaRisultati();
    int grigie = 0, regole = 0;
    for (int i = 0; i < colonna->numElements(); ++i) {
        UIComponent* c = colonna->getElementAt(i);
        if (auto* row = dynamic_cast<SkinnableContainer*>(c)) {
            const QPoint p = row->mapTo(root, QPoint(row->width() - 3, row->height() / 2));
            if (row->styleName() == QLatin1String("grigio")) {
                ++grigie;
                QCOMPARE_COLORE(img, p, 0xEEEEEE, 3);
            } else {
                QVERIFY2(distanza(img.pixel(p), 0xEEEEEE) > 3, qPrintable(hex(img.pixel(p))));
            }
        } else if (dynamic_cast<Line*>(c)) {
            ++regole;
            QVERIFY(trova(img, root, c, -1, 3, 0x000000, 40));
        }
    }
    QCOMPARE(grigie, 4);
    QCOMPARE(regole, 4);
}

// A 500-character name stays on one line, cut short with "…", the whole name in the row's
// tool tip: the row is as high as a short-named one and shows the same buttons and lines.
void TestSchermateStratigrafie::nomeLungo()
{
    App a;
    QWidget* root = a.app.get();
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QString lungo;
    while (lungo.size() < 500)
        lungo += QStringLiteral("Parete perimetrale ventilata ");
    lungo.truncate(500);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    QVERIFY(aggiungi(e, QStringLiteral("X")));
    record(1)->setNomeStratigrafia(lungo);
    settle(50);
    RendererStratigrafiaInElenco* corta = riga(e, 0);
    RendererStratigrafiaInElenco* lunga = riga(e, 1);
    QVERIFY(corta && lunga);
    QCOMPARE(lunga->getPreferredBoundsHeight(), corta->getPreferredBoundsHeight());
    QCOMPARE(lunga->height(), corta->height());
    Label* nome = lunga->RendererStratigrafiaInElenco_Label1;
    QVERIFY(nome->isTruncated());
    QVERIFY(!nome->displayedText().contains(u'\n'));
    QVERIFY(nome->displayedText().endsWith(QStringLiteral("\u2026")));
    QCOMPARE(nome->height(), corta->RendererStratigrafiaInElenco_Label1->height());
    QCOMPARE(lunga->toolTip(), lungo);
    QCOMPARE(corta->toolTip(), QStringLiteral("Parete nord"));
    // The whole layout of the short row, box for box.
    const QList<QWidget*> parti = {lunga->colonnaTesti(), lunga->RendererStratigrafiaInElenco_Label2,
                                   lunga->RendererStratigrafiaInElenco_ComboBox1(),
                                   lunga->RendererStratigrafiaInElenco_ComboBox2(), lunga->pulsanteElabora(),
                                   lunga->pulsanteStampa(), lunga->pulsanteElimina()};
    const QList<QWidget*> modello = {corta->colonnaTesti(), corta->RendererStratigrafiaInElenco_Label2,
                                     corta->RendererStratigrafiaInElenco_ComboBox1(),
                                     corta->RendererStratigrafiaInElenco_ComboBox2(), corta->pulsanteElabora(),
                                     corta->pulsanteStampa(), corta->pulsanteElimina()};
    for (int i = 0; i < parti.size(); ++i)
        QCOMPARE(QRect(parti[i]->mapTo(lunga, QPoint()), parti[i]->size()),
                 QRect(modello[i]->mapTo(corta, QPoint()), modello[i]->size()));
    QCOMPARE(lunga->RendererStratigrafiaInElenco_Label2->displayedText(), QStringLiteral("Trasmittanza: 0"));

    QImage img;
    QVERIFY(!testsupport::saveScreenshot(root, QStringLiteral("stratigrafie_nome_lungo"), &img).isEmpty());
    // Each button's label in dark text on its grey, as in the short row.
    for (int i = 4; i < parti.size(); ++i) {
        const int testo = conta(img, root, parti[i], 0x0F0F0F, 80);
        const int atteso = conta(img, root, modello[i], 0x0F0F0F, 80);
        QVERIFY2(atteso > 20 && std::abs(testo - atteso) <= atteso / 10,
                 qPrintable(QStringLiteral("button %1: %2 dark pixels, %3 in the short row").arg(i).arg(testo).arg(atteso)));
    }
    // The transmittance line shows too.
    QVERIFY(conta(img, root, lunga->RendererStratigrafiaInElenco_Label2, 0x000000, 100) > 20);
}

// The row's text column takes all the width the choosers and buttons leave; the labels over
// the choosers show whole; the pop-up's text input spans the pop-up.
void TestSchermateStratigrafie::impaginazione()
{
    App a;
    QWidget* root = a.app.get();
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    RendererStratigrafiaInElenco* r = riga(e, 0);
    QVERIFY(r);
    auto* fila = qobject_cast<HGroup*>(r->colonnaTesti()->parentWidget());
    QVERIFY(fila);
    QWidget* testi = r->colonnaTesti();
    QWidget* parete = r->RendererStratigrafiaInElenco_ComboBox1()->parentWidget();
    QCOMPARE(testi->x(), 10);
    QCOMPARE(testi->x() + testi->width() + int(fila->gap()), parete->x());
    QCOMPARE(r->pulsanteElimina()->x() + r->pulsanteElimina()->width(), fila->width() - 10);
    QCOMPARE(fila->width(), r->width());
    QCOMPARE(r->RendererStratigrafiaInElenco_Label1->width(), testi->width());

    QImage img;
    QVERIFY(!testsupport::saveScreenshot(root, QStringLiteral("stratigrafie_riga"), &img).isEmpty());
    for (const QString& testo : {QStringLiteral("Tipo di parete:"), QStringLiteral("Ambiente circostante:")}) {
        Label* l = etichetta(r, testo);
        QVERIFY2(l, qPrintable(testo));
        QVERIFY(!l->isTruncated());
        QCOMPARE(l->displayedText(), testo);
        QVERIFY(l->width() >= std::ceil(QFontMetricsF(l->textFont()).horizontalAdvance(testo)));
        // Above its chooser, inside the row, and drawn.
        QWidget* scelta = l == etichetta(r, QStringLiteral("Tipo di parete:")) ? r->RendererStratigrafiaInElenco_ComboBox1()
                                                                                : r->RendererStratigrafiaInElenco_ComboBox2();
        QVERIFY(l->mapTo(r, QPoint(0, l->height())).y() <= scelta->mapTo(r, QPoint()).y());
        QVERIFY(QRect(QPoint(), r->size()).contains(QRect(l->mapTo(r, QPoint()), l->size())));
        QVERIFY(conta(img, root, l, 0x000000, 100) > 20);
    }

    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    QVERIFY(f);
    TextInput* campo = f->campoInput();
    QWidget* colonna = campo->parentWidget();
    QCOMPARE(campo->width(), colonna->width());
    QCOMPARE(campo->mapTo(f, QPoint()).x(), f->FinestraInput_Label1->mapTo(f, QPoint()).x());
    QVERIFY2(campo->width() >= f->width() - 2 * 10 - 4, qPrintable(QString::number(campo->width())));
    click(f->closeButton());
}

QTEST_MAIN(TestSchermateStratigrafie)
#include "tst_schermate.moc"
