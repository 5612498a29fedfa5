#pragma once

#include <QString>

namespace platform {

class IStyleClient;

// One condition of a simple selector: "#id", ".styleName" or ":state".
class CSSCondition {
public:
    // kind is "id", "class" or "pseudo"; any other kind matches nothing.
    CSSCondition(const QString& kind, const QString& value);

    QString kind() const;
    const QString& value() const { return m_value; }

    bool matchesStyleClient(const IStyleClient* client) const;
    // Ids outweigh style names and states.
    int specificity() const;
    QString toString() const;

    bool operator==(const CSSCondition& o) const { return m_kind == o.m_kind && m_value == o.m_value; }

private:
    enum class Kind { Id, Class, Pseudo, Unknown };
    Kind m_kind;
    QString m_kindText;
    QString m_value;
};

} // namespace platform
