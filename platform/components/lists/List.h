#pragma once

#include "platform/components/lists/ListBase.h"

#include <QPointer>

#include <vector>

class QAbstractScrollArea;

namespace platform {

class ClassFactory;
class ItemRenderer;
class DragScroll;
class ListDataGroup;

// A scrolling column of rows over the items of its data provider. Only the rows in view
// exist (at most the number that fit plus one more for a row cut at each edge); as the user
// scrolls or the items change, rows are handed other items: the row's `data` is assigned
// again (it sends "dataChange" every time) and that is the only way a row learns its item.
// Rows come from `itemRenderer` (a ClassFactory of an ItemRenderer class), or are the
// default row showing the item's label.
//
// All rows of a list are as tall as one of them measures; the first row made sets the
// height until rows measure again.
//
// Scrolling: the wheel, the scroll bar, and a press and drag on the rows (a drag longer than
// the platform's drag distance scrolls and is no click). A row chosen by the user becomes the
// selection (see ListBase); the selection stays with its item, not with a row. Events that
// bubble from a row reach listeners on the list.
class List : public ListBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString VALUE_COMMIT = QStringLiteral("valueCommit");

    explicit List(QWidget* parent = nullptr);
    ~List() override;

    // Makes the rows; null: the default row with the item's label.
    std::shared_ptr<ClassFactory> itemRenderer() const { return m_itemRenderer; }
    void setItemRenderer(std::shared_ptr<ClassFactory> factory);

    // The row showing item `index`, null when that item is not in view.
    ItemRenderer* rendererAt(int index) const;
    // Rows showing an item now.
    int rendererCount() const;
    // Rows the list holds, in view or waiting for another item.
    int rowCount() const { return int(m_rows.size()); }
    // Rows made over the list's life.
    int rowsCreated() const { return m_rowsCreated; }
    double rowHeight() const;
    // Scrolls the least that shows item `index` whole.
    void ensureIndexIsVisible(int index);
    QAbstractScrollArea* scroller() const { return m_scroller; }
    ListDataGroup* dataGroup() const { return m_dataGroup; }

    // The data group's rows measured again.
    void rowsMeasured();

protected:
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent* e) override;
    void itemsChanged(const CollectionEvent* e) override;
    void labelsChanged() override;
    void showSelection() override;

private:
    struct Row {
        QPointer<ItemRenderer> renderer;
        int index = -1;   // the item shown; -1 while the row waits
    };
    ItemRenderer* makeRow();
    void assign(Row& row, int index);
    void park(Row& row);
    void dropRows();
    Row* rowShowing(int index);
    // The row showing item `index`, handed that item if it had to be found.
    Row& rowFor(int index);
    // Shows the items in view in rows, taking rows from those that left the view.
    void layoutRows();
    // Makes the row of the first item in view and measures it; whether its height is known.
    bool measureFirstRow();
    void updateScrollRange();
    int viewportHeight() const;
    void onRowClick(Event& e);
    double borderInset() const;

    std::shared_ptr<ClassFactory> m_itemRenderer;
    Listener m_clickListener;

    QAbstractScrollArea* m_scroller = nullptr;
    ListDataGroup* m_dataGroup = nullptr;
    std::vector<Row> m_rows;
    int m_rowsCreated = 0;
    double m_rowHeight = 0;   // 0 until a row measured
    bool m_measuring = false;
    double m_viewportWidth = 0;
    double m_viewportHeight = 0;

    DragScroll* m_drag = nullptr;   // a press and drag on the rows
};

// The rows' area inside a list's scroller, as large as the viewport.
class ListDataGroup : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ListDataGroup(List* list = nullptr);
    void addRow(ItemRenderer* r);
    // The parent along which events and styles go: the list, not the scroller's widgets.
    UIComponent* eventParent() const override;
    IStyleClient* styleParent() const override;

protected:
    void measure() override;

private:
    QPointer<List> m_list;
};

} // namespace platform
