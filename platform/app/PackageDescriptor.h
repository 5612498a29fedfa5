#pragma once

#include <QString>

namespace platform {

// The application package's descriptor: a small JSON file beside the executable that names
// the variant that starts and the host of the climate-data service.
//
//   { "application": "TOLV", "serviceHost": "127.0.0.1:8077" }
struct PackageDescriptor {
    static inline const QString FILE_NAME = QStringLiteral("tolv.package");
    // Names another service host for one run, in place of the descriptor's.
    static inline const char* const SERVICE_HOST_VARIABLE = "TOLV_SERVICE_HOST";

    QString application;   // the main class of the variant that starts
    QString serviceHost;   // host[:port]; empty: the build's default

    // Reads and checks a descriptor. On failure returns false and says why in `error`.
    static bool read(const QString& path, PackageDescriptor* out, QString* error);
    static bool parse(const QByteArray& json, PackageDescriptor* out, QString* error);
    // The descriptor beside the running executable.
    static QString besideExecutable();
    // Where a descriptor named on the command line lies: a bare file name beside the running
    // executable, a path with a folder part from the working directory.
    static QString locate(const QString& given);
    // The environment's service host, when it names one, in place of the descriptor's; checked
    // as the descriptor's is. False, and why in `error`, for a value that is no host.
    bool applyEnvironment(QString* error);
    bool overrideServiceHost(const QString& hostAndPort, QString* error);
    // host, host:port, [v6]:port; letters, digits, '.', '-' and ':' only, port 1..65535.
    static bool isValidHost(const QString& hostAndPort);
};

} // namespace platform
