#include "platform/components/core/ClassFactory.h"

namespace platform {

const Class* ClassFactory::staticClass()
{
    static const Class c(QStringLiteral("mx.core.ClassFactory"), nullptr,
                         [] { return static_cast<Object*>(new ClassFactory); });
    return &c;
}

const PropertyTable& ClassFactory::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.prop("generator", PropType::Class, &ClassFactory::generator, &ClassFactory::setGenerator);
        t.prop("properties", PropType::Any, &ClassFactory::properties, &ClassFactory::setProperties);
        return t;
    }();
    return table;
}

Object* ClassFactory::newInstance() const
{
    if (!m_generator)
        return nullptr;
    Object* instance = m_generator->create();
    if (!instance)
        return nullptr;
    if (const Object* props = m_properties.asObject()) {
        for (const QString& key : props->keys())
            instance->set(key, props->get(key));
    }
    return instance;
}

} // namespace platform
