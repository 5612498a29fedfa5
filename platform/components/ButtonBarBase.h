#pragma once

#include "platform/components/SkinnableComponent.h"

namespace platform {

class ArrayList;
class ButtonBarButton;
class Group;

// A row of buttons, one per item of the item list (`dataProvider`), each showing the
// item's label (`labelField`, default "label", or `labelFunction`).
//
// The buttons are the elements of `dataGroup`, in item order; each can be enabled and
// disabled on its own, and a disabled button cannot be chosen.
//
// Selection: "change" (an IndexChangeEvent) only when the user clicks a button other
// than the selected one; "valueCommit" for every change of the selection. With
// `requireSelection`, a new item list selects its first item, and a click on the
// selected button changes nothing.
class ButtonBarBase : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static constexpr int NO_SELECTION = -1;

    explicit ButtonBarBase(QWidget* parent = nullptr);
    ~ButtonBarBase() override;

    Value dataProvider() const { return m_dataProvider; }
    void setDataProvider(const Value& list);
    QString labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    Value labelFunction() const { return m_labelFunction; }
    void setLabelFunction(const Value& fn);
    bool requireSelection() const { return m_requireSelection; }
    void setRequireSelection(bool on);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    Value selectedItem() const;
    void setSelectedItem(const Value& item);

    // The group that holds the buttons: element i is the button of item i.
    Group* dataGroup() const { return m_dataGroup; }
    ButtonBarButton* buttonAt(int index) const;
    int length() const;
    QString itemToLabel(const Value& item) const;

    // A button reports a click of the user.
    void buttonClicked(ButtonBarButton* button);

protected:
    void measure() override;
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;

private:
    void rebuildButtons();
    void collectionChanged();
    bool commitSelection(int index, bool byUser);
    void showSelection();

    Value m_dataProvider = Value::null();
    std::shared_ptr<ArrayList> m_list;
    Listener m_collectionListener;
    QString m_labelField = QStringLiteral("label");
    Value m_labelFunction = Value::null();
    bool m_requireSelection = false;
    int m_selectedIndex = NO_SELECTION;
    Value m_selectedItem = Value::null();
    Group* m_dataGroup;
};

} // namespace platform
