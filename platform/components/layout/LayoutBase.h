#pragma once

#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <QList>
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
    // The target's elements that take part in layout, in order.
    static QList<UIComponent*> layoutElements(GroupBase* target);
    template <class T, class U> void assignLayoutProperty(const QString& name, T& field, U&& value)
    {
        if (assignProperty(name, field, std::forward<U>(value)))
            invalidateTarget();
    }

private:
    QPointer<QObject> m_targetQ;
    GroupBase* m_target = nullptr;
};

} // namespace platform
