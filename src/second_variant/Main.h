#pragma once

#include "platform/app/VariantApplication.h"
#include "platform/components/controls/Image.h"

// The second variant: the red application area with the background picture and, above it,
// the variant's own navigator, held by no property. It has no project model and loads nothing.
class Main : public platform::VariantApplication {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // Declares the variant's style sheet on its style manager; once.
    void Main_StylesInit();
    bool Main_StylesInit_done = false;

    // The keys of the sheet's nine rules, in the order they are declared.
    static QStringList styleSheetKeys();

protected:
    void declareStyleSheet() override { Main_StylesInit(); }

private:
    QList<platform::UIComponent*> Main_Array1_c();
    platform::UIComponent* Main_Navigatore1_c();
};

// The picture class of assets/sfondo.png: the same picture as the full application's.
class Main_embed_mxml_assets_sfondo_png_959556919 : public platform::BitmapAsset {
public:
    Main_embed_mxml_assets_sfondo_png_959556919();
    static const platform::Class& staticClass();
    QString className() const override { return QStringLiteral("Main__embed_mxml_assets_sfondo_png_959556919"); }
};
