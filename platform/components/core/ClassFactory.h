#pragma once

#include "platform/core/Class.h"
#include "platform/core/Object.h"

namespace platform {

// Makes instances of a class and gives each the same property values: the renderer
// factories of lists and grids.
class ClassFactory : public Object {
public:
    explicit ClassFactory(const Class* generator = nullptr) : m_generator(generator) {}
    static std::shared_ptr<ClassFactory> make(const Class* generator) { return std::make_shared<ClassFactory>(generator); }

    static const Class* staticClass();
    QString className() const override { return QStringLiteral("mx.core.ClassFactory"); }
    const PropertyTable& propertyTable() const override;

    const Class* generator() const { return m_generator; }
    void setGenerator(const Class* c) { m_generator = c; }
    // An object whose keys are written, in key order, on every new instance.
    Value properties() const { return m_properties; }
    void setProperties(const Value& p) { m_properties = p; }

    // A new instance, or null when the class cannot make one.
    std::unique_ptr<Object> newInstance() const;
    // The same as a T; null, with the instance freed, when it is not one.
    template <class T> std::unique_ptr<T> newInstanceOf() const { return ownedAs<T>(newInstance()); }

private:
    const Class* m_generator;
    Value m_properties;
};

} // namespace platform
