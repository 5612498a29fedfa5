/*
 * Prepares an application in stages. Construction only records the picture class and makes the
 * object its own document; the style work waits for the first setModuleFactory call, where the
 * subclass's declareStyleSheet can be reached by virtual call. The background picture is made
 * separately, when a subclass calls makeSfondo.
 */
#include "platform/app/VariantApplication.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/controls/Image.h"
#include "platform/styles/CSSStyleDeclaration.h"

namespace platform {

VariantApplication::VariantApplication(const Class* picture, QWidget* parent)
    : Application(parent), _embed_mxml_assets_sfondo_png_959556919(picture)
{
    setDocument(this);
}

VariantApplication::~VariantApplication() = default;

void VariantApplication::setModuleFactory(SystemManager* factory)
{
    Application::setModuleFactory(factory);
    // The base receives the factory on every call, but the defaults below are applied once, so a
    // second call leaves the declaration and the style sheet alone.
    if (moduleFactoryInitialized)
        return;
    moduleFactoryInitialized = true;
    if (!styleDeclaration())
        setStyleDeclaration(std::make_unique<CSSStyleDeclaration>(std::nullopt, styleManager()));
    ownStyleDeclaration()->setDefaultFactory(
        [](StyleObject& s) { s.set(QStringLiteral("backgroundColor"), BACKGROUND_COLOR); });
    declareStyleSheet();
}

const std::shared_ptr<DynamicObject>& VariantApplication::_skinParts()
{
    static const auto parts =
        DynamicObject::make({{QStringLiteral("contentGroup"), false}, {QStringLiteral("controlBarGroup"), false}});
    return parts;
}

QList<SkinnableComponent::SkinPart> VariantApplication::skinParts() const
{
    QList<SkinPart> parts;
    for (const QString& name : _skinParts()->keys())
        parts.append({name, _skinParts()->get(name).toBoolean()});
    return parts;
}

void VariantApplication::setSfondo(Image* v)
{
    assignProperty(QStringLiteral("sfondo"), _sfondo, v);
}

Image* VariantApplication::makeSfondo()
{
    auto* temp = new Image;
    temp->setScaleMode(QStringLiteral("zoom"));
    temp->setSource(Value(_embed_mxml_assets_sfondo_png_959556919));
    temp->setId(QStringLiteral("sfondo"));
    if (!temp->document())
        temp->setDocument(this);
    // Stored before the bindings run: a path destination starting at "sfondo" is looked up from
    // the document at each write, and would write nothing while the property is null.
    setSfondo(temp);
    BindingManager::executeBindings(this, QStringLiteral("sfondo"), Value(temp));
    return temp;
}

} // namespace platform
