/*
 * Turns the textual kind of a condition into an enum once, in the constructor, so that matching,
 * weighing and printing are plain switches over it. A kind that is not recognised (the comparison
 * is case-sensitive) never matches, weighs 0 and prints as nothing, while kind() still returns the
 * text it was given.
 */
#include "platform/styles/CSSCondition.h"

#include "platform/styles/IStyleClient.h"

namespace platform {

CSSCondition::CSSCondition(const QString& kind, const QString& value)
    : m_kindText(kind), m_value(value)
{
    if (kind == QLatin1String("id"))
        m_kind = Kind::Id;
    else if (kind == QLatin1String("class"))
        m_kind = Kind::Class;
    else if (kind == QLatin1String("pseudo"))
        m_kind = Kind::Pseudo;
    else
        m_kind = Kind::Unknown;
}

QString CSSCondition::kind() const
{
    return m_kindText;
}

bool CSSCondition::matchesStyleClient(const IStyleClient* client) const
{
    if (!client)
        return false;
    switch (m_kind) {
    case Kind::Id:
        // Components without an id report an empty styleId(), so an empty condition value would
        // otherwise match them.
        return !m_value.isEmpty() && client->styleId() == m_value;
    case Kind::Class:
        return client->styleNameList().contains(m_value);
    case Kind::Pseudo:
        return client->matchesCSSState(m_value);
    case Kind::Unknown:
        break;
    }
    return false;
}

int CSSCondition::specificity() const
{
    switch (m_kind) {
    case Kind::Id:
        return 100;
    case Kind::Class:
    case Kind::Pseudo:
        return 10;
    case Kind::Unknown:
        break;
    }
    return 0;
}

QString CSSCondition::toString() const
{
    switch (m_kind) {
    case Kind::Id:
        return QLatin1Char('#') + m_value;
    case Kind::Class:
        return QLatin1Char('.') + m_value;
    case Kind::Pseudo:
        return QLatin1Char(':') + m_value;
    case Kind::Unknown:
        break;
    }
    return QString();
}

} // namespace platform
