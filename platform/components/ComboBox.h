#pragma once

#include "platform/components/SkinnableComponent.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace platform {

class ArrayList;

// A chooser over an item list with an editable text: the user picks an item from the
// drop-down (mouse or keyboard) or types its label (the drop-down offers the items that
// begin with the typed text).
//
// Events: "change" (an IndexChangeEvent) only for a choice of the user that changes the
// selection; "valueCommit" for every change of the selection, by the user or by code.
// A typed text chooses the item of that label, else the first item whose label it begins
// (in any case); one that begins no label, or an empty text, leaves nothing selected (-1).
//
// Selection set before the item list arrives is kept and applied when the list is set.
// A new item list keeps the selected item when it holds that very item; otherwise the
// selection is cleared.
class ComboBox : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static constexpr int NO_SELECTION = -1;

    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    // An ArrayList (or ArrayCollection), or null.
    Value dataProvider() const { return m_dataProvider; }
    void setDataProvider(const Value& list);
    QString labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    // function(item) -> text; takes precedence over labelField.
    Value labelFunction() const { return m_labelFunction; }
    void setLabelFunction(const Value& fn);
    // Shown, greyed, while nothing is selected and nothing is typed.
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The very item object of the list, or null.
    Value selectedItem() const;
    void setSelectedItem(const Value& item);

    int length() const;
    Value getItemAt(int index) const;
    QString itemToLabel(const Value& item) const;

    // The Qt controls underneath (tests drive them like a user).
    QComboBox* comboBox() const { return m_combo; }
    QLineEdit* textInput() const;

protected:
    void measure() override;
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;
    void styleChanged(const QString& name) override;
    void commitProperties() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rebuildItems();
    void collectionChanged();
    void showSelection();
    // Commits a selection; `byUser` adds the "change" event. Returns whether it changed.
    bool commitSelection(int index, bool byUser, bool showText = true);
    void userPicked(int index);
    void userTyped();
    int findLabel(const QString& text) const;

    Value m_dataProvider = Value::null();
    std::shared_ptr<ArrayList> m_list;
    Listener m_collectionListener;
    QString m_labelField = QStringLiteral("label");
    Value m_labelFunction = Value::null();
    QString m_prompt;

    int m_selectedIndex = NO_SELECTION;
    Value m_selectedItem = Value::null();
    // Asked for before there was a list.
    std::optional<int> m_pendingIndex;
    std::optional<Value> m_pendingItem;

    QComboBox* m_combo;
    bool m_syncing = false;
    bool m_stylesDirty = true;
};

} // namespace platform
