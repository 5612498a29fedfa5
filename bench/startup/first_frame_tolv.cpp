// Starts the full application as the executable does and ends at the first frame that
// shows the login screen: one run of the start-up benchmark.
#include "TOLV_mx_managers_SystemManager.h"
#include "views/Login.h"

#include "platform/app/Application.h"

#include <QApplication>
#include <QEvent>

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
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    FirstFrame probe;
    qapp.installEventFilter(&probe);
    TOLV_mx_managers_SystemManager root;
    std::unique_ptr<platform::Application> app(root.start().as<platform::Application>());
    if (!app)
        return 3;
    platform::Application::showOnStage(app.get());
    QApplication::exec();
    return probe.painted ? 0 : 4;
}
