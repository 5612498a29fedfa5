#pragma once

#include "platform/app/Application.h"

#include <memory>

namespace platform {

class Image;

// What the application classes of both variants (TOLV, Main) share: the red background as
// the application's own default and the variant's style sheet, both set once when the
// start-up root hands itself over, and the background picture `sfondo` beneath the
// variant's own children. To the object model the variants' classes stay direct subclasses
// of Application; each declares "sfondo" in its own property table, in its own place.
class VariantApplication : public Application {
    Q_OBJECT
public:
    ~VariantApplication() override;

    // The application's own "backgroundColor", the start-up record's colour.
    static constexpr int BACKGROUND_COLOR = 0xE00023;

    // The first time: the background default, then the variant's style sheet.
    void setModuleFactory(SystemManager* factory) override;

    // Both optional: the application's skin parts.
    static const std::shared_ptr<DynamicObject>& _skinParts();

    Image* sfondo() const { return _sfondo; }
    void setSfondo(Image* v);

protected:
    // `picture` is the variant's picture class, the source of `sfondo`.
    VariantApplication(const Class* picture, QWidget* parent);

    // Declares the variant's style sheet on its style manager; called once, before any
    // child exists.
    virtual void declareStyleSheet() = 0;

    // The background picture, id "sfondo", stored in `sfondo` with its bindings run.
    Image* makeSfondo();

    QList<SkinPart> skinParts() const override;

private:
    bool moduleFactoryInitialized = false;
    const Class* _embed_mxml_assets_sfondo_png_959556919 = nullptr;
    Image* _sfondo = nullptr;
};

} // namespace platform
