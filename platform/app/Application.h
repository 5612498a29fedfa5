#pragma once

#include "platform/components/containers/SkinnableContainer.h"

#include <QRect>
#include <QSize>

#include <memory>

namespace platform {

class CSSStyleDeclaration;
class StyleManager;
class SystemManager;

// What the start-up root hands itself to, right after it made the object.
class IFlexModule {
public:
    virtual ~IFlexModule() = default;
    virtual SystemManager* moduleFactory() const = 0;
    virtual void setModuleFactory(SystemManager* factory) = 0;
};

// The top-level container of an application variant ("spark.components.Application"): it
// fills the window, paints its background colour and lays out its children by their
// constraints.
class Application : public SkinnableContainer, public IFlexModule {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Application(QWidget* parent = nullptr);
    ~Application() override;

    SystemManager* moduleFactory() const override { return m_moduleFactory; }
    void setModuleFactory(SystemManager* factory) override;

    StyleManager* styleManager() const;

    // The application's own selector-less declaration, ranked just below its own styles.
    const CSSStyleDeclaration* styleDeclaration() const override { return m_styleDeclaration.get(); }
    CSSStyleDeclaration* ownStyleDeclaration() const { return m_styleDeclaration.get(); }
    void setStyleDeclaration(std::unique_ptr<CSSStyleDeclaration> declaration);

    // The density class the style sheet's media lists test.
    int applicationDPI() const;

    // The window size the application is designed for.
    static inline const QSize DESIGN_SIZE{1024, 768};

    // Makes the application the running one and shows it in its own window: of the given
    // size, or else of the design size, centred, where it fits the available area of the
    // screen it is on, otherwise taking that whole area.
    static void showOnStage(Application* app, const QSize& size = QSize());
    // Where that window goes on a screen's available area.
    static QRect windowGeometry(const QSize& design, const QRect& available);

private:
    SystemManager* m_moduleFactory = nullptr;
    std::unique_ptr<CSSStyleDeclaration> m_styleDeclaration;
};

} // namespace platform
