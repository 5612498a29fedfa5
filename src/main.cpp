// Starts the variant that the package descriptor beside the executable names.
#include "TOLV_mx_managers_SystemManager.h"

#include "dati/IO.h"

#include "platform/app/Application.h"
#include "platform/app/PackageDescriptor.h"
#include "platform/components/FlexGlobals.h"

#include <QApplication>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

using RootFactory = std::function<std::unique_ptr<platform::SystemManager>()>;

// The start-up roots this executable holds, by the name of their main class.
const QHash<QString, RootFactory>& roots()
{
    static const QHash<QString, RootFactory> table = {
        {QStringLiteral("TOLV"), [] { return std::make_unique<TOLV_mx_managers_SystemManager>(); }},
    };
    return table;
}

int fail(const QString& why)
{
    QTextStream(stderr) << "tolv: " << why << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOLV"));

    const QString path = platform::PackageDescriptor::besideExecutable();
    platform::PackageDescriptor descriptor;
    QString error;
    if (!platform::PackageDescriptor::read(path, &descriptor, &error) || !descriptor.applyEnvironment(&error))
        return fail(error);
    const RootFactory factory = roots().value(descriptor.application);
    if (!factory)
        return fail(QStringLiteral("%1: no application variant named \"%2\"").arg(path, descriptor.application));
    if (!descriptor.serviceHost.isEmpty())
        dati::IO::setServiceHost(descriptor.serviceHost);

    std::unique_ptr<platform::SystemManager> root = factory();
    std::unique_ptr<platform::Application> app(root->start().as<platform::Application>());
    if (!app)
        return fail(QStringLiteral("the start-up root made no application"));
    platform::Application::showOnStage(app.get());
    const int rc = QApplication::exec();
    app.reset();
    return rc;
}
