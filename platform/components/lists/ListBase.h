#pragma once

#include "platform/components/skins/SkinnableComponent.h"

#include <optional>

namespace platform {

class ArrayList;
class CollectionEvent;

// What lists, choosers and button bars share: the item list (`dataProvider`, an ArrayList or
// an ArrayCollection), the text of an item (`labelField`, default "label", or
// `labelFunction`), and the selection.
//
// Selection: "change" (an IndexChangeEvent, after a cancelable "changing") only for a choice
// of the user that changes it; "valueCommit" for every change, by the user or by code. An
// index out of range selects nothing. A selection asked for before there is an item list is
// kept and applied when the list arrives. With `requireSelection`, an item is always selected
// while there are items. Through the list's changes the selection follows its item: an
// insert or removal before it moves the index, the removal of the item clears it.
class ListBase : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static constexpr int NO_SELECTION = -1;

    explicit ListBase(QWidget* parent = nullptr);
    ~ListBase() override;

    Value dataProvider() const { return m_dataProvider; }
    void setDataProvider(const Value& provider);
    // The item list the provider stands for (a collection's list), or null.
    const std::shared_ptr<ArrayList>& items() const { return m_items; }
    int length() const;
    Value getItemAt(int index) const;

    QString labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    // function(item) -> text; takes precedence over labelField.
    Value labelFunction() const { return m_labelFunction; }
    void setLabelFunction(const Value& fn);
    // The label function's text; else the label field's value (empty when it is null), when
    // the item has that field; else the item's own text form.
    QString itemToLabel(const Value& item) const;

    bool requireSelection() const { return m_requireSelection; }
    void setRequireSelection(bool on);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The very item object of the list, or null.
    Value selectedItem() const;
    void setSelectedItem(const Value& item);

protected:
    // The items changed: `e` says how, null for a new item list. Rebuild what shows them.
    virtual void itemsChanged(const CollectionEvent* e) = 0;
    // Labels are to be worked out again.
    virtual void labelsChanged() = 0;
    // Show the current selection.
    virtual void showSelection() = 0;
    // The selection a new item list starts with, when none was asked for before it came.
    virtual int selectionForNewList() const { return NO_SELECTION; }

    // Commits a selection; `byUser` adds "changing" and "change". `show` shows it first.
    // Returns whether the selection changed.
    bool commitSelection(int index, bool byUser, bool show = true);

private:
    void onCollectionChange(Event& e);
    int selectionAfter(const CollectionEvent* e) const;
    void detachProvider();

    Value m_dataProvider = Value::null();
    std::shared_ptr<ArrayList> m_items;
    Listener m_collectionListener;
    QString m_labelField = QStringLiteral("label");
    Value m_labelFunction = Value::null();
    bool m_requireSelection = false;

    int m_selectedIndex = NO_SELECTION;
    Value m_selectedItem = Value::null();
    // Asked for before there was an item list.
    std::optional<int> m_pendingIndex;
    std::optional<Value> m_pendingItem;
};

} // namespace platform
