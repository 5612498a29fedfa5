/*
 * Reads the start-up descriptor and checks it before any of it reaches the caller. Reading a file
 * runs through the size limit, then the JSON checks, then the host check, and the first failure
 * ends the run with a reason. The environment's host is applied to a filled descriptor afterwards
 * and goes through the same host check, so neither source can set a host the other would refuse.
 */
#include "platform/app/PackageDescriptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace platform {

namespace {
// A descriptor is a few dozen bytes; anything much larger is not one.
constexpr qint64 kMaxSize = 64 * 1024;
} // namespace

bool PackageDescriptor::isValidHost(const QString& hostAndPort)
{
    static const QRegularExpression named(QStringLiteral("^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)"
                                                         "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*"
                                                         "(:([0-9]{1,5}))?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\](:([0-9]{1,5}))?$"));
    QRegularExpressionMatch m = named.match(hostAndPort);
    QString port;
    if (m.hasMatch()) {
        // Group 6 holds the digits without the colon; adding a group to the pattern before it
        // shifts this number. In the bracketed pattern the digits are group 2.
        port = m.captured(6);
    } else {
        m = v6.match(hostAndPort);
        if (!m.hasMatch())
            return false;
        port = m.captured(2);
    }
    if (port.isEmpty())
        return true;
    // The patterns allow at most five digits, so the number fits an int, but 0 and 70000 still get
    // this far and are refused here.
    const int p = port.toInt();
    return p >= 1 && p <= 65535;
}

bool PackageDescriptor::parse(const QByteArray& json, PackageDescriptor* out, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: %1").arg(pe.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    const QJsonValue app = o.value(QStringLiteral("application"));
    if (!app.isString() || app.toString().isEmpty())
        return fail(QStringLiteral("\"application\" must name the variant that starts"));
    // Filled apart from the caller's object, so a bad host leaves `out` as it was even though the
    // application name was already accepted.
    PackageDescriptor d;
    d.application = app.toString();
    const QJsonValue host = o.value(QStringLiteral("serviceHost"));
    // Only a missing key leaves the host empty. A null, a number or an empty string counts as
    // present and fails the parse.
    if (!host.isUndefined()) {
        if (!host.isString() || !isValidHost(host.toString()))
            return fail(QStringLiteral("\"serviceHost\" must be host[:port]"));
        d.serviceHost = host.toString();
    }
    if (out)
        *out = d;
    return true;
}

bool PackageDescriptor::overrideServiceHost(const QString& hostAndPort, QString* error)
{
    if (!isValidHost(hostAndPort)) {
        if (error)
            *error = QStringLiteral("%1 must be host[:port]").arg(QLatin1String(SERVICE_HOST_VARIABLE));
        return false;
    }
    serviceHost = hostAndPort;
    return true;
}

bool PackageDescriptor::applyEnvironment(QString* error)
{
    // A variable set to an empty string counts as set, so it is refused as a host and does not
    // fall back to the descriptor's.
    if (!qEnvironmentVariableIsSet(SERVICE_HOST_VARIABLE))
        return true;
    return overrideServiceHost(qEnvironmentVariable(SERVICE_HOST_VARIABLE), error);
}

bool PackageDescriptor::read(const QString& path, PackageDescriptor* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    // Checked before reading, so a huge file is never pulled into memory.
    if (f.size() > kMaxSize) {
        if (error)
            *error = QStringLiteral("%1: too large for a package descriptor").arg(path);
        return false;
    }
    QString why;
    if (!parse(f.readAll(), out, &why)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}

QString PackageDescriptor::besideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(FILE_NAME);
}

QString PackageDescriptor::locate(const QString& given)
{
    // For example "tolv.package" is looked for beside the executable, "./tolv.package" in the
    // working directory.
    if (given.contains(QLatin1Char('/')))
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    return QDir(QCoreApplication::applicationDirPath()).filePath(given);
}

} // namespace platform
