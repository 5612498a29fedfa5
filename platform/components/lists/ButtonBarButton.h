#pragma once

#include "platform/components/controls/ToggleButton.h"
#include "platform/components/lists/ButtonBarBase.h"

namespace platform {

// One button of a button bar or tab bar, standing for item `itemIndex` of the bar's list.
// A click asks the bar to select the item; the bar decides the button's `selected`.
class ButtonBarButton : public ToggleButton {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ButtonBarButton(QWidget* parent = nullptr);

    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int i) { m_itemIndex = i; }
    Value data() const { return m_data; }
    void setData(const Value& item);

    ButtonBarBase* bar() const { return m_bar; }
    void setBar(ButtonBarBase* bar) { m_bar = bar; }

protected:
    void buttonReleased() override;

private:
    int m_itemIndex = -1;
    Value m_data = Value::null();
    QPointer<ButtonBarBase> m_bar;
};

} // namespace platform
