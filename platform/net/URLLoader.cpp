/*
 * Fetches a URL through the shared network manager and turns the end of the reply into events.
 * load() clears the last result, counts itself in flight and returns without waiting; the reply's
 * finished signal later runs the handler, which stores status and body before it dispatches.
 * Listeners can therefore read the result from the first event on.
 */
#include "platform/net/URLLoader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace platform {

namespace {
int s_inFlight = 0;
std::chrono::milliseconds s_transferTimeout = std::chrono::seconds(30);
}

QNetworkAccessManager* networkAccessManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone before the application object, so that replies still in flight are ended
        // while Qt's network thread can still clean them up.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() = default;

std::shared_ptr<URLLoader> URLLoader::make() { return std::shared_ptr<URLLoader>(new URLLoader()); }

int URLLoader::inFlight() { return s_inFlight; }

void URLLoader::setTransferTimeout(std::chrono::milliseconds timeout) { s_transferTimeout = timeout; }
std::chrono::milliseconds URLLoader::transferTimeout() { return s_transferTimeout; }

const PropertyTable& URLLoader::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.readOnly(QStringLiteral("data"), PropType::String, &URLLoader::data);
        return t;
    }();
    return table;
}

QString URLLoader::data() const
{
    // Decoded on first request and kept until the next load(). A flag marks it done, since an
    // empty body decodes to an empty text and could not be told from one not yet decoded.
    if (!m_textReady) {
        m_text = QString::fromUtf8(m_bytes);
        m_textReady = true;
    }
    return m_text;
}

// Needs a shared owner, which make() provides.
void URLLoader::load(const URLRequest& request)
{
    // The loader lives through its load: the reply's handler holds it, and lets go when
    // the reply is gone.
    auto self = std::static_pointer_cast<URLLoader>(shared_from_this());

    m_bytes.clear();
    m_text.clear();
    m_textReady = false;
    m_status = 0;
    m_loading = true;
    ++s_inFlight;

    QNetworkRequest req(request.qurl());
    req.setTransferTimeout(int(s_transferTimeout.count()));
    QNetworkReply* reply = networkAccessManager()->get(req);
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply]() {
        // Deleted later, not at once: the reply's own signal is still running, and the reply is
        // read further down.
        reply->deleteLater();
        // The count and m_loading are settled before the dispatches, so listeners find the load
        // already over.
        --s_inFlight;
        self->m_loading = false;
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without an HTTP reply there is no status attribute; the 0 then keeps httpStatus from
        // being sent.
        self->m_status = statusAttr.isValid() ? statusAttr.toInt() : 0;
        const bool ok = reply->error() == QNetworkReply::NoError && self->m_status >= 200 && self->m_status <= 299;
        // After a 404 the body is not read: bytes() stays empty, and listeners get httpStatus with
        // 404, then ioError.
        if (ok)
            self->m_bytes = reply->readAll();
        if (self->m_status > 0) {
            HTTPStatusEvent status(HTTPStatusEvent::HTTP_STATUS, false, false, self->m_status);
            self->dispatchEvent(status);
        }
        if (ok) {
            Event complete(Event::COMPLETE);
            self->dispatchEvent(complete);
        } else {
            IOErrorEvent error(IOErrorEvent::IO_ERROR, false, false, reply->errorString());
            self->dispatchEvent(error);
        }
    });
}

} // namespace platform
