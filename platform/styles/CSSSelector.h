#pragma once

#include "platform/styles/CSSCondition.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {

class IStyleClient;

// A simple selector (a type or the universal type, with conditions) and, through the
// descendant combinator, the selector one of the subject's ancestors must match.
//
// The subject is a fully qualified class name, "*" for any component, or empty for a
// selector made of conditions only ("#sfondo"). "global" names the root of all styles
// and matches no component by itself.
class CSSSelector {
public:
    explicit CSSSelector(const QString& subject, const QList<CSSCondition>& conditions = {});
    CSSSelector(const QString& subject, const QList<CSSCondition>& conditions, const CSSSelector& ancestor);

    const QString& subject() const { return m_subject; }
    const QList<CSSCondition>& conditions() const { return m_conditions; }
    const CSSSelector* ancestor() const { return m_ancestor.get(); }

    bool isUniversal() const;   // "*" or no type at all
    bool isGlobal() const;

    bool matchesStyleClient(const IStyleClient* client) const;
    // 1 for a type, plus the conditions' weights, plus the ancestors' specificity.
    int specificity() const;
    // The selector written out, the key of its declaration: "*#areaDiLavoro #tabBar".
    QString toString() const;

private:
    bool matchesSubject(const IStyleClient* client) const;

    QString m_subject;
    QList<CSSCondition> m_conditions;
    std::shared_ptr<const CSSSelector> m_ancestor;
};

} // namespace platform
