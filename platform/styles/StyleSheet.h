#pragma once

#include "platform/styles/CSSSelector.h"
#include "platform/styles/CSSStyleDeclaration.h"

#include <QStringList>

#include <vector>

namespace platform {

class StyleManager;

// One rule of an application's style sheet: its selector and the values it sets.
struct StyleRule {
    CSSSelector selector;
    StyleFactory values;
};

namespace StyleSheet {

// Declares the rules in order, at application level: each rule's values become its
// declaration's factory, unless the declaration has one already; then the root chains are
// rebuilt.
void declare(StyleManager* manager, std::vector<StyleRule> rules);
// The rules' keys, in order.
QStringList keys(const std::vector<StyleRule>& rules);

// "#id", ".styleName" and "*#ancestorId subject".
CSSSelector id(const QString& id);
CSSSelector styleName(const QString& name);
CSSSelector insideId(const QString& ancestorId, const CSSSelector& subject);

// skinClass, set to the platform's class of that name once it exists.
void setPlatformSkin(StyleObject& s, const QString& className);
void setInsets(StyleObject& s, int top, int bottom, int left, int right);
// Whether the style manager that evaluates `s` accepts the media list, e.g. "(application-dpi:160)".
bool accepts(const StyleObject& s, const QString& mediaList);
// The density media lists the sheets test, in the order they test them: 160, 240, 320 dpi.
const QStringList& densityLists();

} // namespace StyleSheet

} // namespace platform
