#pragma once

#include "platform/components/core/UIComponent.h"

namespace platform {

class View;

// What every navigator has: a title, the active view and the navigator it is nested in.
class ViewNavigatorBase : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ViewNavigatorBase(QWidget* parent = nullptr);
    ~ViewNavigatorBase() override;

    QString title() const { return m_title; }
    virtual void setTitle(const QString& title);

    virtual View* activeView() const { return nullptr; }
    // The navigator whose view holds this one; null for an outer navigator.
    ViewNavigatorBase* parentNavigator() const;

private:
    QString m_title;
};

} // namespace platform
