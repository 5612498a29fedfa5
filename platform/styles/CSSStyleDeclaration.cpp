/*
 * Stores the styles of one selector in three layers: direct overrides, then the values of two
 * functions that are run lazily. A look-up tries the overrides first and only then has produce()
 * run the functions, whose results are kept for one generation of the manager. Each change goes
 * through changed(), which drops those results and lets the manager raise its generation and
 * notify listeners.
 */
#include "platform/styles/CSSStyleDeclaration.h"

#include "platform/styles/StyleManager.h"

namespace platform {

void StyleObject::set(const QString& name, const Value& v)
{
    // Undefined is no value: it leaves the style to the declarations beneath.
    if (v.isUndefined()) {
        // The name list is searched only if a value was really removed, which keeps names and
        // values in step.
        if (m_values.remove(name))
            m_names.removeAll(name);
        return;
    }
    if (!m_values.contains(name))
        m_names.append(name);
    m_values.insert(name, v);
}

CSSStyleDeclaration::CSSStyleDeclaration(std::optional<CSSSelector> selector,
                                         StyleManager* styleManager, bool autoRegister)
    : m_selector(std::move(selector)), m_manager(styleManager)
{
    // The weight must be known before registering, because registration emits stylesChanged and a
    // listener may resolve styles at once.
    if (m_selector)
        m_specificity = m_selector->specificity();
    // The manager takes ownership here and later deletes the declaration, so one that registers
    // must be created with new.
    if (m_selector && m_manager && autoRegister)
        m_manager->setStyleDeclaration(m_selector->toString(), this);
}

CSSStyleDeclaration::~CSSStyleDeclaration()
{
    // A manager being destroyed clears this flag first, so its declarations do not call back into
    // it.
    if (m_ownedByManager && m_manager)
        m_manager->forgetDeclaration(this);
}

void CSSStyleDeclaration::setFactory(StyleFactory f)
{
    m_factory = std::move(f);
    changed();
}

void CSSStyleDeclaration::setDefaultFactory(StyleFactory f)
{
    m_defaultFactory = std::move(f);
    changed();
}

void CSSStyleDeclaration::changed()
{
    m_produced = false;
    if (m_manager)
        m_manager->declarationChanged();
}

void CSSStyleDeclaration::produce() const
{
    // Without a manager the generation stays 0, and only changed() can cause the functions to run
    // again.
    const quint64 gen = m_manager ? m_manager->generation() : 0;
    if (m_produced && m_producedFor == gen)
        return;
    // Mark first: a function that reads this declaration back sees what is there so far
    // instead of recursing.
    m_produced = true;
    m_producedFor = gen;
    m_factoryValues.reset();
    m_defaultValues.reset();
    if (m_defaultFactory) {
        auto values = std::make_unique<StyleObject>(m_manager);
        m_defaultFactory(*values);
        // Stored before the other function runs, so that one can read the default values back
        // through getStyle().
        m_defaultValues = std::move(values);
    }
    if (m_factory) {
        auto values = std::make_unique<StyleObject>(m_manager);
        m_factory(*values);
        m_factoryValues = std::move(values);
    }
}

Value CSSStyleDeclaration::getStyle(const QString& name) const
{
    // Overrides are answered without producing anything, so the functions do not run for them.
    auto it = m_overrides.constFind(name);
    if (it != m_overrides.constEnd())
        return *it;
    produce();
    if (m_factoryValues && m_factoryValues->has(name))
        return m_factoryValues->get(name);
    if (m_defaultValues && m_defaultValues->has(name))
        return m_defaultValues->get(name);
    return Value();
}

void CSSStyleDeclaration::setStyle(const QString& name, const Value& value)
{
    // Setting undefined is clearing, as on a component.
    if (value.isUndefined()) {
        clearStyle(name);
        return;
    }
    auto it = m_overrides.constFind(name);
    // An unchanged override must not raise the generation, which would make components re-read
    // their styles for nothing.
    if (it != m_overrides.constEnd() && it->strictEquals(value))
        return;
    m_overrides.insert(name, value);
    changed();
}

void CSSStyleDeclaration::clearStyle(const QString& name)
{
    if (m_overrides.remove(name))
        changed();
}

QStringList CSSStyleDeclaration::styleNames() const
{
    // Names set in several layers are listed once, which gives the manager's index one entry per
    // declaration and style.
    produce();
    QStringList names;
    if (m_defaultValues)
        names += m_defaultValues->names();
    if (m_factoryValues)
        for (const QString& n : m_factoryValues->names())
            if (!names.contains(n))
                names.append(n);
    for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it)
        if (!names.contains(it.key()))
            names.append(it.key());
    return names;
}

bool CSSStyleDeclaration::matchesStyleClient(const IStyleClient* client) const
{
    return m_selector && m_selector->matchesStyleClient(client);
}

} // namespace platform
