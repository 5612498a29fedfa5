#pragma once

#include "platform/components/containers/SkinnableContainer.h"

#include <QList>
#include <QPointer>

namespace platform {

class ViewNavigator;

// A screen of a navigator: content, plus what the navigator's action bar shows while it is
// the active view.
class View : public SkinnableContainer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString DATA_CHANGE = QStringLiteral("dataChange");

    explicit View(QWidget* parent = nullptr);
    ~View() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    bool actionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);

    // Shown in the action bar instead of the navigator's while this view is active. The view
    // keeps these components (they become its children); empty means none of its own.
    QList<UIComponent*> navigationContent() const { return livingComponents(m_navigationContent); }
    void setNavigationContent(const QList<UIComponent*>& items);
    QList<UIComponent*> actionContent() const { return livingComponents(m_actionContent); }
    void setActionContent(const QList<UIComponent*>& items);
    QList<UIComponent*> titleContent() const { return livingComponents(m_titleContent); }
    void setTitleContent(const QList<UIComponent*>& items);

    // The view's data; every assignment sends "dataChange", also of the same value.
    Value data() const { return m_data; }
    virtual void setData(const Value& data);

    // The navigator that shows this view; set by the navigator.
    ViewNavigator* navigator() const;
    void setNavigator(ViewNavigator* navigator);
    // The application object of the running program.
    Object* parentApplication() const;

    // Where the content items wait while the action bar does not show them.
    QWidget* contentParking() const { return m_parking; }

private:
    void tellNavigator();

    QString m_title;
    bool m_actionBarVisible = true;
    QList<QPointer<UIComponent>> m_navigationContent;
    QList<QPointer<UIComponent>> m_actionContent;
    QList<QPointer<UIComponent>> m_titleContent;
    Value m_data = Value::null();
    QPointer<ViewNavigator> m_navigator;
    QWidget* m_parking = nullptr;
};

} // namespace platform
