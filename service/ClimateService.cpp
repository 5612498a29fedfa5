#include "service/ClimateService.h"

#include <QMetaMethod>
#include <QStringDecoder>

#include <microhttpd.h>

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace service {

namespace {

constexpr qsizetype maxValueLength = 200;  // characters, after decoding
constexpr qsizetype maxLogField = 200;

const QString pathProvince = QStringLiteral("/TOLVOnline/elencoprovince.php");
const QString pathComuni = QStringLiteral("/TOLVOnline/elencocomuni.php");
const QString pathDati = QStringLiteral("/TOLVOnline/daticomune.php");

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decodes one query component the way a form-encoded query is read ('+' is a blank). Fails on a
// stray '%', on bytes that are not UTF-8, and on control characters.
std::optional<QString> decodeComponent(QByteArray raw)
{
    raw.replace('+', ' ');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == '%' && (i + 2 >= raw.size() || !isHex(raw.at(i + 1)) || !isHex(raw.at(i + 2))))
            return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArray::fromPercentEncoding(raw));
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return text;
}

struct Param
{
    std::optional<QString> value;  // none when the key is not in the query
    QString problem;               // empty when the value is usable
};

// The one value of key in a raw query: repeated, overlong or malformed is a problem, and so is
// missing unless the key is optional.
Param queryValue(const QByteArray& query, const QString& key, bool optional = false)
{
    Param p;
    int found = 0;
    for (const QByteArray& pair : query.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const auto name = decodeComponent(eq < 0 ? pair : pair.left(eq));
        if (!name)
            return {{}, QStringLiteral("malformed query")};
        if (*name != key)
            continue;
        if (++found > 1)
            return {{}, QStringLiteral("repeated parameter %1").arg(key)};
        const QByteArray raw = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        if (raw.size() > maxValueLength * 12)  // longer than any 200 characters can encode
            return {{}, QStringLiteral("parameter %1 too long").arg(key)};
        const auto value = decodeComponent(raw);
        if (!value)
            return {{}, QStringLiteral("malformed parameter %1").arg(key)};
        if (value->size() > maxValueLength)
            return {{}, QStringLiteral("parameter %1 too long").arg(key)};
        p.value = *value;
    }
    if (found == 0 && !optional)
        return {{}, QStringLiteral("missing parameter %1").arg(key)};
    return p;
}

QString clip(QString s)
{
    if (s.size() > maxLogField) {
        s.truncate(maxLogField);
        s += QStringLiteral("...");
    }
    return s;
}

// The client's bytes as log text: anything but printable ASCII travels percent-encoded, so a
// line of the log is always one line.
QString printable(const QByteArray& raw)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7F) {
            out += QLatin1Char(c);
        } else {
            out += u'%';
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

constexpr size_t connectionMemory = 16 * 1024;  // request line and headers must fit in it

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Bytes the peer has sent on a socket so far, or 0 when the kernel does not say.
quint64 bytesReceived(int fd)
{
    tcp_info info = {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0
        || size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
        return 0;
    return info.tcpi_bytes_received;
}

// Log lines on their way to standard error: a bounded queue and one writer that waits for the
// descriptor to take a line without blocking, so that neither a worker nor shutdown waits on a
// reader that never reads.
class LogWriter
{
public:
    LogWriter() : m_thread([this] { run(); }) {}
    ~LogWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void push(QByteArray line)
    {
        bool first = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_broken)
                return;
            if (m_lines.size() >= capacity) {
                ++m_dropped;
                return;
            }
            first = m_lines.empty();
            m_lines.push_back(std::move(line));
        }
        // The writer takes the whole queue when it wakes: only the first line needs to wake it.
        if (first)
            m_wake.notify_one();
    }

private:
    static constexpr size_t capacity = 1024;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_lines.empty() || m_dropped; });
            std::deque<QByteArray> lines;
            lines.swap(m_lines);
            const quint64 dropped = std::exchange(m_dropped, 0);
            const bool stopping = m_stop;
            lock.unlock();
            if (dropped)
                lines.push_back("tolv-service: " + QByteArray::number(dropped) + " log lines dropped\n");
            // Lines go out in pieces of at most PIPE_BUF bytes, which a pipe with room takes whole.
            QByteArray piece;
            bool gone = false;
            const auto flush = [&] {
                if (!piece.isEmpty() && !gone)
                    gone = !writePiece(piece, stopping);
                piece.clear();
            };
            for (const QByteArray& line : lines) {
                if (piece.size() + line.size() > PIPE_BUF)
                    flush();
                piece += line;
            }
            flush();
            if (gone && !stopping) {
                // Standard error is closed or broken: there is nowhere to say anything any more.
                std::lock_guard relock(m_mutex);
                m_broken = true;
                m_lines.clear();
                m_dropped = 0;
            }
            lock.lock();
            if (m_stop && (stopping || m_lines.empty()))
                return;
        }
    }

    // Once the descriptor is writable it takes the piece in one write. While it is not, the writer
    // looks for the stop every 100 ms; when stopping it does not wait at all.
    bool writePiece(const QByteArray& line, bool stopping)
    {
        qsizetype written = 0;
        while (written < line.size()) {
            pollfd p{STDERR_FILENO, POLLOUT, 0};
            const int ready = ::poll(&p, 1, stopping ? 0 : 100);
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready <= 0 || !(p.revents & POLLOUT)) {
                if (stopping || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
                    return false;
                std::lock_guard lock(m_mutex);
                if (m_stop)
                    return false;
                continue;
            }
            const ssize_t n = ::write(STDERR_FILENO, line.constData() + written, size_t(line.size() - written));
            if (n < 0 && errno != EINTR && errno != EAGAIN)
                return false;
            if (n > 0)
                written += n;
        }
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_lines;
    quint64 m_dropped = 0;
    bool m_stop = false;
    bool m_broken = false;
    std::thread m_thread;
};

const QByteArray requestTimeoutReply = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\n"
                                       "Content-Type: text/plain; charset=utf-8\r\nContent-Length: 16\r\n\r\n"
                                       "request timeout\n";

} // namespace

class ClimateService::Server
{
public:
    explicit Server(ClimateService* owner) : m_owner(owner) {}
    ~Server()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_watchdog.joinable())
            m_watchdog.join();
        if (m_daemon)
            MHD_stop_daemon(m_daemon);
    }

    quint16 start(quint16 port)
    {
        const ServiceLimits& l = m_owner->m_limits;
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const unsigned threads = l.threads ? l.threads : std::max(1u, std::thread::hardware_concurrency());
        // Connections past the limit are taken in to be answered 503 or to replace an idle one;
        // only past twice the limit does accept() close them at once, so the library's own limit
        // (which leaves clients queued) stays out of reach.
        const unsigned libraryLimit = 2 * l.connectionLimit + 2 * threads;
        m_daemon = MHD_start_daemon(
            MHD_USE_EPOLL_INTERNAL_THREAD, port, &Server::accept, this, &Server::handle, this,
            MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(&address),
            MHD_OPTION_THREAD_POOL_SIZE, threads,
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, connectionMemory,
            MHD_OPTION_CONNECTION_TIMEOUT, l.idleTimeoutSeconds,
            MHD_OPTION_CONNECTION_LIMIT, libraryLimit,
            MHD_OPTION_URI_LOG_CALLBACK, &Server::begin, this,
            MHD_OPTION_NOTIFY_COMPLETED, &Server::completed, this,
            MHD_OPTION_NOTIFY_CONNECTION, &Server::connection, this,
            MHD_OPTION_END);
        if (!m_daemon)
            return 0;
        const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
        if (!info)
            return 0;
        m_watchdog = std::thread([this] { watch(); });
        return info->port;
    }

private:
    // One open connection. Its state moves on the library's threads without a lock; the
    // watchdog and the choice of a connection to close read it under m_mutex, which also keeps
    // the descriptor open: the library closes it only after the connection has left m_links.
    enum State : int {
        Waiting,    // for the first byte of a request
        Receiving,  // a request has begun; its head is not complete
        Busy,       // the head is complete: being answered
        Leaving,    // closed by the service, the library not yet done with it
    };
    struct Link
    {
        int fd = -1;
        std::atomic<int> state = Waiting;
        std::atomic<qint64> since = 0;       // ns: began waiting
        std::atomic<quint64> baseline = 0;   // bytes received when it began waiting
        std::atomic<qint64> firstByte = 0;   // ms: a request's first byte seen
        std::atomic<bool> counted = false;   // among the limit's connections; changed under m_mutex
    };

    // The request target as the client wrote it: the library decodes the path and the query in
    // place, and the service reads the raw query by its own rules.
    struct Request
    {
        std::string target;
        bool seen = false;
        bool answered = false;
    };

    static Link* linkOf(MHD_Connection* connection)
    {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Link*>(info->socket_context) : nullptr;
    }

    // Marks a request begun on a waiting connection and returns the state the connection is in.
    // The time is in place before the state says Receiving: the watchdog may read both between
    // two steps of a library thread.
    static int requestBegun(Link* link, qint64 now)
    {
        int state = link->state;
        if (state == Waiting) {
            link->firstByte = now;
            if (link->state.compare_exchange_strong(state, Receiving))
                state = Receiving;
        }
        return state;
    }

    static void* begin(void*, const char* uri, MHD_Connection* connection)
    {
        if (Link* link = linkOf(connection))
            requestBegun(link, nowMs());
        return new Request{uri};
    }

    static void completed(void*, MHD_Connection* connection, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<Request*>(*state);
        *state = nullptr;
        if (Link* link = linkOf(connection)) {
            link->since = nowNs();
            link->baseline = bytesReceived(link->fd);
            int busy = Busy;
            if (!link->state.compare_exchange_strong(busy, Waiting)) {
                int receiving = Receiving;
                link->state.compare_exchange_strong(receiving, Waiting);
            }
        }
    }

    static MHD_Result accept(void* self, const sockaddr*, socklen_t)
    {
        auto* s = static_cast<Server*>(self);
        std::lock_guard lock(s->m_mutex);
        return s->m_links.size() < 2 * size_t(s->m_owner->m_limits.connectionLimit) ? MHD_YES : MHD_NO;
    }

    static void connection(void* self, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code)
    {
        auto* s = static_cast<Server*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* link = new Link;
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            link->fd = info ? info->connect_fd : -1;
            link->since = nowNs();
            *context = link;
            std::lock_guard lock(s->m_mutex);
            s->m_links.insert(link);
            link->counted = s->m_counted < s->m_owner->m_limits.connectionLimit || s->closeLongestIdle();
            s->m_counted += link->counted;
        } else if (auto* link = static_cast<Link*>(*context)) {
            {
                std::lock_guard lock(s->m_mutex);
                s->m_links.erase(link);
                s->m_counted -= link->counted;
            }
            delete link;
            *context = nullptr;
        }
    }

    // Makes room for one more: the connection that has waited longest for a request goes, as a
    // client of keep-alive expects one to. Under m_mutex.
    bool closeLongestIdle()
    {
        for (;;) {
            Link* oldest = nullptr;
            for (Link* l : m_links) {
                if (l->counted && l->state == Waiting && (!oldest || l->since < oldest->since))
                    oldest = l;
            }
            if (!oldest)
                return false;
            // A request may have begun since the watchdog last looked.
            if (bytesReceived(oldest->fd) > oldest->baseline) {
                requestBegun(oldest, nowMs());
                continue;
            }
            int waiting = Waiting;
            if (!oldest->state.compare_exchange_strong(waiting, Leaving))
                continue;
            ::shutdown(oldest->fd, SHUT_RDWR);
            oldest->counted = false;
            --m_counted;
            return true;
        }
    }

    // Whether a connection taken in past the limit may be served now. Under no lock.
    bool admit(Link* link)
    {
        if (link->counted)
            return true;
        std::lock_guard lock(m_mutex);
        if (!link->counted && (m_counted < m_owner->m_limits.connectionLimit || closeLongestIdle())) {
            link->counted = true;
            ++m_counted;
        }
        return link->counted;
    }

    // Every quarter second: a request begun on a waiting connection is noticed by the bytes the
    // kernel has received, and a request whose head has not come whole in time is answered 408
    // and its connection closed (each byte would keep the library's idle timer from running out).
    void watch()
    {
        const qint64 limit = qint64(m_owner->m_limits.requestTimeoutSeconds) * 1000;
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(250), [this] { return m_stopping; })) {
            const qint64 now = nowMs();
            for (Link* l : m_links) {
                int state = l->state;
                if (state == Waiting && bytesReceived(l->fd) > l->baseline)
                    state = requestBegun(l, now);
                if (state != Receiving || now - l->firstByte < limit || !l->state.compare_exchange_strong(state, Leaving))
                    continue;
                [[maybe_unused]] const ssize_t sent = ::send(l->fd, requestTimeoutReply.constData(),
                                                             size_t(requestTimeoutReply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
                ::shutdown(l->fd, SHUT_RDWR);
                m_counted -= l->counted;
                l->counted = false;
                ++m_owner->m_requestCount;
                m_log.push("- - - 408 -\n");
            }
        }
    }

    static MHD_Result handle(void* self, MHD_Connection* connection, const char* url, const char* methodText,
                             const char* version, const char*, size_t* uploadSize, void** state)
    {
        auto* request = static_cast<Request*>(*state);
        if (!request)
            return MHD_NO;
        if (request->answered) {
            *uploadSize = 0;  // a body after the answer is read and dropped
            return MHD_YES;
        }
        auto* s = static_cast<Server*>(self);
        Link* link = linkOf(connection);
        if (link && !request->seen) {
            int receiving = Receiving;
            link->state.compare_exchange_strong(receiving, Busy);
        }
        // A GET or HEAD without a body is answered once the request is complete, so the
        // connection can stay open for the next one. Anything else is answered at once and the
        // connection then closes: no client of ours sends a body, and none is read.
        const bool first = !request->seen;
        request->seen = true;
        const bool read = std::strcmp(methodText, MHD_HTTP_METHOD_GET) == 0 || std::strcmp(methodText, MHD_HTTP_METHOD_HEAD) == 0;
        const bool plain = read && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)
            && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
        if (first && plain)
            return MHD_YES;
        request->answered = true;
        const bool admitted = !link || s->admit(link);
        return s->answer(connection, methodText, request->target, problemOf(connection, url, version, *request), admitted);
    }

    struct HeaderCount
    {
        int hosts = 0;
        std::vector<std::string> lengths;
    };
    static MHD_Result countHeader(void* context, MHD_ValueKind, const char* key, const char* value)
    {
        auto* c = static_cast<HeaderCount*>(context);
        if (strcasecmp(key, MHD_HTTP_HEADER_HOST) == 0)
            ++c->hosts;
        else if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
            c->lengths.emplace_back(value ? value : "");
        return MHD_YES;
    }

    // What makes a request one that no server may guess at (RFC 9112): none, or the reason.
    static const char* problemOf(MHD_Connection* connection, const char* url, const char* version, const Request& request)
    {
        HeaderCount count;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &countHeader, &count);
        if (count.hosts > 1)
            return "more than one Host header";
        if (count.hosts == 0 && std::strcmp(version, MHD_HTTP_VERSION_1_1) == 0)
            return "no Host header";
        for (const std::string& length : count.lengths) {
            if (length != count.lengths.front())
                return "conflicting Content-Length headers";
        }
        // The library reads the target as a C string: a NUL byte in it would cut it short. The
        // target runs from the path to the blank before the version, in the library's buffer.
        const size_t written = request.target.size();
        if (version && *version && version > url && size_t(version - url) <= connectionMemory
            && size_t(version - 1 - url) != written)
            return "NUL byte in the target";
        return nullptr;
    }

    MHD_Result answer(MHD_Connection* connection, const char* methodText, const std::string& target,
                      const char* problem, bool admitted) const
    {
        const ClimateData& data = m_owner->m_data;
        std::string_view t(target);
        // The absolute form (a request as a proxy would send it): the path and query are ours.
        static constexpr std::string_view scheme = "http://";
        if (t.size() >= scheme.size() && strncasecmp(t.data(), scheme.data(), scheme.size()) == 0) {
            const size_t pathStart = t.find_first_of("/?", scheme.size());
            t = pathStart == std::string_view::npos ? std::string_view("/") : t.substr(pathStart);
        }
        const size_t mark = t.find('?');
        const QByteArray rawPath(t.data(), qsizetype(std::min(mark, t.size())));
        const QByteArray query = mark == std::string_view::npos ? QByteArray()
                                                                : QByteArray(t.data() + mark + 1, qsizetype(t.size() - mark - 1));
        const QString path = printable(rawPath);
        const QByteArray method(methodText);

        int status = MHD_HTTP_OK;
        int items = -1;
        bool close = false;
        QByteArray body;
        auto reply = [&](ClimateData::Reply r) {
            body = std::move(r.body);
            items = r.items;
        };
        auto refuse = [&](int s, const QString& text) {
            status = s;
            body = text.toUtf8() + '\n';
        };

        const bool known = path == pathProvince || path == pathComuni || path == pathDati;
        if (problem) {
            refuse(MHD_HTTP_BAD_REQUEST, QString::fromLatin1(problem));
            close = true;
        } else if (!admitted) {
            refuse(MHD_HTTP_SERVICE_UNAVAILABLE, QStringLiteral("too many connections, try again"));
            close = true;
        } else if (!known) {
            refuse(MHD_HTTP_NOT_FOUND, QStringLiteral("not found"));
        } else if (method != "GET" && method != "HEAD") {
            refuse(MHD_HTTP_METHOD_NOT_ALLOWED, QStringLiteral("only GET and HEAD"));
        } else if (path == pathProvince) {
            reply(data.provincesReply());
        } else if (path == pathComuni) {
            const Param p = queryValue(query, QStringLiteral("targa"));
            if (!p.problem.isEmpty())
                refuse(MHD_HTTP_BAD_REQUEST, p.problem);
            else
                reply(data.comuniReply(*p.value));
        } else {
            const Param comune = queryValue(query, QStringLiteral("comune"));
            const Param targa = queryValue(query, QStringLiteral("targa"), true);
            if (!comune.problem.isEmpty())
                refuse(MHD_HTTP_BAD_REQUEST, comune.problem);
            else if (!targa.problem.isEmpty())
                refuse(MHD_HTTP_BAD_REQUEST, targa.problem);
            else
                reply(data.datiComuneReply(*comune.value, targa.value));
        }

        // Plain concatenation: the query is the client's text and must not act as a format.
        const QString queryText = printable(query);
        const QString line = clip(printable(method)) + u' ' + clip(path) + u' '
            + (query.isEmpty() ? QStringLiteral("-") : clip(queryText)) + u' ' + QString::number(status) + u' '
            + (items < 0 ? QStringLiteral("-") : QString::number(items)) + u'\n';
        m_log.push(line.toUtf8());

        // Counted and announced before the reply leaves, so a client that has its reply can
        // count on both.
        ++m_owner->m_requestCount;
        static const QMetaMethod served = QMetaMethod::fromSignal(&ClimateService::requestServed);
        if (m_owner->isSignalConnected(served)) {
            QMetaObject::invokeMethod(
                m_owner, [owner = m_owner, path, queryText, status] { Q_EMIT owner->requestServed(path, queryText, status); },
                Qt::QueuedConnection);
        }

        MHD_Response* response = MHD_create_response_from_buffer(size_t(body.size()), body.data(), MHD_RESPMEM_MUST_COPY);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                                status == MHD_HTTP_OK ? "application/json; charset=utf-8" : "text/plain; charset=utf-8");
        if (status == MHD_HTTP_METHOD_NOT_ALLOWED)
            MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
        if (status == MHD_HTTP_SERVICE_UNAVAILABLE)
            MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, "1");
        if (close)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, unsigned(status), response);
        MHD_destroy_response(response);
        return queued;
    }

    ClimateService* m_owner;
    MHD_Daemon* m_daemon = nullptr;
    mutable LogWriter m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unordered_set<Link*> m_links;  // every open connection
    unsigned m_counted = 0;             // those within the limit
    bool m_stopping = false;
    std::thread m_watchdog;
};

ClimateService::ClimateService(ClimateData data, ServiceLimits limits, QObject* parent)
    : QObject(parent), m_data(std::move(data)), m_limits(limits)
{
}

ClimateService::~ClimateService() = default;

quint16 ClimateService::listen(quint16 port)
{
    if (m_server)
        return m_port;
    auto server = std::make_unique<Server>(this);
    const quint16 bound = server->start(port);
    if (bound == 0)
        return 0;
    m_server = std::move(server);
    m_port = bound;
    return m_port;
}

quint16 ClimateService::port() const
{
    return m_port;
}

int ClimateService::requestCount() const
{
    return m_requestCount;
}

} // namespace service
