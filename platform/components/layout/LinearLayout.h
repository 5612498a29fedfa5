#pragma once

#include "platform/components/layout/LayoutBase.h"

#include <QString>

#include <vector>

namespace platform {

// A row or a column: gap, padding, percent sizes sharing the space that the fixed-size
// elements leave, and alignment on both axes ("justify" and "contentJustify" on the minor one).
class LinearLayout : public LayoutBase {
public:
    double gap() const { return m_gap; }
    void setGap(double v) { assignLayoutProperty(QStringLiteral("gap"), m_gap, v); }
    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double v) { assignLayoutProperty(QStringLiteral("paddingTop"), m_paddingTop, v); }
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double v) { assignLayoutProperty(QStringLiteral("paddingBottom"), m_paddingBottom, v); }
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double v) { assignLayoutProperty(QStringLiteral("paddingLeft"), m_paddingLeft, v); }
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double v) { assignLayoutProperty(QStringLiteral("paddingRight"), m_paddingRight, v); }
    // "left", "center", "right", and for columns "justify", "contentJustify".
    QString horizontalAlign() const { return m_horizontalAlign; }
    void setHorizontalAlign(const QString& v) { assignLayoutProperty(QStringLiteral("horizontalAlign"), m_horizontalAlign, v); }
    // "top", "middle", "bottom", and for rows "justify", "contentJustify".
    QString verticalAlign() const { return m_verticalAlign; }
    void setVerticalAlign(const QString& v) { assignLayoutProperty(QStringLiteral("verticalAlign"), m_verticalAlign, v); }

    const PropertyTable& propertyTable() const override;
    LayoutResult run(GroupBase* target, bool place, double width, double height) override;

protected:
    explicit LinearLayout(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
    double m_gap = 6;
    double m_paddingTop = 0, m_paddingBottom = 0, m_paddingLeft = 0, m_paddingRight = 0;
    QString m_horizontalAlign = QStringLiteral("left");
    QString m_verticalAlign = QStringLiteral("top");
};

// Shares `space` among elements by their percents, within each one's min and max: an
// element that hits a limit takes it and the rest is shared again among the others.
struct FlexShare {
    double percent;
    double min;
    double max;
    double size = 0;
};
void distributeByPercent(double totalSpace, double space, double totalPercent, std::vector<FlexShare*>& shares);

} // namespace platform
