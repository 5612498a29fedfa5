// The validation pass of a column of labels, next to its floor: the same labels as bare
// Qt labels in a QVBoxLayout, laid out by Qt.
#include "platform/components/controls/Label.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {
QString textOf(int i) { return QStringLiteral("Temperatura esterna media %1").arg(i); }

void column_relayout(benchmark::State& state)
{
    const int n = int(state.range(0));
    VGroup root;
    root.setWidth(400);
    for (int i = 0; i < n; ++i) {
        auto* l = new Label(textOf(i));
        // Percent width ties each label to the group's width, so a new root width concerns the
        // whole column and not the root alone.
        l->setPercentWidth(100);
        root.addElement(l);
    }
    root.initialize();
    // The first layout runs before the timed loop, which then measures only the repeated passes.
    LayoutManager::instance()->validateNow();
    int w = 400;
    for (auto _ : state) {
        // The width goes 401, 400, 401 and so on, so each iteration brings a real change; setting
        // the same width again could leave nothing to lay out.
        w = w == 400 ? 401 : 400;
        root.setWidth(w);
        LayoutManager::instance()->validateNow();
    }
}

void column_relayout_floor(benchmark::State& state)
{
    const int n = int(state.range(0));
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    for (int i = 0; i < n; ++i)
        layout->addWidget(new QLabel(textOf(i)));
    root.resize(400, root.sizeHint().height());
    layout->activate();
    int w = 400;
    for (auto _ : state) {
        w = w == 400 ? 401 : 400;
        root.resize(w, root.height());
        // The root is never shown, and Qt holds back resize events for hidden widgets, so the
        // layout is given its rectangle directly. Without this call the loop would time little
        // more than storing a size.
        layout->setGeometry(root.rect());
    }
}

// Creating the labels, the first layout and the destruction of the tree all fall inside the timed
// loop, because root lives for one iteration.
void column_build(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        VGroup root;
        root.setWidth(400);
        for (int i = 0; i < n; ++i)
            root.addElement(new Label(textOf(i)));
        root.initialize();
        LayoutManager::instance()->validateNow();
        benchmark::DoNotOptimize(root.getHeight());
    }
}

void column_build_floor(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        for (int i = 0; i < n; ++i)
            layout->addWidget(new QLabel(textOf(i)));
        root.resize(400, 10);
        layout->activate();
        benchmark::DoNotOptimize(root.sizeHint());
    }
}
} // namespace

BENCHMARK(column_relayout)->Arg(200);
BENCHMARK(column_relayout_floor)->Arg(200);
BENCHMARK(column_build)->Arg(200);
BENCHMARK(column_build_floor)->Arg(200);

int main(int argc, char** argv)
{
    // Qt reads this variable while constructing QApplication, so it is set first. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::registerComponentClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
