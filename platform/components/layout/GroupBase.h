#pragma once

#include "platform/components/core/IVisualElementContainer.h"
#include "platform/components/core/UIComponent.h"
#include "platform/components/layout/HorizontalLayout.h"
#include "platform/components/layout/LayoutBase.h"
#include "platform/components/layout/VerticalLayout.h"

#include <QList>

namespace platform {

// A component that holds an ordered list of elements, drawn in that order (the last on top),
// and sizes and places them with its layout.
class GroupBase : public UIComponent, public IVisualElementContainer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit GroupBase(QWidget* parent = nullptr);
    ~GroupBase() override;

    // -- elements --
    int numElements() const override { return int(m_elements.size()); }
    UIComponent* getElementAt(int index) const override;
    int getElementIndex(const UIComponent* element) const override;
    UIComponent* addElement(UIComponent* element) override;
    UIComponent* addElementAt(UIComponent* element, int index) override;
    UIComponent* removeElement(UIComponent* element) override;
    UIComponent* removeElementAt(int index) override;
    void removeAllElements() override;
    void setElementIndex(UIComponent* element, int index) override;
    // The declared children, in order (replaces the current elements).
    void setMxmlContent(const QList<UIComponent*>& content);
    QList<UIComponent*> elements() const { return m_elements; }

    // -- layout --
    std::shared_ptr<LayoutBase> getLayout() const { return m_layout; }
    void setLayout(std::shared_ptr<LayoutBase> layout);
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }
    void setContentSize(double w, double h);

    // -- mask: the group shows only where the mask element's shape is --
    UIComponent* maskElement() const { return m_mask; }
    void setMaskElement(UIComponent* mask);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void restack();
    void refreshMask();

private:
    QList<UIComponent*> m_elements;
    std::shared_ptr<LayoutBase> m_layout;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
    QPointer<UIComponent> m_mask;
};

// The plain container; its layout is a BasicLayout until another is set.
class Group : public GroupBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Group(QWidget* parent = nullptr);
};

// A column of elements: a Group with a VerticalLayout whose settings it shows as its own.
class VGroup : public Group {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit VGroup(QWidget* parent = nullptr);
    VerticalLayout& verticalLayout() const { return static_cast<VerticalLayout&>(*getLayout()); }
    double gap() const { return verticalLayout().gap(); }
    void setGap(double v) { verticalLayout().setGap(v); }
    void setPaddingTop(double v) { verticalLayout().setPaddingTop(v); }
    void setPaddingBottom(double v) { verticalLayout().setPaddingBottom(v); }
    void setPaddingLeft(double v) { verticalLayout().setPaddingLeft(v); }
    void setPaddingRight(double v) { verticalLayout().setPaddingRight(v); }
    void setHorizontalAlign(const QString& v) { verticalLayout().setHorizontalAlign(v); }
    void setVerticalAlign(const QString& v) { verticalLayout().setVerticalAlign(v); }
};

// A row of elements: a Group with a HorizontalLayout whose settings it shows as its own.
class HGroup : public Group {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit HGroup(QWidget* parent = nullptr);
    HorizontalLayout& horizontalLayout() const { return static_cast<HorizontalLayout&>(*getLayout()); }
    double gap() const { return horizontalLayout().gap(); }
    void setGap(double v) { horizontalLayout().setGap(v); }
    void setPaddingTop(double v) { horizontalLayout().setPaddingTop(v); }
    void setPaddingBottom(double v) { horizontalLayout().setPaddingBottom(v); }
    void setPaddingLeft(double v) { horizontalLayout().setPaddingLeft(v); }
    void setPaddingRight(double v) { horizontalLayout().setPaddingRight(v); }
    void setHorizontalAlign(const QString& v) { horizontalLayout().setHorizontalAlign(v); }
    void setVerticalAlign(const QString& v) { horizontalLayout().setVerticalAlign(v); }
};

// Empty space of a given (or zero) size: "mx.controls.Spacer".
class Spacer : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Spacer(QWidget* parent = nullptr) : UIComponent(parent) {}
};

} // namespace platform
