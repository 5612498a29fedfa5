/*
 * Turns style rules into declarations on a style manager, and offers helpers that build selectors
 * and fill style objects. A rule's selector becomes a string key, the declaration under that key
 * is found or created, and the rule's values stay there as a factory. The setters and the media
 * test work on a style object, which is what such a factory receives.
 */
#include "platform/styles/StyleSheet.h"

#include "platform/core/Class.h"
#include "platform/styles/CSSCondition.h"
#include "platform/styles/StyleManager.h"

namespace platform::StyleSheet {

void declare(StyleManager* manager, std::vector<StyleRule> rules)
{
    for (StyleRule& rule : rules) {
        const QString key = rule.selector.toString();
        CSSStyleDeclaration* style = manager->getStyleDeclaration(key);
        if (!style)
            style = new CSSStyleDeclaration(rule.selector, manager);   // registers itself; the manager owns it
        // The first rule for a key wins: of two rules for "#a", the second finds a factory already
        // set and its values are dropped.
        if (!style->factory())
            style->setFactory(std::move(rule.values));
    }
    // Once, after the loop, so the rebuilt chains take in every rule.
    manager->initProtoChainRoots();
}

QStringList keys(const std::vector<StyleRule>& rules)
{
    QStringList out;
    for (const StyleRule& r : rules)
        out.append(r.selector.toString());
    return out;
}

CSSSelector id(const QString& id)
{
    return CSSSelector(QString(), {CSSCondition(QStringLiteral("id"), id)});
}

CSSSelector styleName(const QString& name)
{
    return CSSSelector(QString(), {CSSCondition(QStringLiteral("class"), name)});
}

CSSSelector insideId(const QString& ancestorId, const CSSSelector& subject)
{
    return CSSSelector(subject.subject(), subject.conditions(),
                       CSSSelector(QStringLiteral("*"), {CSSCondition(QStringLiteral("id"), ancestorId)}));
}

void setPlatformSkin(StyleObject& s, const QString& className)
{
    // Without the class, skinClass stays as it was.
    if (const Class* c = ApplicationDomain::systemDomain()->getDefinition(className))
        s.set(QStringLiteral("skinClass"), Value(c));
}

void setInsets(StyleObject& s, int top, int bottom, int left, int right)
{
    s.set(QStringLiteral("top"), top);
    s.set(QStringLiteral("bottom"), bottom);
    s.set(QStringLiteral("left"), left);
    s.set(QStringLiteral("right"), right);
}

bool accepts(const StyleObject& s, const QString& mediaList)
{
    const StyleManager* m = s.styleManager();
    // A style object with no manager accepts no list.
    return m && m->acceptMediaList(mediaList);
}

const QStringList& densityLists()
{
    static const QStringList lists = {QStringLiteral("(application-dpi:160)"), QStringLiteral("(application-dpi:240)"),
                                      QStringLiteral("(application-dpi:320)")};
    return lists;
}

} // namespace platform::StyleSheet
