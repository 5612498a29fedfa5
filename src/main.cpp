// Starts the variant that the package descriptor names: tolv.package beside the executable by
// default, another one with --package FILE.
#include "TOLV_mx_managers_SystemManager.h"
#include "second_variant/Main_mx_managers_SystemManager.h"

#include "dati/IO.h"

#include "platform/app/Application.h"
#include "platform/app/PackageDescriptor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace {

struct Variant {
    std::function<std::unique_ptr<platform::SystemManager>()> root;
    bool usesService = false;   // only the full application has a climate-data client
};

// The start-up roots this executable holds, by the name of their main class.
const QHash<QString, Variant>& variants()
{
    static const QHash<QString, Variant> table = {
        {QStringLiteral("TOLV"), {[] { return std::make_unique<TOLV_mx_managers_SystemManager>(); }, true}},
        {QStringLiteral("Main"), {[] { return std::make_unique<Main_mx_managers_SystemManager>(); }, false}},
    };
    return table;
}

int fail(const QString& why)
{
    QTextStream(stderr) << "tolv: " << why << Qt::endl;
    return 2;
}

// Reads the arguments and the descriptor, and sets the service's host; needs no display, so
// that help and refusals come out the same with or without one. An exit status, or nothing to
// go on.
std::optional<int> readCommandLine(const QStringList& arguments, const Variant** chosen)
{
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption packageOption(
        QStringLiteral("package"),
        QStringLiteral("The package descriptor to start from (default %1): a bare file name is looked for "
                       "beside the executable, a path with a folder part from the working directory.")
            .arg(platform::PackageDescriptor::FILE_NAME),
        QStringLiteral("file"));
    options.addOption(packageOption);
    if (!options.parse(arguments))
        return fail(options.errorText());
    if (options.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << options.helpText();
        return 0;
    }
    if (!options.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(options.positionalArguments().first()));

    const QString path = options.isSet(packageOption) ? platform::PackageDescriptor::locate(options.value(packageOption))
                                                      : platform::PackageDescriptor::besideExecutable();
    platform::PackageDescriptor descriptor;
    QString error;
    if (!platform::PackageDescriptor::read(path, &descriptor, &error))
        return fail(error);
    const auto variant = variants().constFind(descriptor.application);
    if (variant == variants().constEnd())
        return fail(QStringLiteral("%1: no application variant named \"%2\"").arg(path, descriptor.application));
    // The service's host matters only to a variant that asks the service.
    if (variant->usesService) {
        if (!descriptor.applyEnvironment(&error))
            return fail(error);
        if (!descriptor.serviceHost.isEmpty())
            dati::IO::setServiceHost(descriptor.serviceHost);
    }
    *chosen = &*variant;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const Variant* variant = nullptr;
    {
        // Qt's display connection comes later: a core application only, for the arguments and
        // the executable's folder.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("TOLV"));
        if (const std::optional<int> rc = readCommandLine(QCoreApplication::arguments(), &variant))
            return *rc;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOLV"));

    std::unique_ptr<platform::SystemManager> root = variant->root();
    std::unique_ptr<platform::Application> app = root->startAs<platform::Application>();
    if (!app)
        return fail(QStringLiteral("the start-up root made no application"));
    platform::Application::showOnStage(app.get());
    const int rc = QApplication::exec();
    app.reset();
    return rc;
}
