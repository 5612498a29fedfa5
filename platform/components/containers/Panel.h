#pragma once

#include "platform/components/containers/SkinnableContainer.h"

#include <QList>
#include <QPointer>

namespace platform {

// A container with a title bar, its content and, when it has control-bar content, a control
// bar under the content. Its skin (the "skinClass" style) gives the parts titleDisplay,
// contentGroup and controlBarGroup, and shows the states "normal", "disabled",
// "normalWithControlBar" and "disabledWithControlBar".
class Panel : public SkinnableContainer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Panel(QWidget* parent = nullptr);
    ~Panel() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // The panel keeps these components; the skin's controlBarGroup shows them.
    QList<UIComponent*> controlBarContent() const;
    void setControlBarContent(const QList<UIComponent*>& items);
    bool controlBarVisible() const { return m_controlBarVisible; }
    void setControlBarVisible(bool v);

    QString getCurrentSkinState() const override;

    UIComponent* titleDisplay() const { return skinPart(QStringLiteral("titleDisplay")); }
    UIComponent* controlBarGroup() const { return skinPart(QStringLiteral("controlBarGroup")); }

protected:
    QList<SkinPart> skinParts() const override;
    void partAdded(const QString& name, UIComponent* instance) override;
    void partRemoved(const QString& name, UIComponent* instance) override;
    const Class* defaultSkinClass() const override;

private:
    bool hasControlBar() const;
    void fillControlBar();

    QString m_title;
    QList<QPointer<UIComponent>> m_controlBarContent;
    bool m_controlBarVisible = true;
    QWidget* m_parking;
};

} // namespace platform
