// Scrolling a list of 10,000 rows by one screen and painting it, next to its floor: a bare
// QListView over the same texts whose delegate paints the same two texts and three buttons
// per row, scrolled by the same screen. Each row of the platform list is an ItemRenderer
// with two Labels and three Buttons, as the app's rows have. A third measure gives a list
// its items and reports how many rows it made.
#include "platform/collections/ArrayList.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ItemRenderer.h"
#include "platform/components/lists/List.h"
#include "platform/components/Registry.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Both the platform list and the Qt floor use this size, so each scroll exposes the same area.
const QSize kSize(900, 600);
const QStringList kButtons = {QStringLiteral("Elabora"), QStringLiteral("Stampa"), QStringLiteral("Elimina")};

QString nameOf(int i) { return QStringLiteral("Parete esterna %1").arg(i); }
// The number grows by 0.001 per row, so neighbouring rows differ: row 0 gives 0.25 and row 10
// gives 0.26.
QString valueOf(int i) { return QStringLiteral("Trasmittanza: %1").arg(0.25 + i * 0.001); }

// Builds n dynamic objects whose "nome" and "valore" keys are the ones Row::setData reads; a key
// renamed here must be renamed there too.
std::shared_ptr<ArrayList> items(int n)
{
    auto array = Array::make();
    array->items.reserve(n);
    for (int i = 0; i < n; ++i)
        array->items.push_back(Value(DynamicObject::make({{QStringLiteral("nome"), Value(nameOf(i))},
                                                          {QStringLiteral("valore"), Value(valueOf(i))}})));
    return ArrayList::make(array);
}

// Two texts read from the item and three buttons, in a row.
class Row : public ItemRenderer {
public:
    // The class descriptor is built once, on first use, and carries the function that creates a
    // Row. Shown hands it to the list through a ClassFactory, so the list can make rows without
    // knowing this type.
    static const Class& cls()
    {
        static const Class c(QStringLiteral("BenchRow"), &ItemRenderer::staticClass(),
                             [] { return std::make_unique<Row>(); });
        return c;
    }
    // The element tree is built once per row and holds no item data yet. The padding of 10 and the
    // order of texts and buttons are mirrored by Delegate::paint, so a change here needs the same
    // change there to keep the comparison fair.
    Row()
    {
        auto* row = new HGroup;
        row->setPercentWidth(100);
        row->setPaddingTop(10);
        row->setPaddingBottom(10);
        row->setPaddingLeft(10);
        row->setPaddingRight(10);
        auto* texts = new VGroup;
        texts->setPercentWidth(100);
        texts->addElement(m_name = new Label);
        texts->addElement(m_value = new Label);
        row->addElement(texts);
        for (const QString& b : kButtons)
            row->addElement(new Button(b));
        addElement(row);
    }
    // Only the two label texts depend on the item, so giving a row another item changes them and
    // leaves the groups and buttons as built.
    void setData(const Value& d) override
    {
        ItemRenderer::setData(d);
        m_name->setText(d.get(QStringLiteral("nome")).toString());
        m_value->setText(d.get(QStringLiteral("valore")).toString());
    }

private:
    Label* m_name;
    Label* m_value;
};

// A window with a filled list, ready to measure. The window must stay declared before the list,
// since members are initialized in declaration order and the list's initializer takes the window's
// address.
struct Shown {
    QWidget window;
    List* list = new List(&window);
    explicit Shown(int n)
    {
        window.resize(kSize);
        // The renderer is set before the data provider, so rows made for the items are of type
        // Row.
        list->setItemRenderer(ClassFactory::make(&Row::cls()));
        list->initialize();
        list->setLayoutBoundsSize(kSize.width(), kSize.height());
        list->setDataProvider(Value(items(n)));
        window.show();
        // Layout and pending events are finished here, so that work left over from showing the
        // window doesn't leak into the first timed scroll.
        LayoutManager::instance()->validateAll();
        QCoreApplication::processEvents();
    }
};

// One screen further, back to the top at the end; the rows that came into view are laid out
// and the window is painted.
void scrollOneScreen(QScrollBar* bar, QWidget& window)
{
    const int next = bar->value() + bar->pageStep();
    // A step past the maximum wraps to 0 instead of stopping at the end. With a maximum of 1000
    // and a page of 600 the positions are 0, 600, 0, since 1200 is too far. The bar therefore
    // keeps moving however many iterations run.
    bar->setValue(next > bar->maximum() ? 0 : next);
    // repaint() paints before returning, so the painting is counted in the iteration; update()
    // would only queue it.
    window.repaint();
}

void list_scroll_screen(benchmark::State& state)
{
    Shown s(10000);
    QScrollBar* bar = s.list->scroller()->verticalScrollBar();
    for (auto _ : state)
        scrollOneScreen(bar, s.window);
    state.counters["rows"] = s.list->rowCount();
    state.counters["row_height"] = s.list->rowHeight();
}

// Texts are computed from the row number on request, with the same functions that fill the
// platform list. The name is served under DisplayRole and the value under UserRole, where the
// delegate looks for them.
class Texts : public QAbstractListModel {
public:
    explicit Texts(int n) : m_n(n) {}
    // A valid parent is a row, and rows of a flat list have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_n; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return nameOf(index.row());
        if (role == Qt::UserRole)
            return valueOf(index.row());
        return {};
    }

private:
    int m_n;
};

class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(int height) : m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, m_height}; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect.adjusted(10, 10, -10, -10);
        // The two texts share the height left inside the padding: a row of 60 leaves 40, so each
        // text gets 20.
        const int half = r.height() / 2;
        p->drawText(QRect(r.left(), r.top(), r.width() / 2, half), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
        p->drawText(QRect(r.left(), r.top() + half, r.width() / 2, half), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::UserRole).toString());
        int x = r.right();
        // Buttons are placed from the right edge leftwards, so the loop runs backwards to keep the
        // order of kButtons on screen. Each takes its text width plus 30, followed by a gap of 6:
        // a text 40 wide moves x by 76.
        for (int b = int(kButtons.size()) - 1; b >= 0; --b) {
            QStyleOptionButton button;
            button.text = kButtons[b];
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = option.palette;
            const int w = option.fontMetrics.horizontalAdvance(button.text) + 30;
            x -= w;
            button.rect = QRect(x, r.top(), w, r.height());
            button.fontMetrics = option.fontMetrics;
            QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p);
            x -= 6;
        }
    }

private:
    int m_height;
};

void list_scroll_screen_floor(benchmark::State& state)
{
    // Rows as tall as the platform list's, so that a screen holds as many.
    const int height = [] {
        // A one-row list is shown only to read its row height and is gone before the floor's
        // window is created.
        Shown s(1);
        return int(s.list->rowHeight());
    }();
    QWidget window;
    window.resize(kSize);
    auto* view = new QListView(&window);
    view->setGeometry(QRect(QPoint(), kSize));
    // The view may take one size hint as valid for all rows, which holds because the delegate
    // returns a constant height.
    view->setUniformItemSizes(true);
    // Per-pixel scrolling makes the bar count pixels, so one page step is a screen height.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view takes ownership of neither model nor delegate, so both are locals that outlive the
    // timed loop.
    Texts model(10000);
    Delegate delegate(height);
    view->setModel(&model);
    view->setItemDelegate(&delegate);
    window.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state)
        scrollOneScreen(bar, window);
    state.counters["row_height"] = height;
}

// Each iteration builds, shows and destroys a whole list. The counter keeps the last count;
// comparing 10 items with 10,000 tells whether rows grow with the data or with the screen.
void list_rows_made(benchmark::State& state)
{
    const int n = int(state.range(0));
    int made = 0;
    for (auto _ : state) {
        Shown s(n);
        made = s.list->rowsCreated();
    }
    state.counters["rows_created"] = made;
}

} // namespace

BENCHMARK(list_scroll_screen)->Unit(benchmark::kMillisecond);
BENCHMARK(list_scroll_screen_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(list_rows_made)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before QApplication reads it, and replaces any platform given in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::registerComponentClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
