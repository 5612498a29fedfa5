#pragma once

#include "platform/core/Object.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class UIComponent;

// A component's view states: each has a name, the groups it belongs to, and the changes it
// makes while it is the current state.

// One change that a state makes and takes back when it is left.
class IOverride {
public:
    virtual ~IOverride() = default;
    virtual void apply(UIComponent* parent) = 0;
    virtual void remove(UIComponent* parent) = 0;
};

// Sets a property of a target (the component itself when no target) while the state holds.
class SetProperty : public IOverride {
public:
    SetProperty(Object* target, QString name, Value value);
    SetProperty(QString name, Value value) : SetProperty(nullptr, std::move(name), std::move(value)) {}
    void apply(UIComponent* parent) override;
    void remove(UIComponent* parent) override;

private:
    Object* target(UIComponent* parent) const;
    QPointer<QObject> m_qtarget;
    Object* m_target;
    bool m_tracked;   // a Qt object: reached only while it lives
    QString m_name;
    Value m_value;
    Value m_oldValue;
    bool m_applied = false;
};

// Adds items to a group while the state holds. The items come from a factory that runs the
// first time the state is entered; the same items are reused on every later entry.
class AddItems : public IOverride {
public:
    enum class Position { First, Last, Before, After };
    using ItemsFactory = std::function<QList<UIComponent*>()>;

    AddItems(ItemsFactory factory, UIComponent* destination, Position position = Position::Last,
             UIComponent* relativeTo = nullptr);
    void apply(UIComponent* parent) override;
    void remove(UIComponent* parent) override;
    const QList<QPointer<UIComponent>>& items() const { return m_items; }

private:
    ItemsFactory m_factory;
    bool m_made = false;
    QList<QPointer<UIComponent>> m_items;
    QPointer<UIComponent> m_destination;   // a GroupBase or a SkinnableContainer
    Position m_position;
    QPointer<UIComponent> m_relativeTo;
};

struct State {
    QString name;
    QStringList stateGroups;
    std::vector<std::shared_ptr<IOverride>> overrides;
};

} // namespace platform
