#pragma once

// The application variants as the executable starts them, on the offscreen screen, talking to the
// real climate-data service started in this process.

#include "platform/net/URLLoader.h"
#include "TOLV.h"
#include "TOLV_mx_managers_SystemManager.h"
#include "components/Navigatore.h"
#include "second_variant/Main.h"
#include "second_variant/Main_mx_managers_SystemManager.h"
#include "second_variant/components/Navigatore.h"

#include "dati/IO.h"
#include "service/ClimateService.h"

#include "platform/app/Application.h"
#include "platform/components/controls/Button.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/navigation/ViewTransitionBase.h"
#include "platform/styles/StyleManager.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace apptest {

class Service {
public:
    Service() : m_service(service::ClimateData::sample())
    {
        m_port = m_service.listen();
        dati::IO::setServiceHost(QStringLiteral("127.0.0.1:%1").arg(m_port));
        QObject::connect(&m_service, &service::ClimateService::requestServed, &m_service,
                         [this](const QString& path, const QString&, int) { paths.append(path); });
    }
    quint16 port() const { return m_port; }
    QStringList paths;

private:
    service::ClimateService m_service;
    quint16 m_port = 0;
};

// Lets queued work (a validation pass, a reply) run.
inline void settle(int ms = 0)
{
    platform::LayoutManager::instance()->validateNow();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // views pushed over
    if (ms > 0)
        QTest::qWait(ms);
    platform::LayoutManager::instance()->validateNow();
}

// An application variant as the executable starts it, shown at `size`.
template <class Root, class A> struct Started {
    explicit Started(QSize size = QSize(1024, 768))
    {
        platform::ViewTransitionBase::setAnimationsEnabled(false);
        root = std::make_unique<Root>();
        app = root->template startAs<A>();
        platform::Application::showOnStage(app.get(), size);
        settle();
    }
    ~Started()
    {
        // A request still in flight when the process ends is left behind in Qt's network
        // thread: let the start-up request finish first.
        (void)QTest::qWaitFor([] { return platform::URLLoader::inFlight() == 0; }, 5000);
        app.reset();
    }

    std::unique_ptr<Root> root;
    std::unique_ptr<A> app;
};

struct App : Started<TOLV_mx_managers_SystemManager, TOLV> {
    using Started::Started;
    components::Navigatore* nav() const { return app->navigatoreGenerale(); }
    platform::View* active() const { return nav()->activeView(); }
};

// The second variant: no property holds its navigator, the application's second child.
struct MainApp : Started<Main_mx_managers_SystemManager, Main> {
    using Started::Started;
    second_variant::components::Navigatore* nav() const
    {
        return app->numElements() > 1 ? qobject_cast<second_variant::components::Navigatore*>(app->getElementAt(1))
                                      : nullptr;
    }
    platform::View* active() const { return nav() ? nav()->activeView() : nullptr; }
};

// The visible button labelled `label` under `root`.
inline platform::Button* findButton(QWidget* root, const QString& label)
{
    for (platform::Button* b : root->findChildren<platform::Button*>()) {
        if (b->label() == label && b->isVisibleTo(root))
            return b;
    }
    return nullptr;
}

inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    settle();
}

} // namespace apptest
