#include "platform/net/URLLoader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace platform {

namespace {
int s_inFlight = 0;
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

URLLoader::URLLoader() : m_dispatcher(this) {}

URLLoader::~URLLoader() = default;

int URLLoader::inFlight() { return s_inFlight; }

const PropertyTable& URLLoader::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        Property data;
        data.name = QStringLiteral("data");
        data.type = PropType::String;
        data.getter = [](const Object& o) { return Value(static_cast<const URLLoader&>(o).data()); };
        t.add(std::move(data));
        return t;
    }();
    return table;
}

QString URLLoader::data() const
{
    if (!m_textReady) {
        m_text = QString::fromUtf8(m_bytes);
        m_textReady = true;
    }
    return m_text;
}

void URLLoader::load(const URLRequest& request)
{
    // The loader lives through its load: the reply's handler holds it, and lets go when
    // the reply is gone. A loader not made shared is only referred to weakly.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    std::shared_ptr<Object> self = weakSelf.lock();

    m_bytes.clear();
    m_text.clear();
    m_textReady = false;
    m_status = 0;
    m_loading = true;
    ++s_inFlight;

    QNetworkRequest req(request.qurl());
    QNetworkReply* reply = networkAccessManager()->get(req);
    URLLoader* raw = this;
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, weakSelf, raw, reply]() {
        reply->deleteLater();
        --s_inFlight;
        std::shared_ptr<Object> keep = self ? self : weakSelf.lock();
        if (!keep)
            return;
        raw->m_loading = false;
        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        raw->m_status = statusAttr.isValid() ? statusAttr.toInt() : 0;
        const bool ok = reply->error() == QNetworkReply::NoError && raw->m_status >= 200 && raw->m_status <= 299;
        if (ok)
            raw->m_bytes = reply->readAll();
        if (raw->m_status > 0) {
            HTTPStatusEvent status(HTTPStatusEvent::HTTP_STATUS, false, false, raw->m_status);
            raw->dispatchEvent(status);
        }
        if (ok) {
            Event complete(Event::COMPLETE);
            raw->dispatchEvent(complete);
        } else {
            IOErrorEvent error(IOErrorEvent::IO_ERROR, false, false, reply->errorString());
            raw->dispatchEvent(error);
        }
    });
}

} // namespace platform
