#pragma once

#include "platform/core/Value.h"
#include "platform/styles/CSSSelector.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class StyleManager;

// The object a declaration's factory fills with values.
class StyleObject {
public:
    explicit StyleObject(const StyleManager* manager = nullptr) : m_manager(manager) {}

    void set(const QString& name, const Value& v);
    Value get(const QString& name) const { return m_values.value(name); }
    bool has(const QString& name) const { return m_values.contains(name); }
    const QStringList& names() const { return m_names; }   // in the order first set
    // The manager the values are produced for: factories ask it about media lists.
    const StyleManager* styleManager() const { return m_manager; }

private:
    const StyleManager* m_manager;
    QHash<QString, Value> m_values;
    QStringList m_names;
};

using StyleFactory = std::function<void(StyleObject&)>;

// The styles of one selector. Made with a selector and a manager, it registers itself
// with that manager under the selector's text, and the manager owns it from then on.
// Made without a selector it belongs to whoever made it (a component's own declaration).
//
// Values: those set directly with setStyle, over those of `factory`, over those of
// `defaultFactory` (the theme's). Both functions run whenever the manager produces the
// declaration's values, so what they test (the screen density) is tested then.
class CSSStyleDeclaration {
public:
    CSSStyleDeclaration(std::optional<CSSSelector> selector = std::nullopt,
                        StyleManager* styleManager = nullptr, bool autoRegister = true);
    ~CSSStyleDeclaration();
    CSSStyleDeclaration(const CSSStyleDeclaration&) = delete;
    CSSStyleDeclaration& operator=(const CSSStyleDeclaration&) = delete;

    const CSSSelector* selector() const { return m_selector ? &*m_selector : nullptr; }
    QString selectorString() const { return m_selector ? m_selector->toString() : QString(); }
    int specificity() const { return m_specificity; }
    StyleManager* styleManager() const { return m_manager; }

    const StyleFactory& factory() const { return m_factory; }
    void setFactory(StyleFactory f);
    const StyleFactory& defaultFactory() const { return m_defaultFactory; }
    void setDefaultFactory(StyleFactory f);

    // The declaration's value of a style; undefined when it sets none.
    Value getStyle(const QString& name) const;
    void setStyle(const QString& name, const Value& value);
    void clearStyle(const QString& name);
    // Names of every style the declaration sets, in no particular order.
    QStringList styleNames() const;

    bool matchesStyleClient(const IStyleClient* client) const;

private:
    friend class StyleManager;
    void produce() const;
    void changed();

    std::optional<CSSSelector> m_selector;
    int m_specificity = 0;   // the selector never changes
    StyleManager* m_manager;
    StyleFactory m_factory;
    StyleFactory m_defaultFactory;
    QHash<QString, Value> m_overrides;

    // Values of the two functions, produced for one generation of the manager.
    mutable std::unique_ptr<StyleObject> m_factoryValues;
    mutable std::unique_ptr<StyleObject> m_defaultValues;
    mutable quint64 m_producedFor = 0;
    mutable bool m_produced = false;
    bool m_ownedByManager = false;
};

} // namespace platform
