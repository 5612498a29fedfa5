#pragma once

#include "platform/components/lists/ListBase.h"

class QComboBox;
class QLineEdit;

namespace platform {

// A chooser over an item list with an editable text: the user picks an item from the
// drop-down (mouse or keyboard) or types its label (the drop-down offers the items that
// begin with the typed text).
//
// Events: "change" (an IndexChangeEvent) only for a choice of the user that changes the
// selection; "valueCommit" for every change of the selection, by the user or by code;
// "reselect" when the user picks in the drop-down the item that is already selected.
// A typed text chooses the item of that label, else the first item whose label it begins
// (in any case); one that begins no label, or an empty text, leaves nothing selected (-1).
//
// A new item list keeps the selected item when it holds that very item; otherwise the
// selection is cleared.
class ComboBox : public ListBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString RESELECT = QStringLiteral("reselect");

    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    // Shown, greyed, while nothing is selected and nothing is typed.
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);

    // The Qt controls underneath (tests drive them like a user).
    QComboBox* comboBox() const { return m_combo; }
    QLineEdit* textInput() const;

protected:
    void measure() override;
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;
    void styleChanged(const QString& name) override;
    void commitProperties() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void itemsChanged(const CollectionEvent* e) override;
    void labelsChanged() override;
    void showSelection() override;
    int selectionForNewList() const override;

private:
    void rebuildItems();
    void userPicked(int index);
    void userTyped();
    int findLabel(const QString& text) const;

    QString m_prompt;

    QComboBox* m_combo;
    bool m_syncing = false;
    bool m_stylesDirty = true;
};

} // namespace platform
