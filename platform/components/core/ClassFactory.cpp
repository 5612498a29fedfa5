/*
 * Builds objects from a configurable class: the generator makes the instance, then the keys of the
 * properties object are copied onto it through the dynamic setter, so constructor defaults are
 * overwritten before the caller sees it.
 */
#include "platform/components/core/ClassFactory.h"

namespace platform {

const Class* ClassFactory::staticClass()
{
    static const Class c(QStringLiteral("mx.core.ClassFactory"), nullptr,
                         [] { return std::make_unique<ClassFactory>(); });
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

std::unique_ptr<Object> ClassFactory::newInstance() const
{
    if (!m_generator)
        return nullptr;
    std::unique_ptr<Object> instance = m_generator->create();
    if (!instance)
        return nullptr;
    // Properties that hold no object are skipped, and the instance is returned as the generator
    // made it.
    if (const Object* props = m_properties.asObject()) {
        for (const QString& key : props->keys())
            instance->set(key, props->get(key));
    }
    return instance;
}

} // namespace platform
