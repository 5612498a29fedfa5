// Showing the climate tab: constructing ParametriClimatici, filling both tables from a computed
// climate record and painting the first frame, next to its floor, the same number of bare Qt
// labels with the same texts in the same arrangement, made, laid out and painted. The ratio of
// the two times is what to read.
//
// Two more measures report the process's resident memory and its heap in use after a warm-up,
// half-way and at the end of 10,000 visits, to show that they stay flat: opening and leaving
// the project work area over and over (a new project, its settings view, the climate tab,
// back), and going from tab to tab of one work area.
#include "views/AreaDiLavoro.h"
#include "views/ImpostazioniProgetto.h"
#include "views/ParametriClimatici.h"

#include "dati/Dati.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/components/core/LayoutManager.h"
#include "platform/components/lists/ButtonBarButton.h"
#include "platform/components/lists/TabBar.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/components/navigation/ViewTransitionBase.h"
#include "platform/components/Registry.h"
#include "platform/core/Trace.h"
#include "platform/formatters/NumberFormatter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace platform;

namespace {

const QSize kSize(1024, 700);

std::shared_ptr<tipi::Type_CLIMA> climaDiRoma()
{
    auto c = tipi::Type_CLIMA::make();
    c->setTempmedia(QStringLiteral("[17.0,12.4,8.5,7.5,8.0,10.7,13.6,18.0,22.5,25.1,25.4,21.0]"));
    c->setPressmedia(QStringLiteral("[1433.1,1121.1,856.4,785.5,766.6,908.0,1095.9,1423.4,1781.5,2016.0,2078.2,1717.5]"));
    c->setZona(QStringLiteral("D"));
    c->setAltitudineprovincia(129);
    c->setAltitudinecomune(20);
    c->setLatitudine(41.8);
    c->setGradiente(147);
    c->inizializza();
    return c;
}

void progettoDiRoma()
{
    auto p = tipi::Type_PROGETTO::make();
    p->setNomeProgetto(QStringLiteral("Prova"));
    p->setDatiGeoClimatici(climaDiRoma());
    dati::Dati::setProgettoInCorso(p);
}

// The first frame: the event loop's turn after show() exposes the window and paints it
// into its backing store, as it does on a device; then the events that turn posted (the
// polish of widgets it made) are delivered, as the loop's next turn does long before anyone
// leaves the view. Left pending, every widget's destruction would search them all.
void primoFotogramma(QWidget& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(w.backingStore());
}

void BM_MostraParametriClimatici(benchmark::State& state)
{
    progettoDiRoma();
    for (auto _ : state) {
        QWidget window;
        window.resize(kSize);
        auto* vista = new views::ParametriClimatici(&window);
        vista->initialize();
        vista->setLayoutBoundsSize(kSize.width(), kSize.height());
        window.show();
        LayoutManager::instance()->validateNow();   // creation: both tables filled
        primoFotogramma(window);
    }
    dati::Dati::setProgettoInCorso(nullptr);
}

// The floor: the texts the view shows, as bare labels in the same arrangement (two titles, two
// tables of a header row and their rows by thirteen columns, the form's captions and choices).
void BM_EtichetteQt(benchmark::State& state)
{
    auto clima = climaDiRoma();
    NumberFormatter f;
    f.setFractionalDigits(2);
    const QStringList mesi = {"Ottobre", "Novembre", "Dicembre", "Gennaio", "Febbraio", "Marzo",
                              "Aprile",  "Maggio",   "Giugno",   "Luglio",  "Agosto",   "Settembre"};
    auto tabella = [&](QVBoxLayout* col, const QList<std::pair<QString, std::shared_ptr<Array>>>& righe) {
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QString()), 0, 0);
        for (int m = 0; m < 12; ++m)
            g->addWidget(new QLabel(mesi[m]), 0, m + 1);
        for (int r = 0; r < righe.size(); ++r) {
            g->addWidget(new QLabel(righe[r].first), r + 1, 0);
            for (int m = 0; m < 12; ++m) {
                const Value v = righe[r].second ? righe[r].second->at(m) : Value(clima->UR_interna);
                g->addWidget(new QLabel(f.format(v)), r + 1, m + 1);
            }
        }
        col->addLayout(g);
    };
    for (auto _ : state) {
        QWidget window;
        window.resize(kSize);
        auto* col = new QVBoxLayout(&window);
        col->addWidget(new QLabel(QStringLiteral("Parametri climatici dell'ambiente esterno")));
        tabella(col, {{"Temperatura esterna media", clima->TemperatureMedie},
                      {"Temperatura esterna minima", clima->TemperatureMinime},
                      {"Pressione di vapore esterna media", clima->Pve},
                      {"Umidità relativa esterna media", clima->URe}});
        col->addWidget(new QLabel(QStringLiteral("Parametri climatici dell'ambiente interno")));
        tabella(col, {{"Temperatura interna media", clima->Tint},
                      {"Umidità relativa interna media", nullptr},
                      {"Numero di ricambi orari", clima->n}});
        col->addWidget(new QLabel(QStringLiteral("Classe di produzione di umidità:")));
        auto* umidita = new QHBoxLayout;
        for (const char* t : {"1 (molto bassa)", "2 (bassa)", "3 (media)", "4 (alta)", "Speciale", "Controllata: [%]", "65"})
            umidita->addWidget(new QLabel(QString::fromUtf8(t)));
        col->addLayout(umidita);
        col->addWidget(new QLabel(QStringLiteral("Ventilazione:")));
        auto* ventilazione = new QHBoxLayout;
        for (const char* t : {"Naturale", "Meccanica: numero di ricambi orari", "1.00"})
            ventilazione->addWidget(new QLabel(QString::fromUtf8(t)));
        col->addLayout(ventilazione);
        window.show();
        col->activate();
        primoFotogramma(window);
    }
}

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : -1;
}

// The heap in use (glibc's count of allocated bytes): unlike resident memory it does not
// wait for pages to go back to the system, so a steady leak shows at once.
long heapKb()
{
    return long(mallinfo2().uordblks / 1024);
}

TraceCapture*& captureSlot()
{
    static TraceCapture* c = nullptr;
    return c;
}
TraceCapture* capture() { return captureSlot(); }

// One visit of a new project's work area: the settings view, the climate tab, back.
void unGiro(ViewNavigator& nav)
{
    progettoDiRoma();
    nav.pushView(&views::AreaDiLavoro::staticClass());
    LayoutManager::instance()->validateNow();
    auto* area = dynamic_cast<views::AreaDiLavoro*>(nav.activeView());
    area->tabBar()->buttonAt(1)->setEnabled(true);
    area->tabBar()->setSelectedIndex(1);
    area->navigatoreAreaDiLavoro()->pushView(&views::ParametriClimatici::staticClass());
    LayoutManager::instance()->validateNow();
    area->navigatoreAreaDiLavoro()->pushView(&views::ImpostazioniProgetto::staticClass());
    LayoutManager::instance()->validateNow();
    // What the event loop would do between two user actions.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The trace lines are kept by the capture, not by the app.
    if (TraceCapture* t = capture())
        t->clear();
}

// The outer navigator in a shown window.
struct Finestra {
    QWidget window;
    ViewNavigator* nav = new ViewNavigator(&window);
    Finestra()
    {
        window.resize(kSize);
        nav->initialize();
        nav->setLayoutBoundsSize(kSize.width(), kSize.height());
        window.show();
    }
};

// Resident memory over repeated visits, after a warm-up that fills what Qt keeps for good
// (fonts, the style's pictures): the figures after the warm-up, half-way and at the end.
void memoria(benchmark::State& state, ViewNavigator& nav, const std::function<void(int)>& visita)
{
    const int warmup = std::getenv("GIRI") ? 2 : 200;
    for (int i = 0; i < warmup; ++i)
        visita(i);
    const long before = residentKb(), heapBefore = heapKb();
    const int meta = int(state.max_iterations / 2);
    int giri = 0;
    long mid = before, heapMid = heapBefore;
    for (auto _ : state) {
        visita(warmup + giri);
        if (++giri == meta) {
            mid = residentKb();
            heapMid = heapKb();
        }
    }
    const long after = residentKb(), heapAfter = heapKb();
    state.counters["rss_after_warmup_MB"] = double(before) / 1024;
    state.counters["rss_half_MB"] = double(mid) / 1024;
    state.counters["rss_at_end_MB"] = double(after) / 1024;
    state.counters["growth_kB"] = double(after - before);
    state.counters["heap_after_warmup_MB"] = double(heapBefore) / 1024;
    state.counters["heap_half_MB"] = double(heapMid) / 1024;
    state.counters["heap_growth_kB"] = double(heapAfter - heapBefore);
    state.counters["history_entries"] = nav.length();
}

void BM_MemoriaAreaDiLavoro(benchmark::State& state)
{
    ViewTransitionBase::setAnimationsEnabled(false);
    TraceCapture quiet;
    captureSlot() = &quiet;
    Finestra f;
    ViewNavigator* nav = f.nav;
    memoria(state, *nav, [&](int) { unGiro(*nav); });
    captureSlot() = nullptr;
    dati::Dati::setProgettoInCorso(nullptr);
}

// A long day in one project: the user goes from tab to tab of the same work area; every
// choice pushes a new view on the work area's navigator.
void BM_MemoriaSchede(benchmark::State& state)
{
    ViewTransitionBase::setAnimationsEnabled(false);
    TraceCapture quiet;
    captureSlot() = &quiet;
    Finestra f;
    ViewNavigator* nav = f.nav;
    progettoDiRoma();
    nav->pushView(&views::AreaDiLavoro::staticClass());
    LayoutManager::instance()->validateNow();
    auto* area = dynamic_cast<views::AreaDiLavoro*>(nav->activeView());
    for (int i = 1; i < 4; ++i)
        area->tabBar()->buttonAt(i)->setEnabled(true);
    memoria(state, *area->navigatoreAreaDiLavoro(), [&](int i) {
        // As a user's touch: the bar's own click path, "change" and the push it makes.
        area->tabBar()->buttonClicked(area->tabBar()->buttonAt(i % 4));
        LayoutManager::instance()->validateNow();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quiet.clear();
    });
    captureSlot() = nullptr;
    dati::Dati::setProgettoInCorso(nullptr);
}

} // namespace

// ITERAZIONI=n runs the two timed jobs exactly n times each (instruction counts under callgrind:
// the difference of two counts is free of the first run's warm-up).
const int kIterazioni = std::getenv("ITERAZIONI") ? std::atoi(std::getenv("ITERAZIONI")) : 0;
double minimo(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
void tempo(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimo);
    if (kIterazioni > 0)
        b->Iterations(kIterazioni);
}
BENCHMARK(BM_MostraParametriClimatici)->Apply(tempo);
BENCHMARK(BM_EtichetteQt)->Apply(tempo);
const int kVisite = std::getenv("GIRI") ? std::atoi(std::getenv("GIRI")) : 10000;
BENCHMARK(BM_MemoriaAreaDiLavoro)->Unit(benchmark::kMillisecond)->Iterations(kVisite);
BENCHMARK(BM_MemoriaSchede)->Unit(benchmark::kMillisecond)->Iterations(kVisite);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::registerComponentClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
