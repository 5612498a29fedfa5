#pragma once

#include "platform/components/layout/GroupBase.h"

namespace platform {

// One row of a list: a group that receives its item in `data`. Every assignment of `data`
// sends "dataChange", also when the same item is given again; the list may hand a row
// another item at any time.
class ItemRenderer : public Group {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString DATA_CHANGE = QStringLiteral("dataChange");

    explicit ItemRenderer(QWidget* parent = nullptr);
    ~ItemRenderer() override;

    Value data() const { return m_data; }
    virtual void setData(const Value& data);
    // The item's text, as the list works it out.
    QString label() const { return m_label; }
    virtual void setLabel(const QString& label);
    int itemIndex() const { return m_itemIndex; }
    virtual void setItemIndex(int index);
    bool selected() const { return m_selected; }
    virtual void setSelected(bool selected);
    // Whether the row paints its own background (selection colour when selected).
    bool autoDrawBackground() const { return m_autoDrawBackground; }
    void setAutoDrawBackground(bool v);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Value m_data = Value::null();
    QString m_label;
    int m_itemIndex = -1;
    bool m_selected = false;
    bool m_autoDrawBackground = true;
};

// The default row of a list: the item's label on one line, a thin separator below.
class LabelItemRenderer : public ItemRenderer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit LabelItemRenderer(QWidget* parent = nullptr);

    static constexpr double PADDING_H = 10;
    static constexpr double PADDING_V = 12;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace platform
