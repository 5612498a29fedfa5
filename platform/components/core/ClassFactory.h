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

    // A new instance (the caller owns it), or nullptr when the class cannot make one.
    Object* newInstance() const;
    template <class T> T* newInstanceOf() const
    {
        Object* o = newInstance();
        if (T* t = dynamic_cast<T*>(o))
            return t;
        delete o;
        return nullptr;
    }

private:
    const Class* m_generator;
    Value m_properties;
};

} // namespace platform
