#pragma once

#include "platform/core/Value.h"

#include <QString>
#include <QStringList>

namespace platform {

class Class;
class CSSStyleDeclaration;

// What the style manager needs to know of a component to resolve its styles.
class IStyleClient {
public:
    virtual ~IStyleClient() = default;
    virtual QString styleId() const = 0;                // the component's id, or empty
    virtual QStringList styleNameList() const = 0;      // styleName split at blanks
    virtual const Class* styleType() const = 0;         // its class: type selectors match it and its bases
    virtual IStyleClient* styleParent() const = 0;      // its container in the component tree
    virtual Value ownStyle(const QString& prop) const = 0;   // set on the component itself; undefined if none

    // The component's own selector-less declaration (the application's background default);
    // ranked just below ownStyle.
    virtual const CSSStyleDeclaration* styleDeclaration() const { return nullptr; }
    // Whether a ":state" condition holds for the component.
    virtual bool matchesCSSState(const QString& state) const { (void)state; return false; }
};

} // namespace platform
