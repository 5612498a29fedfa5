/*
 * Matches a chain of simple selectors against the component tree, from the subject outwards. The
 * rightmost part is tested on the component itself; only if it holds are the parents tried against
 * the ancestor selector, which recurses in the same way. Weight and text are built by the same
 * walk along the ancestor chain.
 */
#include "platform/styles/CSSSelector.h"

#include "platform/core/Class.h"
#include "platform/styles/IStyleClient.h"

namespace platform {

CSSSelector::CSSSelector(const QString& subject, const QList<CSSCondition>& conditions)
    : m_subject(subject), m_conditions(conditions)
{
}

CSSSelector::CSSSelector(const QString& subject, const QList<CSSCondition>& conditions,
                         const CSSSelector& ancestor)
    : m_subject(subject), m_conditions(conditions),
      m_ancestor(std::make_shared<const CSSSelector>(ancestor))
{
}

bool CSSSelector::isUniversal() const
{
    return m_subject.isEmpty() || m_subject == QLatin1String("*");
}

bool CSSSelector::isGlobal() const
{
    return m_subject == QLatin1String("global");
}

bool CSSSelector::matchesSubject(const IStyleClient* client) const
{
    // This test has to come before the type test, which would look for a class called "global".
    if (isGlobal())
        return false;
    if (!isUniversal()) {
        const Class* type = client->styleType();
        if (!type || !type->isSubclassOf(m_subject))
            return false;
    }
    // Conditions are joined by "and", so a single one of unknown kind keeps the whole selector
    // from matching.
    for (const CSSCondition& c : m_conditions)
        if (!c.matchesStyleClient(client))
            return false;
    return true;
}

bool CSSSelector::matchesStyleClient(const IStyleClient* client) const
{
    if (!client || !matchesSubject(client))
        return false;
    if (!m_ancestor)
        return true;
    // Descendant combinator: any ancestor will do, and the ancestor's own ancestor
    // selector is matched above the one found.
    for (const IStyleClient* p = client->styleParent(); p; p = p->styleParent())
        if (m_ancestor->matchesStyleClient(p))
            return true;
    return false;
}

int CSSSelector::specificity() const
{
    // For "*#areaDiLavoro #tabBar" the subjects add 0 and each id adds 100, giving 200; a lone
    // class name gives 1.
    int s = isUniversal() || isGlobal() ? 0 : 1;
    for (const CSSCondition& c : m_conditions)
        s += c.specificity();
    if (m_ancestor)
        s += m_ancestor->specificity();
    return s;
}

QString CSSSelector::toString() const
{
    QString s;
    if (m_ancestor)
        s = m_ancestor->toString() + QLatin1Char(' ');
    s += m_subject;
    for (const CSSCondition& c : m_conditions)
        s += c.toString();
    return s;
}

} // namespace platform
