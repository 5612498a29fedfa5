/*
 * Shows the provider's items as a vertical column of equally tall rows, reusing rows instead of
 * making one per item. Resizing, scrolling and item changes lead to layoutRows(), which parks the
 * rows that left the view and hands them to items that came into it. An index of -1 in m_rows
 * marks a waiting row. The common height starts as an estimate and is corrected when rows measure,
 * by way of the data group's measure() and rowsMeasured(). Clicks go to the base class's
 * commitSelection(), which calls back showSelection(). Rows need the widgets that createChildren()
 * makes.
 */
#include "platform/components/lists/List.h"

#include "platform/collections/CollectionEvent.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/DragScroll.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/lists/ItemRenderer.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The height rows are given until one of them has measured.
constexpr double kEstimatedRowHeight = 40;

} // namespace

// ---- ListDataGroup ----

const Class& ListDataGroup::staticClass()
{
    static const Class c(QStringLiteral("spark.components.DataGroup"), &UIComponent::staticClass(),
                         [] { return std::make_unique<ListDataGroup>(); });
    return c;
}

const PropertyTable& ListDataGroup::staticProperties() { return UIComponent::staticProperties(); }

// No parent widget yet: List::createChildren() puts the group into the scroller's viewport
// afterwards.
ListDataGroup::ListDataGroup(List* list) : UIComponent(nullptr), m_list(list) {}

// m_list is null for a group made by the class's own factory, and once the list is destroyed; the
// base class then answers.
UIComponent* ListDataGroup::eventParent() const { return m_list ? m_list.data() : UIComponent::eventParent(); }

IStyleClient* ListDataGroup::styleParent() const
{
    return m_list ? static_cast<IStyleClient*>(m_list.data()) : UIComponent::styleParent();
}

void ListDataGroup::addRow(ItemRenderer* r) { attachChild(r); }

void ListDataGroup::measure()
{
    // The list sizes this area to its viewport; a row that measured anew may change the
    // height of every row.
    setMeasuredWidth(0);
    setMeasuredHeight(0);
    if (m_list)
        m_list->rowsMeasured();
}

// ---- List ----

const Class& List::staticClass()
{
    static const Class c(QStringLiteral("spark.components.List"), &ListBase::staticClass(),
                         [] { return std::make_unique<List>(); });
    return c;
}

const PropertyTable& List::staticProperties()
{
    using C = List;
    static const PropertyTable table = [] {
        PropertyTable t(&ListBase::staticProperties());
        t.add(propertyOf<C>("itemRenderer", PropType::Object,
                            [](const C& c) { return Value(std::static_pointer_cast<Object>(c.itemRenderer())); },
                            [](C& c, const Value& v) { c.setItemRenderer(v.asSharedOf<ClassFactory>()); }));
        return t;
    }();
    return table;
}

List::List(QWidget* parent) : ListBase(parent)
{
    m_clickListener = makeListener([this](Event& e) { onRowClick(e); });
}

List::~List() = default;

// Rows made by the previous factory cannot serve the new one, so they are dropped, not parked.
// Before createChildren() has run, layoutRows() returns at once and the factory is first used at a
// later layout.
void List::setItemRenderer(std::shared_ptr<ClassFactory> factory)
{
    m_itemRenderer = std::move(factory);
    dropRows();
    layoutRows();
    invalidateSize();
    invalidateDisplayList();
}

// ---- rows ----

ItemRenderer* List::rendererAt(int index) const
{
    // Waiting rows carry index -1, so without this check a request for -1 would return one of
    // them.
    if (index < 0)
        return nullptr;
    for (const Row& r : m_rows)
        if (r.index == index)
            return r.renderer.data();
    return nullptr;
}

int List::rendererCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.index >= 0; }));
}

List::Row* List::rowShowing(int index)
{
    for (Row& r : m_rows)
        if (r.index == index)
            return &r;
    return nullptr;
}

// A row already showing the item is returned untouched, so it gets no new "dataChange". The
// reference points into m_rows and a later call may grow that vector, so don't hold it across
// calls.
List::Row& List::rowFor(int index)
{
    if (Row* row = rowShowing(index))
        return *row;
    // A waiting row, else a new one.
    auto spare = std::find_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.index < 0; });
    if (spare == m_rows.end()) {
        m_rows.push_back({makeRow(), -1});
        spare = m_rows.end() - 1;
    }
    assign(*spare, index);
    return *spare;
}

double List::rowHeight() const { return m_rowHeight > 0 ? m_rowHeight : kEstimatedRowHeight; }

// Serves rowFor() when no row is waiting. Without a factory, or when it yields null, the default
// label row is used. m_rowsCreated goes up here and is not lowered when rows are deleted.
ItemRenderer* List::makeRow()
{
    // The data group parents the row.
    ItemRenderer* r = m_itemRenderer ? m_itemRenderer->newInstanceOf<ItemRenderer>().release() : nullptr;
    if (!r)
        r = new LabelItemRenderer;
    r->setOwner(this);
    m_dataGroup->addRow(r);
    m_drag->watch(r);
    ++m_rowsCreated;
    return r;
}

void List::assign(Row& row, int index)
{
    ItemRenderer* r = row.renderer;
    const Value item = getItemAt(index);
    // Index, label and selection are in place before the data, so code that runs on "dataChange"
    // already reads the new item's values.
    row.index = index;
    r->setItemIndex(index);
    r->setLabel(itemToLabel(item));
    r->setSelected(index == selectedIndex());
    // Last: the row's watchers move to the new item on this assignment.
    r->setData(item);
    r->setVisible(true);
}

// The row keeps its old data while it waits; assign() replaces it. It is hidden because its
// position is no longer kept up to date.
void List::park(Row& row)
{
    row.index = -1;
    if (row.renderer) {
        row.renderer->setItemIndex(-1);
        row.renderer->setVisible(false);
    }
}

void List::dropRows()
{
    for (Row& row : m_rows)
        if (ItemRenderer* r = row.renderer) {
            // deleteLater() lets a row finish an event it may be handling right now; hiding it
            // removes it from view until then.
            r->hide();
            r->deleteLater();
        }
    m_rows.clear();
    // Zero makes the next layoutRows() measure a row of the new kind.
    m_rowHeight = 0;
}

void List::layoutRows()
{
    if (!m_dataGroup)
        return;
    const int n = length();
    const double vh = m_viewportHeight;
    // Without a known height the number of rows to make is unknown. When measureFirstRow() has to
    // wait for the running layout pass, nothing more is done until the next call.
    if (m_rowHeight <= 0 && n > 0 && vh > 0 && !measureFirstRow())
        return;
    const double rh = rowHeight();
    const int value = m_scroller->verticalScrollBar()->value();
    // With rows 40 high, a viewport of 100 and a scroll value of 50, first is 1 and last is 4:
    // rows 1, 2 and 3 are shown at -10, 30 and 70.
    const int first = std::clamp(int(std::floor(value / rh)), 0, n);
    const int last = std::clamp(int(std::ceil((value + vh) / rh)), first, n);

    // Parking comes before the loop below so that rowFor() finds these rows waiting and makes no
    // new ones.
    for (Row& row : m_rows)
        if (row.index >= 0 && (row.index < first || row.index >= last))
            park(row);
    for (int i = first; i < last; ++i) {
        Row* row = &rowFor(i);
        row->renderer->setLayoutBoundsSize(m_viewportWidth, rh);
        row->renderer->setLayoutBoundsPosition(0, i * rh - value);
    }

    // Keep no more rows than this height can ever show.
    const size_t cap = size_t(std::ceil(vh / rh)) + 1;
    // Just the waiting rows are deleted. With a viewport of 100 and rows of 40 the cap is 4, which
    // is what a scroll value of 30 needs: a cut row at each edge and two whole ones.
    for (auto it = m_rows.begin(); m_rows.size() > cap && it != m_rows.end();) {
        if (it->index >= 0) {
            ++it;
            continue;
        }
        if (ItemRenderer* r = it->renderer) {
            r->hide();
            r->deleteLater();
        }
        it = m_rows.erase(it);
    }
}

// The caller must make sure there is at least one item, else the upper bound of the clamp below
// would be -1. The height found reaches m_rowHeight through rowsMeasured(), or through the
// fallback at the end.
bool List::measureFirstRow()
{
    // One row is made and measured before the others, so that no more are made than fit.
    QScrollBar* bar = m_scroller->verticalScrollBar();
    const int first = std::clamp(int(bar->value() / kEstimatedRowHeight), 0, length() - 1);
    Row* row = &rowFor(first);
    // NaN leaves the height open, so the row reports its own instead of one imposed on it.
    row->renderer->setLayoutBoundsSize(m_viewportWidth, NaN);
    row->renderer->setLayoutBoundsPosition(0, 0);
    // Outside a layout pass the row is measured right here. Inside one, the first call asks for
    // another round and returns false; m_measuring lets the second call go on, so a row that
    // measures nothing cannot make the list wait forever.
    if (!LayoutManager::instance()->isValidating()) {
        LayoutManager::instance()->validateNow();
    } else if (!m_measuring) {
        // Measured in the pass's next round; the others follow then.
        m_measuring = true;
        invalidateDisplayList();
        return false;
    }
    m_measuring = false;
    // A row that measures nothing is given the usual height.
    if (m_rowHeight <= 0)
        m_rowHeight = row->renderer->getPreferredBoundsHeight() > 0 ? row->renderer->getPreferredBoundsHeight()
                                                                     : kEstimatedRowHeight;
    return true;
}

// m_rows is in no particular order after reuse, so the lowest index has to be searched for.
void List::rowsMeasured()
{
    // The row of the first item in view speaks for all.
    const Row* best = nullptr;
    for (const Row& r : m_rows)
        if (r.index >= 0 && r.renderer && (!best || r.index < best->index))
            best = &r;
    if (!best)
        return;
    const double h = best->renderer->getPreferredBoundsHeight();
    // An unchanged height invalidates nothing, which lets the cycle of measuring and layout come
    // to rest. A height of 0 leaves the previous one in force.
    if (h > 0 && h != m_rowHeight) {
        m_rowHeight = h;
        invalidateSize();
        invalidateDisplayList();
    }
}

void List::updateScrollRange()
{
    if (!m_scroller)
        return;
    QScrollBar* bar = m_scroller->verticalScrollBar();
    const int content = int(std::ceil(length() * rowHeight()));
    const int vh = int(m_viewportHeight);
    bar->setPageStep(std::max(1, vh));
    bar->setSingleStep(std::max(1, int(rowHeight() / 2)));
    // Ten rows of 40 in a viewport of 100 give a range of 0 to 300. If the range shrinks below the
    // current value, Qt moves the value and the valueChanged handler lays out the rows.
    bar->setRange(0, std::max(0, content - vh));
}

// With rows of 40 and a viewport of 100, showing item 3 (120 to 160) scrolls from 0 to 60, but
// from 200 back to 120. Changing the value lays out the rows before this returns.
void List::ensureIndexIsVisible(int index)
{
    if (!m_scroller || index < 0 || index >= length())
        return;
    QScrollBar* bar = m_scroller->verticalScrollBar();
    const double top = index * rowHeight();
    const double bottom = top + rowHeight();
    if (top < bar->value())
        bar->setValue(int(std::floor(top)));
    else if (bottom > bar->value() + m_viewportHeight)
        bar->setValue(int(std::ceil(bottom - m_viewportHeight)));
}

// ---- the items ----

void List::itemsChanged(const CollectionEvent* e)
{
    const QString kind = e ? e->kind() : QString();
    const int loc = e ? e->location() : -1;
    const int n = e ? int(e->items().size()) : 0;
    // An insert of 2 items at 3 turns rows 2, 3, 4 into 2, 5, 6. layoutRows() then fills the gap
    // and parks what was pushed out of view.
    if (kind == CollectionEvent::Kind::ADD && loc >= 0) {
        // Rows keep their items; those below move down.
        for (Row& row : m_rows)
            if (row.index >= loc)
                row.index += n;
    } else if (kind == CollectionEvent::Kind::REMOVE && loc >= 0) {
        // Removing 2 items at 3 parks rows 3 and 4, and row 5 becomes 3 with its data untouched.
        for (Row& row : m_rows) {
            if (row.index >= loc + n)
                row.index -= n;
            else if (row.index >= loc)
                park(row);
        }
    } else if (kind == CollectionEvent::Kind::REPLACE && loc >= 0) {
        // The index stays the same, so rowFor() would take the row as up to date; the new item
        // must be assigned here. An event without items counts as one replaced item.
        for (Row& row : m_rows)
            if (row.index >= loc && row.index < loc + std::max(n, 1) && row.index < length())
                assign(row, row.index);
    } else {
        // Parking the rows forces layoutRows() to assign their items anew, even at unchanged
        // positions.
        for (Row& row : m_rows)
            park(row);
        // Another item list starts from its top.
        if (!e && m_scroller)
            m_scroller->verticalScrollBar()->setValue(0);
    }
    // Shifted rows learn their new index here, since layoutRows() does not reassign a row that
    // already shows its item.
    for (Row& row : m_rows)
        if (row.index >= 0 && row.renderer)
            row.renderer->setItemIndex(row.index);
    // The range comes first because it may move the scroll value that layoutRows() reads.
    updateScrollRange();
    layoutRows();
    invalidateSize();
    invalidateDisplayList();
}

// The data is not assigned again, so no "dataChange" is sent. Waiting rows get their label in
// assign().
void List::labelsChanged()
{
    for (Row& row : m_rows)
        if (row.index >= 0 && row.renderer)
            row.renderer->setLabel(itemToLabel(getItemAt(row.index)));
}

// Goes through the shown rows one by one, not just the old and new choice, because itemsChanged()
// may have assigned rows while the selection was still the previous one.
void List::showSelection()
{
    const int selected = selectedIndex();
    for (Row& row : m_rows)
        if (row.index >= 0 && row.renderer)
            row.renderer->setSelected(row.index == selected);
}

void List::onRowClick(Event& e)
{
    // The row that holds whatever was clicked.
    auto* w = dynamic_cast<QWidget*>(e.target());
    for (; w && w != m_dataGroup; w = w->parentWidget()) {
        if (auto* r = qobject_cast<ItemRenderer*>(w)) {
            const int index = r->itemIndex();
            // The comparison rejects a renderer that is not a row of this list, such as one nested
            // inside a row. The click is also ignored when the list or a parent below the window
            // is disabled.
            if (index >= 0 && rendererAt(index) == r && isEnabledTo(window()) && enabled())
                commitSelection(index, true);
            return;
        }
    }
}

// ---- look ----

void List::createChildren()
{
    m_scroller = new QAbstractScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What lies under the list shows through wherever the rows draw nothing.
    m_scroller->setAutoFillBackground(false);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_dataGroup = new ListDataGroup(this);
    m_dataGroup->setParent(m_scroller->viewport());
    m_dataGroup->setAutoFillBackground(false);
    // Qt hides a widget when setParent() is called, so it has to be shown again.
    m_dataGroup->setVisible(true);
    m_dataGroup->initialize();
    // One listener on the group serves the rows, whose clicks bubble up to it.
    m_dataGroup->addEventListener(MouseEvent::CLICK, m_clickListener);
    m_drag = new DragScroll(this, DragScroll::Area::ofBars(nullptr, m_scroller->verticalScrollBar()));
    m_drag->watch(m_dataGroup);
    // The value can also move during a layout pass, when updateScrollRange() shrinks the range;
    // validation must not be started again from there.
    connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        layoutRows();
        // The rows that came into view are laid out before they are painted.
        if (!LayoutManager::instance()->isValidating())
            LayoutManager::instance()->validateNow();
    });
}

double List::borderInset() const
{
    return getStyle(QStringLiteral("borderVisible")).toBoolean() ? 1 : 0;
}

void List::measure()
{
    // A list shows a few rows when nothing sizes it.
    const double inset = 2 * borderInset();
    setMeasuredWidth(200 + inset);
    // With the estimated height of 40 and no border this asks for 200 by 200. The minimum is just
    // the border, as rows can scroll.
    setMeasuredHeight(rowHeight() * 5 + inset);
    setMeasuredMinWidth(inset);
    setMeasuredMinHeight(inset);
}

void List::updateDisplayList(double w, double h)
{
    if (!m_scroller)
        return;
    const double inset = borderInset();
    const int sw = int(std::max(0.0, w - 2 * inset));
    const int sh = int(std::max(0.0, h - 2 * inset));
    m_scroller->setGeometry(int(inset), int(inset), sw, sh);
    m_scroller->show();
    // The scroll bar appears only when the rows overflow; rows take the rest of the width.
    const bool overflow = length() * rowHeight() > sh;
    m_scroller->setVerticalScrollBarPolicy(overflow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = overflow ? m_scroller->verticalScrollBar()->sizeHint().width() : 0;
    // The viewport size must be stored before updateScrollRange() and layoutRows(), which both
    // work from it.
    m_viewportWidth = std::max(0, sw - bar);
    m_viewportHeight = sh;
    m_dataGroup->setLayoutBoundsPosition(0, 0);
    m_dataGroup->setLayoutBoundsSize(m_viewportWidth, m_viewportHeight);
    updateScrollRange();
    layoutRows();
    update();
}

void List::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ColorOffset off = effectiveColorOffset();
    QColor bg = QColor::fromRgb(off.apply(getStyleColor(QStringLiteral("contentBackgroundColor"))));
    const double a = getStyleNumber(QStringLiteral("contentBackgroundAlpha"));
    // A NaN alpha counts as opaque; other values are held to the range from 0 to 1.
    bg.setAlphaF(float(std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0)));
    if (bg.alpha() > 0)
        p.fillRect(rect(), bg);
    if (borderInset() > 0) {
        QColor border = QColor::fromRgb(off.apply(getStyleColor(QStringLiteral("borderColor"))));
        const double ba = getStyleNumber(QStringLiteral("borderAlpha"));
        border.setAlphaF(float(std::isnan(ba) ? 1.0 : std::clamp(ba, 0.0, 1.0)));
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel offset centres the 1-wide pen on the outermost pixels, the strip
        // borderInset() keeps free of rows.
        p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
}

} // namespace platform
