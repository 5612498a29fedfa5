#pragma once

#include "platform/core/Object.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/NetEvents.h"
#include "platform/net/URLRequest.h"

#include <QByteArray>

#include <chrono>

class QNetworkAccessManager;

namespace platform {

// The one network access manager of the process, made on first use (GUI thread).
QNetworkAccessManager* networkAccessManager();

// Loads one URL and announces the outcome: "httpStatus" when a reply came, then
// "complete" for a 2xx status, otherwise "ioError" (no connection, broken transfer,
// a transfer silent for longer than the timeout, any other status).
//
// Only made shared, by make(). While a load is in flight the loader keeps itself alive;
// once the outcome has been announced it lets go, so a loader nobody else holds ends then.
class URLLoader : public EventDispatchingObject {
public:
    static std::shared_ptr<URLLoader> make();
    ~URLLoader() override;

    QString className() const override { return QStringLiteral("flash.net.URLLoader"); }
    const PropertyTable& propertyTable() const override;

    void load(const URLRequest& request);
    bool isLoading() const { return m_loading; }

    // The reply body as text (UTF-8 decoded), and as it came.
    QString data() const;
    const QByteArray& bytes() const { return m_bytes; }
    int status() const { return m_status; }

    // Loaders in flight in the whole process; for leak checks.
    static int inFlight();

    // How long a transfer may go without receiving anything before it fails; for the
    // loads started afterwards. 30 s unless set.
    static void setTransferTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds transferTimeout();

private:
    URLLoader();

    QByteArray m_bytes;
    mutable QString m_text;
    mutable bool m_textReady = false;
    int m_status = 0;
    bool m_loading = false;
};

} // namespace platform
