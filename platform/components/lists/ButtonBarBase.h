#pragma once

#include "platform/components/lists/ListBase.h"

namespace platform {

class ButtonBarButton;
class Group;

// A row of buttons, one per item of the item list (`dataProvider`), each showing the
// item's label.
//
// The buttons are the elements of `dataGroup`, in item order; each can be enabled and
// disabled on its own, and a disabled button cannot be chosen.
//
// A click on the selected button clears the selection; with `requireSelection` it changes
// nothing. A new item list starts from its first item (or none).
class ButtonBarBase : public ListBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ButtonBarBase(QWidget* parent = nullptr);
    ~ButtonBarBase() override;

    // The group that holds the buttons: element i is the button of item i.
    Group* dataGroup() const { return m_dataGroup; }
    ButtonBarButton* buttonAt(int index) const;

    // A button reports a click of the user.
    void buttonClicked(ButtonBarButton* button);

protected:
    void measure() override;
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;
    void itemsChanged(const CollectionEvent* e) override;
    void labelsChanged() override;
    void showSelection() override;

private:
    Group* m_dataGroup;
};

} // namespace platform
