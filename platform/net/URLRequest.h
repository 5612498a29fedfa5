#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// What to load: an absolute URL, fetched with GET.
class URLRequest {
public:
    URLRequest() = default;
    explicit URLRequest(QString url) : m_url(std::move(url)) {}
    // A URL already in its encoded form; it is sent exactly as given.
    explicit URLRequest(QUrl url) : m_url(url.toString(QUrl::FullyEncoded)), m_qurl(std::move(url)) {}

    const QString& url() const { return m_url; }
    void setUrl(QString url) { m_url = std::move(url); m_qurl.clear(); }
    QString method() const { return QStringLiteral("GET"); }

    // The URL as Qt sends it. A text URL is taken as encoded, without fixing it up.
    QUrl qurl() const { return m_qurl.isValid() ? m_qurl : QUrl::fromEncoded(m_url.toUtf8(), QUrl::StrictMode); }

private:
    QString m_url;
    QUrl m_qurl;
};

} // namespace platform
