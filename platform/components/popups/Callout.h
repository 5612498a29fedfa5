#pragma once

#include "platform/components/core/UIComponent.h"

#include <QPointer>

namespace platform {

class Group;
class LayoutBase;

// A pop-up that points at a component: a framed panel holding its content in a group.
class Callout : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static constexpr double FRAME = 4;
    static constexpr double CORNER = 8;

    explicit Callout(QWidget* parent = nullptr);
    ~Callout() override;

    Group* contentGroup() const { return m_contentGroup; }
    void setLayout(std::shared_ptr<LayoutBase> layout);
    // The content items are borrowed; setting another list gives the old ones back to the
    // widget parent they had.
    QList<UIComponent*> content() const;
    void setContent(const QList<UIComponent*>& items);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Group* m_contentGroup;
    QList<QPointer<UIComponent>> m_items;
    QHash<UIComponent*, QPointer<QWidget>> m_homes;
};

} // namespace platform
