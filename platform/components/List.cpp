/*
 * Shows the items of an ArrayList or ArrayCollection as a scrolling column of rows and tracks
 * which one is selected. The list owns the logic and keeps one renderer per item in m_renderers,
 * where position i shows item i; the column widget only stacks the rows it is handed through
 * setRows. A new provider or row factory rebuilds the rows, while a collection event patches them
 * in place where it can, shifts the selected index and renumbers. Clicks reach chooseByUser, which
 * asks listeners first, and code goes straight to commitSelection. Layout passes between the two
 * widgets: the list sets the column's width, and a changed column height makes the list lay out
 * again.
 */
#include "platform/components/List.h"

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/collections/CollectionEvent.h"
#include "platform/components/ClassFactory.h"
#include "platform/components/FlexEvent.h"
#include "platform/components/IndexChangeEvent.h"
#include "platform/components/ItemRenderer.h"
#include "platform/components/PropertyHelpers.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace platform {

namespace {

// The two kinds of item list a list can show.
int providerLength(const Value& p)
{
    if (auto* l = p.as<ArrayList>())
        return l->length();
    if (auto* c = p.as<ArrayCollection>())
        return c->length();
    // Any other value counts as an empty list, so no rows are built for it.
    return 0;
}

// The index goes to the collection unchecked, so what happens out of range is up to the
// collection.
Value providerItem(const Value& p, int i)
{
    if (auto* l = p.as<ArrayList>())
        return l->getItemAt(i);
    if (auto* c = p.as<ArrayCollection>())
        return c->getItemAt(i);
    return Value();
}

int providerIndexOf(const Value& p, const Value& item)
{
    if (auto* l = p.as<ArrayList>())
        return l->getItemIndex(item);
    if (auto* c = p.as<ArrayCollection>())
        return c->getItemIndex(item);
    return -1;
}

} // namespace

// ---- ListDataGroup ----

const Class& ListDataGroup::staticClass()
{
    // The factory here makes a column without a list; eventParent() and styleParent() then fall
    // back to the base class.
    static const Class c(QStringLiteral("spark.components.DataGroup"), &UIComponent::staticClass(),
                         [] { return std::make_unique<ListDataGroup>(); });
    return c;
}

const PropertyTable& ListDataGroup::staticProperties() { return UIComponent::staticProperties(); }

ListDataGroup::ListDataGroup(List* list) : UIComponent(nullptr), m_list(list) {}

UIComponent* ListDataGroup::eventParent() const { return m_list ? m_list.data() : UIComponent::eventParent(); }

IStyleClient* ListDataGroup::styleParent() const
{
    return m_list ? static_cast<IStyleClient*>(m_list.data()) : UIComponent::styleParent();
}

QList<ItemRenderer*> ListDataGroup::rows() const
{
    QList<ItemRenderer*> out;
    // The pointers are weak, so a row deleted elsewhere reads as null here and is skipped.
    for (const auto& r : m_rows)
        if (r)
            out.append(r.data());
    return out;
}

// Replaces the whole order of rows. Rows left out are neither hidden nor deleted here: the list
// does that before it calls.
void ListDataGroup::setRows(const QList<ItemRenderer*>& rows)
{
    m_rows.clear();
    for (ItemRenderer* r : rows) {
        // Rows that stay keep their parent; new ones arrive without this parent and are attached
        // now.
        if (r->parentWidget() != this)
            attachChild(r);
        m_rows.append(r);
    }
    invalidateSize();
    invalidateDisplayList();
}

void ListDataGroup::setViewportWidth(double w)
{
    // The list calls this in each of its layout passes, so an unchanged width must not invalidate
    // again, or the two would keep triggering each other.
    if (m_viewportWidth == w)
        return;
    m_viewportWidth = w;
    invalidateSize();
    invalidateDisplayList();
}

void ListDataGroup::measure()
{
    double h = 0, w = 0;
    for (ItemRenderer* r : rows()) {
        if (!r->includeInLayout())
            continue;
        h += r->getPreferredBoundsHeight();
        w = std::max(w, r->getPreferredBoundsWidth());
    }
    // Compared before setMeasuredHeight() overwrites the old height. A row that grows thus makes
    // the list resize the column and decide anew about the scroll bar.
    const bool changed = h != measuredHeight();
    setMeasuredWidth(std::max(w, m_viewportWidth));
    setMeasuredHeight(h);
    // The list sizes this column inside its scroller.
    if (changed && m_list)
        m_list->invalidateDisplayList();
}

// Ignores the size passed in and uses the width the list set. Rows of heights 20 and 30 land at y
// 0 and 20; a row excluded from layout leaves no gap.
void ListDataGroup::updateDisplayList(double, double)
{
    double y = 0;
    for (ItemRenderer* r : rows()) {
        if (!r->includeInLayout())
            continue;
        const double rh = r->getPreferredBoundsHeight();
        r->setLayoutBoundsSize(m_viewportWidth, rh);
        r->setLayoutBoundsPosition(0, y);
        y += rh;
    }
}

// ---- List ----

const Class& List::staticClass()
{
    static const Class c(QStringLiteral("spark.components.List"), &UIComponent::staticClass(),
                         [] { return std::make_unique<List>(); });
    return c;
}

const PropertyTable& List::staticProperties()
{
    using C = List;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<C>("dataProvider", PropType::Object, [](const C& c) { return c.dataProvider(); },
                            [](C& c, const Value& v) { c.setDataProvider(v); }, true));
        t.add(propertyOf<C>("labelField", PropType::String, [](const C& c) { return c.labelField(); },
                            [](C& c, const Value& v) { c.setLabelField(v.toStringOrNull()); }));
        t.add(propertyOf<C>("labelFunction", PropType::Function, [](const C& c) { return c.labelFunction(); },
                            [](C& c, const Value& v) { c.setLabelFunction(v); }));
        t.add(propertyOf<C>("itemRenderer", PropType::Object,
                            [](const C& c) { return Value(std::static_pointer_cast<Object>(c.itemRenderer())); },
                            [](C& c, const Value& v) { c.setItemRenderer(v.asSharedOf<ClassFactory>()); }));
        // Both selection properties name VALUE_COMMIT because a new selection is announced by that
        // event, not by a property change.
        t.add(propertyOf<C>("selectedIndex", PropType::Int, [](const C& c) { return c.selectedIndex(); },
                            [](C& c, const Value& v) { c.setSelectedIndex(v.toInt32()); }, true, VALUE_COMMIT));
        t.add(propertyOf<C>("selectedItem", PropType::Any, [](const C& c) { return c.selectedItem(); },
                            [](C& c, const Value& v) { c.setSelectedItem(v); }, true, VALUE_COMMIT));
        t.add(propertyOf<C>("length", PropType::Int, [](const C& c) { return c.length(); }));
        return t;
    }();
    return table;
}

List::List(QWidget* parent) : UIComponent(parent)
{
    m_collectionListener = makeListener([this](Event& e) { onCollectionChange(e); });
    m_clickListener = makeListener([this](Event& e) { onRowClick(e); });
}

List::~List()
{
    // The collection may outlive the list, and the listener captures this list, so it is taken off
    // here.
    detachProvider();
}

int List::length() const { return providerLength(m_dataProvider); }

Value List::getItemAt(int index) const { return providerItem(m_dataProvider, index); }

void List::setDataProvider(const Value& provider)
{
    if (m_dataProvider.strictEquals(provider))
        return;
    // The order matters: detachProvider() looks at m_dataProvider, so it must run while that still
    // holds the old collection. The rows are then built with the old index still in force, and
    // commitSelection(-1) clears the mark and sends "valueCommit" if anything was selected.
    const Value old = m_dataProvider;
    detachProvider();
    m_dataProvider = provider;
    attachProvider();
    rebuildRows();
    commitSelection(-1);
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("dataProvider"), old, provider);
}

void List::attachProvider()
{
    // Only the two kinds that the provider helpers can read are listened to; for others the
    // dispatcher stays null.
    Object* o = m_dataProvider.asObject();
    if (!o || (!dynamic_cast<ArrayList*>(o) && !dynamic_cast<ArrayCollection*>(o)))
        return;
    m_providerDispatcher = dynamic_cast<IEventDispatcher*>(o);
    // Weak: the list holds the handle, so the collection never calls into a dead list.
    if (m_providerDispatcher)
        m_providerDispatcher->addEventListener(CollectionEvent::COLLECTION_CHANGE, m_collectionListener, false, 0,
                                               true);
}

void List::detachProvider()
{
    if (m_providerDispatcher && m_dataProvider.asObject())
        m_providerDispatcher->removeEventListener(CollectionEvent::COLLECTION_CHANGE, m_collectionListener);
    m_providerDispatcher = nullptr;
}

void List::setLabelField(const QString& field)
{
    if (m_labelField == field)
        return;
    m_labelField = field;
    // Relabels the existing rows without rebuilding them, which relies on row i showing item i.
    for (int i = 0; i < m_renderers.size(); ++i)
        if (m_renderers[i])
            m_renderers[i]->setLabel(itemToLabel(getItemAt(i)));
}

void List::setLabelFunction(const Value& fn)
{
    // There is no test for an equal value, so setting the same function again computes the labels
    // afresh.
    m_labelFunction = fn;
    for (int i = 0; i < m_renderers.size(); ++i)
        if (m_renderers[i])
            m_renderers[i]->setLabel(itemToLabel(getItemAt(i)));
}

// Tries the function, then the field, then the item's own text. The function is asked first and so
// also receives null items. An object whose label field is null falls through to its own
// toString().
QString List::itemToLabel(const Value& item) const
{
    if (m_labelFunction.isFunction())
        return m_labelFunction.call(Value::null(), {item}).toString();
    if (item.isNullish())
        return QString();
    if (const Object* o = item.asObject()) {
        if (!m_labelField.isEmpty() && o->has(m_labelField)) {
            const Value v = o->get(m_labelField);
            if (!v.isNullish())
                return v.toString();
        }
    }
    return item.toString();
}

void List::setItemRenderer(std::shared_ptr<ClassFactory> factory)
{
    m_itemRenderer = std::move(factory);
    // The selected index is kept: updateRenderer() marks the new row at that index as selected.
    rebuildRows();
}

Value List::selectedItem() const
{
    return m_selectedIndex >= 0 ? getItemAt(m_selectedIndex) : Value();
}

void List::setSelectedIndex(int index)
{
    // An index out of range clears the selection instead of being clamped: with 3 items, 3 and -2
    // both become -1.
    if (index < -1 || index >= length())
        index = -1;
    commitSelection(index);
}

// With a provider of neither kind the index is -1, which clears the selection.
void List::setSelectedItem(const Value& item) { commitSelection(providerIndexOf(m_dataProvider, item)); }

// The old row is unmarked before the index is overwritten, since the index is what finds it. Works
// before any rows exist too: rendererAt() gives null, and rows built later take their mark from
// m_selectedIndex. The event goes last, so listeners see the new state.
void List::commitSelection(int index)
{
    if (index == m_selectedIndex)
        return;
    if (ItemRenderer* r = rendererAt(m_selectedIndex))
        r->setSelected(false);
    m_selectedIndex = index;
    if (ItemRenderer* r = rendererAt(m_selectedIndex))
        r->setSelected(true);
    dispatchSimpleEvent(FlexEvent::VALUE_COMMIT);
}

// Sends "changing", which a listener can cancel with nothing altered yet, then "valueCommit"
// through commitSelection(), then "change". Clicking the row already selected sends nothing.
void List::chooseByUser(int index)
{
    if (index < 0 || index >= length() || index == m_selectedIndex)
        return;
    // Saved now because commitSelection() overwrites it and the "change" event still needs it.
    const int old = m_selectedIndex;
    IndexChangeEvent changing(IndexChangeEvent::CHANGING, false, true, old, index);
    dispatchEvent(changing);
    if (changing.isDefaultPrevented())
        return;
    commitSelection(index);
    IndexChangeEvent change(IndexChangeEvent::CHANGE, false, false, old, index);
    dispatchEvent(change);
}

ItemRenderer* List::rendererAt(int index) const
{
    return index >= 0 && index < m_renderers.size() ? m_renderers[index].data() : nullptr;
}

void List::createChildren()
{
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The list sizes the column itself in updateDisplayList(), so the scroll area must not stretch
    // it.
    m_scroller->setWidgetResizable(false);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setAutoFillBackground(false);
    m_dataGroup = new ListDataGroup(this);
    m_dataGroup->setAutoFillBackground(false);
    m_scroller->setWidget(m_dataGroup);
    m_dataGroup->initialize();
    // One listener on the column serves all rows, so rows can come and go without being wired up;
    // onRowClick() works out which one was hit.
    m_dataGroup->addEventListener(MouseEvent::CLICK, m_clickListener);
    // A provider set before this point built no rows, because rebuildRows() returns early without
    // a column.
    rebuildRows();
}

// The row comes back without being placed in the column; setRows() attaches it. LabelItemRenderer
// stands in when there is no factory or it yields no renderer.
ItemRenderer* List::makeRenderer(int index)
{
    ItemRenderer* r = nullptr;
    if (m_itemRenderer)
        r = m_itemRenderer->newInstanceOf<ItemRenderer>().release();   // the list parents it
    if (!r)
        r = new LabelItemRenderer;
    r->setOwner(this);
    updateRenderer(r, index);
    return r;
}

void List::updateRenderer(ItemRenderer* r, int index)
{
    const Value item = getItemAt(index);
    r->setItemIndex(index);
    r->setLabel(itemToLabel(item));
    r->setSelected(index == m_selectedIndex);
    // Data goes last, so whatever it sets off in the row finds the index, label and selected state
    // already in place.
    r->setData(item);
}

void List::rebuildRows()
{
    if (!m_dataGroup)
        return;
    // Hidden at once but deleted later, because a rebuild can be started by a handler that is
    // still running inside one of these rows.
    for (const auto& r : m_renderers)
        if (r) {
            r->hide();
            r->deleteLater();
        }
    m_renderers.clear();
    QList<ItemRenderer*> rows;
    const int n = length();
    for (int i = 0; i < n; ++i) {
        ItemRenderer* r = makeRenderer(i);
        rows.append(r);
        m_renderers.append(r);
    }
    m_dataGroup->setRows(rows);
    invalidateSize();
    invalidateDisplayList();
}

// Brings the rows back in line with m_renderers and m_selectedIndex after an insert or removal has
// shifted them. Needs m_dataGroup, which onCollectionChange() checks first.
void List::renumber()
{
    QList<ItemRenderer*> rows;
    for (int i = 0; i < m_renderers.size(); ++i)
        if (ItemRenderer* r = m_renderers[i]) {
            r->setItemIndex(i);
            r->setSelected(i == m_selectedIndex);
            rows.append(r);
        }
    m_dataGroup->setRows(rows);
    invalidateSize();
    invalidateDisplayList();
}

// Expects the collection to have changed already, since new rows read their items from it by
// index. The new selection is worked out in a local and stored after the rows are patched;
// renumber() then corrects marks made under the old index.
void List::onCollectionChange(Event& e)
{
    auto* ce = dynamic_cast<CollectionEvent*>(&e);
    if (!ce || !m_dataGroup) {
        rebuildRows();
        return;
    }
    const QString& kind = ce->kind();
    const int loc = ce->location();
    const int n = int(ce->items().size());
    const int before = m_selectedIndex;
    int selection = m_selectedIndex;
    // A location equal to the row count is allowed: it appends.
    if (kind == CollectionEvent::Kind::ADD && loc >= 0 && loc <= m_renderers.size()) {
        for (int i = 0; i < n; ++i)
            m_renderers.insert(loc + i, makeRenderer(loc + i));
        // The same item stays selected: with index 3 selected, adding 2 items at 1 moves it to 5.
        if (selection >= loc)
            selection += n;
    } else if (kind == CollectionEvent::Kind::REMOVE && loc >= 0 && loc + n <= m_renderers.size()) {
        // Each removal closes the gap, so the next row to go is again at loc.
        for (int i = 0; i < n; ++i) {
            if (ItemRenderer* r = m_renderers.takeAt(loc)) {
                r->hide();
                r->deleteLater();
            }
        }
        // Removing 2 items at 1 clears a selection at 1 or 2 and moves one at 4 to 2.
        if (selection >= loc && selection < loc + n)
            selection = -1;
        else if (selection >= loc + n)
            selection -= n;
    } else if (kind == CollectionEvent::Kind::REPLACE && loc >= 0 && loc < m_renderers.size()) {
        // An event without items still refreshes the row at loc, and the range stops at the last
        // row. The rows are reused, not remade.
        for (int i = loc; i < std::min<int>(loc + std::max(n, 1), m_renderers.size()); ++i)
            if (ItemRenderer* r = m_renderers[i])
                updateRenderer(r, i);
    } else {
        // Other kinds of change, or a location that doesn't fit the rows, give no way to follow
        // the selected item, so it is dropped.
        rebuildRows();
        selection = -1;
    }
    // An empty collection gives -1 here, which is also the value for no selection.
    m_selectedIndex = std::min(selection, length() - 1);
    renumber();
    // Sent when the index moved, even if the same item is still selected. Neither "changing" nor
    // "change" is sent, as the user chose nothing.
    if (m_selectedIndex != before)
        dispatchSimpleEvent(FlexEvent::VALUE_COMMIT);
}

void List::onRowClick(Event& e)
{
    // The row that holds whatever was clicked.
    auto* w = dynamic_cast<QWidget*>(e.target());
    // Climbs from the clicked widget, which may be a label deep inside a row, to the nearest
    // renderer, and stops at the column.
    for (; w && w != m_dataGroup; w = w->parentWidget()) {
        if (auto* r = qobject_cast<ItemRenderer*>(w)) {
            const int index = int(m_renderers.indexOf(r));
            // A row already taken out but not yet deleted gives -1. Disabling the list or a parent
            // below the window also blocks the choice.
            if (index >= 0 && isEnabledTo(window()) && enabled())
                chooseByUser(index);
            return;
        }
    }
}

double List::borderInset() const
{
    return getStyle(QStringLiteral("borderVisible")).toBoolean() ? 1 : 0;
}

void List::measure()
{
    // A list shows a few rows when nothing sizes it.
    double rowH = 0;
    if (ItemRenderer* r = rendererAt(0))
        rowH = r->getPreferredBoundsHeight();
    if (rowH <= 0)
        rowH = 40;
    const double inset = 2 * borderInset();
    setMeasuredWidth(200 + inset);
    // Five times the first row's height: rows of 24 with a border give 5 * 24 + 2 = 122. With no
    // first row, or one without height, 40 is used.
    setMeasuredHeight(rowH * 5 + inset);
    setMeasuredMinWidth(inset);
    setMeasuredMinHeight(inset);
}

void List::updateDisplayList(double w, double h)
{
    if (!m_scroller)
        return;
    // The scroller is inset on each side so that it doesn't cover the border that paintEvent()
    // draws.
    const double inset = borderInset();
    const int sw = int(std::max(0.0, w - 2 * inset));
    const int sh = int(std::max(0.0, h - 2 * inset));
    m_scroller->setGeometry(int(inset), int(inset), sw, sh);
    m_scroller->show();
    // Rows take the viewport's width; the scroll bar appears only when they overflow.
    double rowsH = 0;
    for (const auto& r : m_renderers)
        if (r && r->includeInLayout())
            rowsH += r->getPreferredBoundsHeight();
    // The bar's width is reserved only on overflow. A 200 by 100 list with a border has 198 by 98
    // inside; rows totalling 120 overflow, so with a bar 15 wide the column gets 183.
    const int bar = rowsH > sh ? m_scroller->verticalScrollBar()->sizeHint().width() : 0;
    m_dataGroup->setViewportWidth(std::max(0, sw - bar));
    m_dataGroup->setLayoutBoundsSize(std::max(0, sw - bar), rowsH);
    update();
}

void List::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ColorOffset off = effectiveColorOffset();
    QColor bg = QColor::fromRgb(off.apply(getStyleColor(QStringLiteral("contentBackgroundColor"))));
    const double a = getStyleNumber(QStringLiteral("contentBackgroundAlpha"));
    // An alpha style that is not a number counts as opaque; others are held to 0 to 1, the range
    // setAlphaF() accepts.
    bg.setAlphaF(float(std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0)));
    if (bg.alpha() > 0)
        p.fillRect(rect(), bg);
    if (borderInset() > 0) {
        QColor border = QColor::fromRgb(off.apply(getStyleColor(QStringLiteral("borderColor"))));
        const double ba = getStyleNumber(QStringLiteral("borderAlpha"));
        border.setAlphaF(float(std::isnan(ba) ? 1.0 : std::clamp(ba, 0.0, 1.0)));
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel offset centres the one-pixel pen on the outermost pixels: at width 100
        // the sides run at 0.5 and 99.5, within the widget.
        p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
}

} // namespace platform
