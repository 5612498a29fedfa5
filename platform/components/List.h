#pragma once

#include "platform/components/UIComponent.h"

#include <QList>
#include <QPointer>

class QScrollArea;

namespace platform {

class ClassFactory;
class ItemRenderer;
class ListDataGroup;

// A scrolling column of rows, one per item of its data provider (an ArrayList or an
// ArrayCollection). Rows follow the collection's changes. A row chosen by the user becomes
// the selection and the list sends "change"; a selection made by code sends only
// "valueCommit".
class List : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString VALUE_COMMIT = QStringLiteral("valueCommit");

    explicit List(QWidget* parent = nullptr);
    ~List() override;

    // An ArrayList or an ArrayCollection; anything else shows no rows.
    Value dataProvider() const { return m_dataProvider; }
    void setDataProvider(const Value& provider);
    int length() const;
    Value getItemAt(int index) const;

    QString labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    // (item) -> text; takes precedence over labelField.
    Value labelFunction() const { return m_labelFunction; }
    void setLabelFunction(const Value& fn);
    QString itemToLabel(const Value& item) const;

    // Makes the rows; null: the default row with the item's label.
    std::shared_ptr<ClassFactory> itemRenderer() const { return m_itemRenderer; }
    void setItemRenderer(std::shared_ptr<ClassFactory> factory);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    Value selectedItem() const;
    void setSelectedItem(const Value& item);

    // The row showing item `index`, null when there is none.
    ItemRenderer* rendererAt(int index) const;
    int rendererCount() const { return int(m_renderers.size()); }
    QScrollArea* scroller() const { return m_scroller; }
    ListDataGroup* dataGroup() const { return m_dataGroup; }

protected:
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void attachProvider();
    void detachProvider();
    void rebuildRows();
    ItemRenderer* makeRenderer(int index);
    void updateRenderer(ItemRenderer* r, int index);
    void renumber();
    void onCollectionChange(Event& e);
    void onRowClick(Event& e);
    // A user's choice: selection, then "change".
    void chooseByUser(int index);
    void commitSelection(int index);
    double borderInset() const;

    Value m_dataProvider = Value::null();
    IEventDispatcher* m_providerDispatcher = nullptr;
    Listener m_collectionListener;
    Listener m_clickListener;
    QString m_labelField = QStringLiteral("label");
    Value m_labelFunction = Value::null();
    std::shared_ptr<ClassFactory> m_itemRenderer;
    int m_selectedIndex = -1;

    QScrollArea* m_scroller = nullptr;
    ListDataGroup* m_dataGroup = nullptr;
    QList<QPointer<ItemRenderer>> m_renderers;
};

// The column inside a list's scroller: its rows stacked top to bottom, each as wide as the
// column.
class ListDataGroup : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ListDataGroup(List* list = nullptr);
    void insertRow(ItemRenderer* r);
    QList<ItemRenderer*> rows() const;
    void setRows(const QList<ItemRenderer*>& rows);
    void setViewportWidth(double w);
    // The parent along which events and styles go: the list, not the scroller's widgets.
    UIComponent* eventParent() const override;
    IStyleClient* styleParent() const override;

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    QPointer<List> m_list;
    QList<QPointer<ItemRenderer>> m_rows;
    double m_viewportWidth = 0;
};

} // namespace platform
