#include "service/ClimateService.h"

#include <QMetaMethod>
#include <QStringDecoder>

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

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

} // namespace

class ClimateService::Server
{
public:
    explicit Server(ClimateService* owner) : m_owner(owner) {}
    ~Server()
    {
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
        // The library's own limit stops accepting and leaves clients queued; ours (in accept())
        // closes them at once, so the library's stays out of reach.
        const unsigned libraryLimit = 2 * l.connectionLimit + 2 * threads;
        m_daemon = MHD_start_daemon(
            MHD_USE_EPOLL_INTERNAL_THREAD, port, &Server::accept, this, &Server::handle, this,
            MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(&address),
            MHD_OPTION_THREAD_POOL_SIZE, threads,
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, connectionMemory,
            MHD_OPTION_CONNECTION_TIMEOUT, l.idleTimeoutSeconds,
            MHD_OPTION_CONNECTION_LIMIT, libraryLimit,
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, l.perAddressLimit,
            MHD_OPTION_URI_LOG_CALLBACK, &Server::begin, this,
            MHD_OPTION_NOTIFY_COMPLETED, &Server::completed, this,
            MHD_OPTION_NOTIFY_CONNECTION, &Server::connection, this,
            MHD_OPTION_END);
        if (!m_daemon)
            return 0;
        const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
        return info ? info->port : 0;
    }

private:
    // The request target as the client wrote it: the library decodes the path and the query in
    // place, and the service reads the raw query by its own rules.
    struct Request
    {
        std::string target;
        bool seen = false;
        bool answered = false;
    };
    static void* begin(void*, const char* uri, MHD_Connection*) { return new Request{uri}; }

    static void completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<Request*>(*state);
        *state = nullptr;
    }

    static MHD_Result accept(void* self, const sockaddr*, socklen_t)
    {
        const auto* s = static_cast<Server*>(self);
        return s->m_open.load(std::memory_order_relaxed) < s->m_owner->m_limits.connectionLimit ? MHD_YES : MHD_NO;
    }

    static void connection(void* self, MHD_Connection*, void**, MHD_ConnectionNotificationCode code)
    {
        auto* s = static_cast<Server*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            s->m_open.fetch_add(1, std::memory_order_relaxed);
        else
            s->m_open.fetch_sub(1, std::memory_order_relaxed);
    }

    static MHD_Result handle(void* self, MHD_Connection* connection, const char*, const char* methodText,
                             const char*, const char*, size_t* uploadSize, void** state)
    {
        auto* request = static_cast<Request*>(*state);
        if (!request)
            return MHD_NO;
        if (request->answered) {
            *uploadSize = 0;  // a body after the answer is read and dropped
            return MHD_YES;
        }
        // A GET without a body is answered once the request is complete, so the connection can
        // stay open for the next one. Anything else is answered at once and the connection then
        // closes: no client of ours sends a body, and none is read.
        const bool first = !request->seen;
        request->seen = true;
        const bool plain = std::strcmp(methodText, MHD_HTTP_METHOD_GET) == 0
            && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)
            && !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
        if (first && plain)
            return MHD_YES;
        request->answered = true;
        return static_cast<Server*>(self)->answer(connection, methodText, request->target);
    }

    MHD_Result answer(MHD_Connection* connection, const char* methodText, const std::string& target) const
    {
        const ClimateData& data = m_owner->m_data;
        const std::string_view t(target);
        const size_t mark = t.find('?');
        const QByteArray rawPath(t.data(), qsizetype(std::min(mark, t.size())));
        const QByteArray query = mark == std::string_view::npos ? QByteArray()
                                                                : QByteArray(t.data() + mark + 1, qsizetype(t.size() - mark - 1));
        const QString path = printable(rawPath);
        const QByteArray method(methodText);

        int status = MHD_HTTP_OK;
        int items = -1;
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
        if (!known) {
            refuse(MHD_HTTP_NOT_FOUND, QStringLiteral("not found"));
        } else if (method != "GET") {
            refuse(MHD_HTTP_METHOD_NOT_ALLOWED, QStringLiteral("only GET"));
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
        // One write per line: lines of several workers never interleave.
        const QByteArray utf8 = line.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, utf8.constData(), size_t(utf8.size()));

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
            MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET");
        const MHD_Result queued = MHD_queue_response(connection, unsigned(status), response);
        MHD_destroy_response(response);
        return queued;
    }

    ClimateService* m_owner;
    MHD_Daemon* m_daemon = nullptr;
    std::atomic<unsigned> m_open = 0;  // connections open now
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
