#pragma once

#include <QString>

namespace platform {

// The application package's descriptor: a small JSON file beside the executable that names
// the variant that starts and the host of the climate-data service.
//
//   { "application": "TOLV", "serviceHost": "127.0.0.1:8077" }
struct PackageDescriptor {
    static inline const QString FILE_NAME = QStringLiteral("tolv.package");

    QString application;   // the main class of the variant that starts
    QString serviceHost;   // host[:port]; empty: the build's default

    // Reads and checks a descriptor. On failure returns false and says why in `error`.
    static bool read(const QString& path, PackageDescriptor* out, QString* error);
    static bool parse(const QByteArray& json, PackageDescriptor* out, QString* error);
    // The descriptor beside the running executable.
    static QString besideExecutable();
    // host, host:port, [v6]:port; letters, digits, '.', '-' and ':' only, port 1..65535.
    static bool isValidHost(const QString& hostAndPort);
};

} // namespace platform
