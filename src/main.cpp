// Starts the variant that the package descriptor beside the executable names:
// tolv.package by default, another one with --package NAME.
#include "TOLV_mx_managers_SystemManager.h"
#include "second_variant/Main_mx_managers_SystemManager.h"

#include "dati/IO.h"

#include "platform/app/Application.h"
#include "platform/app/PackageDescriptor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <functional>
#include <memory>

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

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOLV"));

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption packageOption(
        QStringLiteral("package"),
        QStringLiteral("The package descriptor to start from, beside the executable unless a path is given "
                       "(default %1).").arg(platform::PackageDescriptor::FILE_NAME),
        QStringLiteral("file"));
    options.addOption(packageOption);
    if (!options.parse(QApplication::arguments()))
        return fail(options.errorText());
    if (options.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << options.helpText();
        return 0;
    }
    if (!options.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(options.positionalArguments().first()));

    const QString path = options.isSet(packageOption)
        ? QDir(QCoreApplication::applicationDirPath()).filePath(options.value(packageOption))
        : platform::PackageDescriptor::besideExecutable();
    platform::PackageDescriptor descriptor;
    QString error;
    if (!platform::PackageDescriptor::read(path, &descriptor, &error) || !descriptor.applyEnvironment(&error))
        return fail(error);
    const auto variant = variants().constFind(descriptor.application);
    if (variant == variants().constEnd())
        return fail(QStringLiteral("%1: no application variant named \"%2\"").arg(path, descriptor.application));
    if (variant->usesService && !descriptor.serviceHost.isEmpty())
        dati::IO::setServiceHost(descriptor.serviceHost);

    std::unique_ptr<platform::SystemManager> root = variant->root();
    std::unique_ptr<platform::Application> app = root->startAs<platform::Application>();
    if (!app)
        return fail(QStringLiteral("the start-up root made no application"));
    platform::Application::showOnStage(app.get());
    const int rc = QApplication::exec();
    app.reset();
    return rc;
}
