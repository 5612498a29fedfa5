/*
 * Connects a layout to its group: run() does the calculation, and the results are written back to
 * the target here. Measuring stores the measured sizes, placing stores the content size, and both
 * do nothing without a target.
 */
#include "platform/components/layout/LayoutBase.h"

#include "platform/components/layout/GroupBase.h"

namespace platform {

const Class& LayoutBase::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.supportClasses.LayoutBase"));
    return c;
}

void LayoutBase::setTarget(GroupBase* t)
{
    m_target = t;
    m_targetQ = t;
}

void LayoutBase::invalidateTarget()
{
    // The QPointer turns null when the group is deleted, which the raw pointer cannot show.
    if (m_target && m_targetQ) {
        m_target->invalidateSize();
        m_target->invalidateDisplayList();
    }
}

void LayoutBase::measure()
{
    GroupBase* t = target();
    if (!t)
        return;
    // No size is known yet while measuring, hence NaN.
    LayoutResult r = run(t, false, NaN, NaN);
    t->setMeasuredWidth(r.measuredWidth);
    t->setMeasuredHeight(r.measuredHeight);
    t->setMeasuredMinWidth(r.measuredMinWidth);
    t->setMeasuredMinHeight(r.measuredMinHeight);
}

void LayoutBase::updateDisplayList(double width, double height)
{
    GroupBase* t = target();
    if (!t)
        return;
    LayoutResult r = run(t, true, width, height);
    t->setContentSize(r.contentWidth, r.contentHeight);
}

QList<UIComponent*> LayoutBase::layoutElements(GroupBase* target)
{
    QList<UIComponent*> out;
    for (int i = 0; i < target->numElements(); ++i) {
        UIComponent* e = target->getElementAt(i);
        if (e && e->includeInLayout())
            out << e;
    }
    return out;
}

} // namespace platform
