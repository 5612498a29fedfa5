#include "platform/app/Application.h"

#include "platform/app/SystemManager.h"
#include "platform/components/core/FlexGlobals.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QGuiApplication>
#include <QScreen>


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

QRect Application::windowGeometry(const QSize& design, const QRect& available)
{
    if (available.isEmpty())
        return QRect(QPoint(), design);
    // Short in either dimension: the whole area, so that no side is cut down to the design's
    // (a portrait screen keeps its height).
    if (design.width() > available.width() || design.height() > available.height())
        return available;
    QRect r(QPoint(), design);
    r.moveCenter(available.center());
    return r;
}

void Application::showOnStage(Application* app, const QSize& size)
{
    if (!app)
        return;
    FlexGlobals::setTopLevelApplication(app);
    if (size.isValid()) {
        app->resize(size);
    }
    app->initialize();
    if (size.isValid()) {
        app->show();
        return;
    }
    // The screen's area is in device-independent pixels, so a scale factor is allowed for.
    QScreen* screen = app->screen() ? app->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    app->setGeometry(windowGeometry(DESIGN_SIZE, area));
    app->show();
    // The frame is known once the window is shown: the frame, not only the content, must fit.
    const QRect inner = app->geometry(), outer = app->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (!frame.isNull() && !area.isEmpty())
        app->setGeometry(windowGeometry(DESIGN_SIZE, area.marginsRemoved(frame)));
}

} // namespace platform
