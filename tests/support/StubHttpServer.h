/*
 * Collects each connection's bytes until the blank line that ends the headers, records the request
 * target, asks the handler for a reply and sends it or drops the connection. Everything runs on
 * signals, so the thread's event loop must turn while a client waits. Call listen() before host(),
 * which reads the port chosen there.
 */
#pragma once

// A minimal HTTP/1.1 server on 127.0.0.1 for replies a real service never sends: broken
// JSON, error statuses, connections closed before the reply, slow replies.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace testsupport {

class StubHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool closeWithoutReply = false;   // drop the connection instead of answering
        int delayMs = 0;
    };
    // Gets the request target as it came on the request line ("/path?query").
    using Handler = std::function<Reply(const QByteArray& target)>;

    explicit StubHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                serve(s);
        });
    }

    quint16 listen()
    {
        // Port 0 lets the system pick a free one.
        m_server.listen(QHostAddress::LocalHost, 0);
        return m_server.serverPort();
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<QByteArray>& targets() const { return m_targets; }

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(&m_server);
        // Shared across readyRead calls, since a request may arrive in pieces.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
            const QList<QByteArray> parts = line.split(' ');
            // "GET /a?b=1 HTTP/1.1" gives "/a?b=1"; a line without a space gives an empty target.
            const QByteArray target = parts.size() >= 2 ? parts[1] : QByteArray();
            // Without this, further bytes would find the old headers and answer them again.
            buffer->clear();
            m_targets << target;
            const Reply r = m_handler(target);
            // Becomes null if the socket is deleted before the reply goes out.
            QPointer<QTcpSocket> guard(socket);
            auto send = [guard, r] {
                if (!guard)
                    return;
                if (r.closeWithoutReply) {
                    guard->abort();
                    return;
                }
                QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\n"
                                 "Content-Type: application/json; charset=utf-8\r\n"
                                 "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                                 "Connection: close\r\n\r\n" + r.body;
                guard->write(out);
                // Closes only after the pending bytes are written; disconnected then deletes the
                // socket.
                guard->disconnectFromHost();
            };
            // The socket is the timer's context, so deleting it cancels the delayed reply.
            if (r.delayMs > 0)
                QTimer::singleShot(r.delayMs, socket, send);
            else
                send();
        });
    }

    Handler m_handler;
    QTcpServer m_server;
    QList<QByteArray> m_targets;
};

} // namespace testsupport
