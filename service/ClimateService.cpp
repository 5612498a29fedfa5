#include "service/ClimateService.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QStringDecoder>
#include <QUrl>

#include <cstdio>
#include <optional>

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
    QString value;
    QString problem;  // empty when the value is usable
};

// The one value of key in a raw query: missing, repeated, overlong or malformed is a problem.
Param queryValue(const QByteArray& query, const QString& key)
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
    if (found == 0)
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

QString methodName(QHttpServerRequest::Method m)
{
    const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(m));
    return key ? QString::fromLatin1(key).toUpper() : QStringLiteral("?");
}

} // namespace

class ClimateService::Server : public QAbstractHttpServer
{
public:
    explicit Server(ClimateService* owner) : m_owner(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const QUrl url = request.url();
        const QString path = url.path(QUrl::FullyEncoded);
        const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
        QHttpServerResponder responder = makeResponder(request, socket);

        using Status = QHttpServerResponder::StatusCode;
        Status status = Status::Ok;
        int items = -1;
        QByteArray body;

        auto reply = [&](const QJsonArray& array) {
            body = QJsonDocument(array).toJson(QJsonDocument::Compact);
            items = int(array.size());
        };
        auto refuse = [&](Status s, const QString& text) {
            status = s;
            body = text.toUtf8() + '\n';
        };

        const bool known = path == pathProvince || path == pathComuni || path == pathDati;
        if (!known) {
            refuse(Status::NotFound, QStringLiteral("not found"));
        } else if (request.method() != QHttpServerRequest::Method::Get) {
            refuse(Status::MethodNotAllowed, QStringLiteral("only GET"));
        } else if (path == pathProvince) {
            reply(m_owner->m_data.provinces());
        } else {
            const bool comuni = path == pathComuni;
            const Param p = queryValue(query, comuni ? QStringLiteral("targa") : QStringLiteral("comune"));
            if (!p.problem.isEmpty())
                refuse(Status::BadRequest, p.problem);
            else
                reply(comuni ? m_owner->m_data.comuni(p.value) : m_owner->m_data.datiComune(p.value));
        }

        if (status == Status::Ok) {
            responder.write(body, {{"Content-Type", "application/json; charset=utf-8"}}, status);
        } else if (status == Status::MethodNotAllowed) {
            responder.write(body, {{"Content-Type", "text/plain; charset=utf-8"}, {"Allow", "GET"}}, status);
        } else {
            responder.write(body, {{"Content-Type", "text/plain; charset=utf-8"}}, status);
        }

        // Plain concatenation: the query is the client's text and must not act as a format.
        const QString line = methodName(request.method()) + u' ' + clip(path) + u' '
            + (query.isEmpty() ? QStringLiteral("-") : clip(QString::fromLatin1(query))) + u' '
            + QString::number(int(status)) + u' '
            + (items < 0 ? QStringLiteral("-") : QString::number(items)) + u'\n';
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);

        ++m_owner->m_requestCount;
        Q_EMIT m_owner->requestServed(path, QString::fromLatin1(query), int(status));
        return true;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        // Not reached: handleRequest answers everything.
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    ClimateService* m_owner;
};

ClimateService::ClimateService(ClimateData data, QObject* parent)
    : QObject(parent), m_data(std::move(data))
{
}

ClimateService::~ClimateService() = default;

quint16 ClimateService::listen(quint16 port)
{
    if (m_server)
        return m_port;
    auto server = std::make_unique<Server>(this);
    const quint16 bound = server->listen(QHostAddress::LocalHost, port);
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
