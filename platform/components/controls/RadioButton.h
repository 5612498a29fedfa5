#pragma once

#include "platform/components/controls/ToggleButton.h"

namespace platform {

// A choice among the buttons of the same `groupName` in the same document: selecting
// one, by the user or by code, clears the others. A click on a selected button does
// nothing.
class RadioButton : public ToggleButtonBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString DEFAULT_GROUP_NAME = QStringLiteral("radioGroup");

    explicit RadioButton(QWidget* parent = nullptr);
    ~RadioButton() override;

    void setSelected(bool selected) override;

    QString groupName() const { return m_groupName; }
    void setGroupName(const QString& name);
    // The other buttons of this button's group, in the order they were made.
    QList<RadioButton*> groupPeers() const;

protected:
    void buttonReleased() override;
    void paintEvent(QPaintEvent* e) override;
    void measure() override;

private:
    void selectInGroup();
    // What the group is scoped to: the document that made the button, else its window.
    const void* groupScope() const;

    QString m_groupName = DEFAULT_GROUP_NAME;
};

} // namespace platform
