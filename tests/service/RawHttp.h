#pragma once
// A plain blocking client socket for the service tests: the bytes go out as written, from a chosen
// loopback address, and the test sees exactly when the service answers or closes. The service
// answers on threads of its own, so blocking here stalls nothing.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rawhttp {

struct Reply
{
    int status = 0;     // 0: no status line came
    QByteArray head;    // status line and headers
    QByteArray body;
    bool closed = false;  // the service closed (or reset) the connection
};

class Socket
{
public:
    // Connects to 127.0.0.1:port, from the loopback address from when given (127.0.0.2, ...).
    explicit Socket(quint16 port, const char* from = nullptr)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        if (from) {
            sockaddr_in local = {};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &local.sin_addr);
            if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
                close();
                return;
            }
        }
        sockaddr_in remote = {};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            close();
            return;
        }
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~Socket() { close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& o) noexcept : m_fd(o.m_fd), m_in(std::move(o.m_in)), m_closed(o.m_closed) { o.m_fd = -1; }

    bool isOpen() const { return m_fd >= 0; }

    // Writes bytes, reading meanwhile; stops early once the service has answered or closed, as it
    // may long before a huge request is all sent.
    void send(const QByteArray& bytes, int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        qsizetype sent = 0;
        while (sent < bytes.size() && !m_closed && m_in.isEmpty() && t.elapsed() < timeoutMs) {
            pollfd p{m_fd, short(POLLIN | POLLOUT), 0};
            if (::poll(&p, 1, int(timeoutMs - t.elapsed())) <= 0)
                break;
            if (p.revents & (POLLIN | POLLHUP | POLLERR))
                readSome();
            if (!m_closed && (p.revents & POLLOUT)) {
                const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
                if (n > 0)
                    sent += n;
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    m_closed = true;
            }
        }
    }

    // The next reply (a body as long as Content-Length says), or what came before the deadline.
    Reply reply(int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        Reply r;
        for (;;) {
            const qsizetype end = m_in.indexOf("\r\n\r\n");
            if (end >= 0) {
                const qsizetype length = contentLength(m_in.left(end));
                if (m_in.size() >= end + 4 + length) {
                    r.head = m_in.left(end);
                    r.body = m_in.mid(end + 4, length);
                    m_in.remove(0, end + 4 + length);
                    r.status = r.head.mid(r.head.indexOf(' ') + 1, 3).toInt();
                    break;
                }
            }
            if (m_closed || !waitReadable(int(timeoutMs - t.elapsed())))
                break;
            readSome();
        }
        r.closed = m_closed;
        return r;
    }

    // Whether the service closes the connection before the deadline (whatever it sends first).
    bool closesWithin(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (!m_closed && waitReadable(int(timeoutMs - t.elapsed())))
            readSome();
        return m_closed;
    }

    QByteArray received() const { return m_in; }
    bool closed() const { return m_closed; }

    // What has come so far, without waiting.
    void poll()
    {
        while (!m_closed && waitReadable(0, true))
            readSome();
    }
    // Bytes the socket takes at once, without waiting; false once the service has closed.
    bool sendNow(const QByteArray& bytes)
    {
        if (m_closed)
            return false;
        const ssize_t n = ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            m_closed = true;
        return !m_closed;
    }

private:
    static qsizetype contentLength(const QByteArray& head)
    {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                return line.mid(colon + 1).trimmed().toLongLong();
        }
        return 0;
    }
    bool waitReadable(int timeoutMs, bool mayBeZero = false)
    {
        if (timeoutMs <= 0 && !mayBeZero)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, std::max(timeoutMs, 0)) > 0;
    }
    void readSome()
    {
        char buffer[16384];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0)
            m_in.append(buffer, n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            m_closed = true;  // end of stream or reset
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    QByteArray m_in;
    bool m_closed = false;
};

// One GET of a target, HTTP/1.1, keeping the connection open.
inline QByteArray get(const QByteArray& target, const QByteArray& extra = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

} // namespace rawhttp
