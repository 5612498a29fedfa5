#pragma once

#include "platform/app/VariantApplication.h"
#include "platform/components/controls/Image.h"

namespace components {
class Navigatore;
}

// The full application: the red application area with the background picture and, above
// it, the outer navigator on which every whole-screen view is pushed.
class TOLV : public platform::VariantApplication {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TOLV(QWidget* parent = nullptr);
    ~TOLV() override;

    // The outer navigator; other views push through it by this name.
    components::Navigatore* navigatoreGenerale() const { return _navigatoreGenerale; }
    void setNavigatoreGenerale(components::Navigatore* v);

    // Declares the application's style sheet on its style manager; once.
    void TOLV_StylesInit();
    bool TOLV_StylesInit_done = false;

    // The keys of the sheet's sixteen rules, in the order they are declared.
    static QStringList styleSheetKeys();

protected:
    void declareStyleSheet() override { TOLV_StylesInit(); }

private:
    QList<platform::UIComponent*> TOLV_Array1_c();
    components::Navigatore* TOLV_Navigatore1_i();

    components::Navigatore* _navigatoreGenerale = nullptr;
};

// The picture class of assets/sfondo.png, embedded in the application.
class TOLV_embed_mxml_assets_sfondo_png_959556919 : public platform::BitmapAsset {
public:
    TOLV_embed_mxml_assets_sfondo_png_959556919();
    static const platform::Class& staticClass();
    QString className() const override { return QStringLiteral("TOLV__embed_mxml_assets_sfondo_png_959556919"); }
};
