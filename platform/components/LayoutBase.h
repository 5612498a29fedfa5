#pragma once

#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <QPointer>

namespace platform {

class GroupBase;
class UIComponent;

// What one run of a layout works out: the measured sizes, and the extent of the content.
struct LayoutResult {
    double measuredWidth = 0;
    double measuredHeight = 0;
    double measuredMinWidth = 0;
    double measuredMinHeight = 0;
    double contentWidth = 0;
    double contentHeight = 0;
};

// Sizes and places the elements of a group. Each layout has one routine, run(), that both
// measures and (when `place` is set) places, so the two cannot tell different stories.
class LayoutBase : public BindableObject {
public:
    static const Class& staticClass();   // "spark.layouts.supportClasses.LayoutBase"
    QString className() const override { return classRef().name(); }
    virtual const Class& classRef() const { return staticClass(); }

    GroupBase* target() const { return m_target; }
    void setTarget(GroupBase* t);

    void measure();
    void updateDisplayList(double width, double height);
    virtual LayoutResult run(GroupBase* target, bool place, double width, double height) = 0;

protected:
    // A property changed: the target measures and lays out again.
    void invalidateTarget();
    template <class T, class U> void assignLayoutProperty(const QString& name, T& field, U&& value)
    {
        if (assignProperty(name, field, std::forward<U>(value)))
            invalidateTarget();
    }

private:
    QPointer<QObject> m_targetQ;
    GroupBase* m_target = nullptr;
};

// Absolute layout: each element at its constraints (left, right, top, bottom,
// horizontalCenter, verticalCenter), its percent size of the container, or its x and y.
class BasicLayout : public LayoutBase {
public:
    static const Class& staticClass();   // "spark.layouts.BasicLayout"
    static std::shared_ptr<BasicLayout> make() { return std::make_shared<BasicLayout>(); }
    const Class& classRef() const override { return staticClass(); }
    const PropertyTable& propertyTable() const override;
    LayoutResult run(GroupBase* target, bool place, double width, double height) override;
};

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

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
    static const Class& staticClass();   // "spark.layouts.VerticalLayout"
    static std::shared_ptr<VerticalLayout> make() { return std::make_shared<VerticalLayout>(); }
    const Class& classRef() const override { return staticClass(); }
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
    static const Class& staticClass();   // "spark.layouts.HorizontalLayout"
    static std::shared_ptr<HorizontalLayout> make() { return std::make_shared<HorizontalLayout>(); }
    const Class& classRef() const override { return staticClass(); }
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
