// tolv-service: the local climate-data service on 127.0.0.1.
#include "service/ClimateService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the event loop, so the service closes its sockets and exits normally.
int quitPipe[2] = {-1, -1};

// A handler may call only async-signal-safe functions, which rules out Qt, so it writes one byte
// to the pipe and leaves the quitting to the event loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(quitPipe[1], &c, 1);
}

// The pipe is made first, so the handler has a valid descriptor from its first call. If it can't
// be made, the signals keep their default action and end the process at once. A signal that
// arrives before app.exec() is not lost: its byte waits in the pipe until the loop runs.
void quitOnSignals(QCoreApplication& app)
{
    if (::pipe(quitPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// Every connection the service takes holds a descriptor, and up to twice the limit are taken
// in (the ones past it to be answered 503): lift the soft limit to the hard one, and lower the
// connection limit to what the descriptors allow.
void allowManyConnections(service::ServiceLimits* limits)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    // The result of setrlimit is not checked; reading the limit again gives the value really in
    // force, raised or not.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    constexpr rlim_t reserve = 64;  // the daemon's own: listening socket, epoll, threads' pipes, files
    // Two descriptors are counted per allowed connection, after the reserve. With 1024 descriptors
    // room is (1024 - 64) / 2 = 480, so the default limit of 1000 drops to 480; with 4096 it is
    // 2016 and the 1000 stands.
    const rlim_t room = limit.rlim_cur > 2 * reserve ? (limit.rlim_cur - reserve) / 2 : reserve;
    if (limit.rlim_cur != RLIM_INFINITY && room < limits->connectionLimit) {
        limits->connectionLimit = unsigned(room);
        std::fprintf(stderr, "tolv-service: %llu file descriptors allowed: at most %u connections\n",
                     static_cast<unsigned long long>(limit.rlim_cur), limits->connectionLimit);
    }
}

// The port of the build's default service host ("127.0.0.1:8077").
quint16 defaultPort()
{
    const QString host = QStringLiteral(TOLV_SERVICE_HOST);
    const qsizetype colon = host.lastIndexOf(u':');
    bool ok = false;
    const uint port = host.mid(colon + 1).toUInt(&ok);
    // A host without a colon, with text after it that is no number, or with port 0 falls back to
    // 8077. The colon is tested too because without one mid(0) is the whole text, which could
    // itself read as a number.
    return colon >= 0 && ok && port > 0 && port <= 65535 ? quint16(port) : quint16(8077);
}

// Returns the exit status, so main can print the reason and leave in one statement.
int failWith(const QString& message)
{
    std::fprintf(stderr, "tolv-service: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolv-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local climate-data service, on 127.0.0.1 only."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (default %1; 0 takes a free port, "
                                                       "which the start-up line names).").arg(defaultPort()),
                                        QStringLiteral("N"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Folder with province.csv, mensili.csv and comuni.csv, such as "
                                                       "the bundled sample in %1, or else with "
                                                       "province-climate-capitals.csv and dpr412-comuni-110.csv "
                                                       "(default: every province, from those in %1).")
                                            .arg(service::ClimateData::sampleDir()),
                                        QStringLiteral("dir"));
    const QCommandLineOption comuniOption(QStringLiteral("comuni"),
                                          QStringLiteral("Complete municipality table (columns pr,z,gr-g,alt,comune) "
                                                         "in place of the sample's municipalities."),
                                          QStringLiteral("csv"));
    parser.addOptions({portOption, dataOption, comuniOption});
    parser.process(app);

    quint16 port = defaultPort();
    if (parser.isSet(portOption)) {
        bool ok = false;
        const uint p = parser.value(portOption).toUInt(&ok);
        // The range is checked before the narrowing below, which would turn 65537 into port 1. A
        // negative number already fails in toUInt. Unlike in defaultPort, 0 is accepted here.
        if (!ok || p > 65535)
            return failWith(QStringLiteral("--port takes a number from 0 to 65535"));
        port = quint16(p);
    }

    service::ClimateData data;
    QString error;
    // A folder with the sample's province table is read as a sample; any other as the full set.
    const QString dir = parser.isSet(dataOption) ? parser.value(dataOption) : service::ClimateData::sampleDir();
    // Only a folder given with --data can be read as a sample. The default folder is the sample's
    // own, so testing it for province.csv as well would serve the sample instead of every
    // province.
    const bool sample = parser.isSet(dataOption) && QFileInfo::exists(dir + QStringLiteral("/province.csv"));
    const bool loaded = sample ? data.loadSampleDir(dir, &error) : data.loadItalyDir(dir, &error);
    if (!loaded)
        return failWith(error);
    // Runs after the folder is loaded, because it replaces the municipality list which that load
    // has just filled.
    if (parser.isSet(comuniOption) && !data.loadComuniTable(parser.value(comuniOption), &error))
        return failWith(error);

    quitOnSignals(app);
    service::ServiceLimits limits;
    // Must come before the service is built, which keeps its limits as a constant member.
    allowManyConnections(&limits);
    // The tables are moved in, so from here on they are read through climate.data(). Being
    // declared after app, the service is also destroyed before it.
    service::ClimateService climate(std::move(data), limits);
    // Cleared so that a value left by an earlier call is not reported as the reason listen failed.
    errno = 0;
    const quint16 bound = climate.listen(port);
    if (bound == 0) {
        // Saved before the message is built, since those calls may change errno. If it is still 0,
        // the text for EINVAL is printed.
        const int reason = errno;
        return failWith(QStringLiteral("cannot listen on 127.0.0.1:%1: %2")
                            .arg(port)
                            .arg(reason == EADDRINUSE ? QStringLiteral("address already in use")
                                                      : QString::fromLocal8Bit(std::strerror(reason ? reason : EINVAL))));
    }
    // Names the bound port rather than the requested one, which may have been 0.
    std::fprintf(stderr, "tolv-service: listening on http://127.0.0.1:%u/TOLVOnline/ (%lld provinces)\n",
                 unsigned(bound), static_cast<long long>(climate.data().provincesReply().items));
    std::fflush(stderr);
    return app.exec();
}
