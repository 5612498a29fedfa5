#pragma once

#include "platform/components/skins/SkinnableComponent.h"

#include <QList>
#include <QPointer>

namespace platform {

class ActionBarSkin;

// Takes a bar content list in: each item waits under `parking` while no bar shows it; items an
// action bar shows stay there until it gives them back.
QList<QPointer<UIComponent>> parkComponents(const QList<UIComponent*>& items, QWidget* parking);

// A row of components: the navigation, title and action areas of an action bar. It lays out
// the components it holds from left to right at their preferred sizes, centred vertically.
class ActionBarGroup : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionBarGroup(QWidget* parent = nullptr);

    // The components shown here; they are borrowed, and given back to the widget parent
    // they had when they leave.
    QList<UIComponent*> content() const;
    void setContent(const QList<UIComponent*>& items);

    double gap() const { return m_gap; }
    void setGap(double g);

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    QList<QPointer<UIComponent>> m_items;
    QHash<UIComponent*, QPointer<QWidget>> m_homes;
    double m_gap = 6;
};

// The title of an action bar: one line of text in the bar's text styles.
class ActionBarTitleDisplay : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionBarTitleDisplay(QWidget* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& t);

protected:
    void measure() override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
};

// The bar above a navigator's views: a navigation area on the left, the title (or title
// content) in the middle, an action area on the right. Its look comes from the skin named by
// the "skinClass" style; the skin's parts navigationGroup, titleGroup, actionGroup and
// titleDisplay receive the content.
class ActionBar : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionBar(QWidget* parent = nullptr);
    ~ActionBar() override;

    QString title() const { return m_title; }
    void setTitle(const QString& t);
    QList<UIComponent*> navigationContent() const { return livingComponents(m_navigationContent); }
    void setNavigationContent(const QList<UIComponent*>& items);
    QList<UIComponent*> actionContent() const { return livingComponents(m_actionContent); }
    void setActionContent(const QList<UIComponent*>& items);
    QList<UIComponent*> titleContent() const { return livingComponents(m_titleContent); }
    void setTitleContent(const QList<UIComponent*>& items);

    // The skin's parts (null before the skin is there).
    ActionBarGroup* navigationGroup() const;
    ActionBarGroup* actionGroup() const;
    ActionBarGroup* titleGroup() const;
    UIComponent* titleDisplay() const { return skinPart(QStringLiteral("titleDisplay")); }
    // The text the title display shows.
    QString displayedTitle() const;

protected:
    QList<SkinPart> skinParts() const override;
    void partAdded(const QString& name, UIComponent* instance) override;
    void partRemoved(const QString& name, UIComponent* instance) override;
    const Class* defaultSkinClass() const override;
    void commitProperties() override;

private:
    void pushContentToSkin();

    QString m_title;
    QList<QPointer<UIComponent>> m_navigationContent;
    QList<QPointer<UIComponent>> m_actionContent;
    QList<QPointer<UIComponent>> m_titleContent;
    bool m_contentChanged = true;
};

} // namespace platform
