#include "platform/app/Application.h"

#include "platform/app/SystemManager.h"
#include "platform/components/FlexGlobals.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"


namespace platform {

const Class& Application::staticClass()
{
    static const Class c(QStringLiteral("spark.components.Application"), &SkinnableContainer::staticClass(),
                         [] { return std::make_unique<Application>(); });
    return c;
}

const PropertyTable& Application::staticProperties()
{
    static const PropertyTable t(&SkinnableContainer::staticProperties());
    return t;
}

Application::Application(QWidget* parent) : SkinnableContainer(parent)
{
}

Application::~Application()
{
    if (FlexGlobals::topLevelApplication() == this)
        FlexGlobals::setTopLevelApplication(nullptr);
}

void Application::setModuleFactory(SystemManager* factory)
{
    m_moduleFactory = factory;
}

StyleManager* Application::styleManager() const
{
    return StyleManager::instance();
}

void Application::setStyleDeclaration(std::unique_ptr<CSSStyleDeclaration> declaration)
{
    m_styleDeclaration = std::move(declaration);
    notifyStyleChangeInTree(QString());
}

int Application::applicationDPI() const
{
    return styleManager()->applicationDPI();
}

void Application::showOnStage(Application* app, const QSize& size)
{
    if (!app)
        return;
    FlexGlobals::setTopLevelApplication(app);
    app->resize(size);
    app->initialize();
    app->show();
}

} // namespace platform
