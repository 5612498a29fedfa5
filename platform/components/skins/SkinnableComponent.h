#pragma once

#include "platform/components/core/UIComponent.h"

namespace platform {

// A component drawn by a skin: the skin is made from the class in the "skinClass" style,
// sits under the component at its full size, and is told the component's state.
// Parts: skinParts() names them; each is found in the skin by property or by id and handed
// to partAdded(). Parts that appear later (a state's deferred content) are found when the
// skin's state changes.
class SkinnableComponent : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit SkinnableComponent(QWidget* parent = nullptr);
    ~SkinnableComponent() override;

    UIComponent* skin() const { return m_skin; }
    // The state the skin should show: "disabled" while disabled, else "normal".
    virtual QString getCurrentSkinState() const;
    void invalidateSkinState();
    // Looks for parts not found yet.
    void findSkinParts();
    UIComponent* skinPart(const QString& name) const { return m_parts.value(name); }

    void styleChanged(const QString& name) override;

protected:
    struct SkinPart {
        QString name;
        bool required = false;
    };
    virtual QList<SkinPart> skinParts() const { return {}; }
    virtual void partAdded(const QString& name, UIComponent* instance);
    virtual void partRemoved(const QString& name, UIComponent* instance);
    // The skin class when the style names none.
    virtual const Class* defaultSkinClass() const { return nullptr; }
    virtual void attachSkin();
    virtual void detachSkin();

    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void stateChanged(const QString& oldState, const QString& newState) override;
    bool event(QEvent* e) override;

private:
    void validateSkinChange();
    QPointer<UIComponent> m_skin;
    const Class* m_skinClass = nullptr;
    QHash<QString, UIComponent*> m_parts;
    bool m_skinChanged = false;
    bool m_skinStateInvalid = false;
};

} // namespace platform
