// Starts an application variant as the executable does and ends at the first frame that
// shows the login screen: one run of the start-up benchmark. The argument names the
// variant: "TOLV" (the default) or "Main".
#include "TOLV_mx_managers_SystemManager.h"
#include "second_variant/Main_mx_managers_SystemManager.h"
#include "views/Login.h"

#include "platform/app/Application.h"

#include <QApplication>
#include <QEvent>

#include <cstring>

namespace {
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && qobject_cast<views::Login*>(watched)) {
            painted = true;
            QCoreApplication::exit(0);
        }
        return false;
    }
    bool painted = false;
};

std::unique_ptr<platform::SystemManager> rootOf(const char* variant)
{
    if (std::strcmp(variant, "TOLV") == 0)
        return std::make_unique<TOLV_mx_managers_SystemManager>();
    if (std::strcmp(variant, "Main") == 0)
        return std::make_unique<Main_mx_managers_SystemManager>();
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    std::unique_ptr<platform::SystemManager> root = rootOf(argc > 1 ? argv[1] : "TOLV");
    if (!root)
        return 2;
    FirstFrame probe;
    qapp.installEventFilter(&probe);
    std::unique_ptr<platform::Application> app = root->startAs<platform::Application>();
    if (!app)
        return 3;
    platform::Application::showOnStage(app.get());
    QApplication::exec();
    return probe.painted ? 0 : 4;
}
