/*
 * Starts a server program, learns its port from its log and sends it HTTP requests over one TCP
 * connection. A `Child` blocks in its constructor until the port is known, and that port is then
 * handed to a `Client`, which connects on the first request. Replies are framed by their
 * Content-Length, so the socket can stay open from one request to the next. Failures raise no
 * exception: they show as port 0 or status 0, which callers have to check.
 */
#pragma once
// Loopback helpers of the service benchmarks: a server started as a child process, and a plain
// blocking HTTP/1.1 client on one kept-alive connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace loopback {

// A server program started with its stderr on a pipe until it names its port, then on /dev/null
// (one log line per request must not fill a pipe nobody reads).
class Child
{
public:
    // Returns once the port is read or stderr ends; if the spawn fails or no port is announced,
    // port() stays 0. `args` is taken by value because argv needs mutable strings, which must
    // outlive the spawn call.
    Child(const std::string& program, std::vector<std::string> args)
    {
        int err[2];
        if (::pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(err[1]);
        if (spawned != 0) {
            m_pid = -1;
            ::close(err[0]);
            return;
        }
        // The closing slash matters: a read may end in the middle of the number, and without it
        // "…:401" could match before the rest of 40123 arrives.
        static const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
        std::string text;
        std::smatch m;
        char buffer[512];
        ssize_t n;
        while (!std::regex_search(text, m, listening) && (n = ::read(err[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
        if (std::regex_search(text, m, listening))
            m_port = std::atoi(m[1].str().c_str());
        // Drain the rest so the child never blocks on a full pipe; the reader ends with the child.
        std::thread([fd = err[0]] {
            char sink[4096];
            while (::read(fd, sink, sizeof sink) > 0) {
            }
            ::close(fd);
        }).detach();
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int port() const { return m_port; }
    void stop()
    {
        // The guard makes a second stop() harmless and keeps kill() from getting -1, which would
        // signal every process it may reach. Waiting afterwards reaps the child.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

struct Reply
{
    int status = 0;       // 0: no reply
    size_t bodySize = 0;
    bool closes = false;  // the server closes after it
};

class Client
{
public:
    // from: the loopback address the connection comes from ("127.0.0.2", ...); the system's
    // choice (127.0.0.1) when empty.
    explicit Client(int port, std::string from = {}) : m_port(port), m_from(std::move(from)) {}
    ~Client() { disconnect(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Only a failed write is retried; a reply that breaks off gives status 0 and drops the
    // connection, so the next call opens a new one.
    Reply get(const std::string& request)
    {
        if (m_fd < 0 && !connect())
            return {};
        if (!writeAll(request)) {
            disconnect();  // a connection the server closed meanwhile: once more on a new one
            if (!connect() || !writeAll(request))
                return {};
        }
        Reply r = read();
        if (r.status == 0 || r.closes)
            disconnect();
        return r;
    }

private:
    bool connect()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(m_port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The local port is left 0, so the system picks a free one.
        if (!m_from.empty()) {
            sockaddr_in local = {};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, m_from.c_str(), &local.sin_addr);
            if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
                disconnect();
                return false;
            }
        }
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            disconnect();
            return false;
        }
        // Bytes left from an earlier connection would otherwise be parsed as the start of the next
        // reply.
        m_in.clear();
        return true;
    }
    void disconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool writeAll(const std::string& s)
    {
        size_t sent = 0;
        while (sent < s.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error instead of a SIGPIPE that would end the benchmark.
            const ssize_t n = ::send(m_fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }
    // The status is stored last, so a reply cut short in its head or body still returns 0.
    Reply read()
    {
        Reply r;
        char buffer[65536];
        size_t end;
        while ((end = m_in.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return r;
            m_in.append(buffer, size_t(n));
        }
        std::string head = m_in.substr(0, end);
        for (char& c : head)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t cl = head.find("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:"; strtoul skips the space after it. Without the
        // header the body counts as empty.
        const size_t length = cl == std::string::npos ? 0 : std::strtoul(head.c_str() + cl + 17, nullptr, 10);
        r.closes = head.find("\r\nconnection: close") != std::string::npos;
        // With the blank line at offset 80 and a length of 20, this waits for 104 bytes.
        while (m_in.size() < end + 4 + length) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return r;
            m_in.append(buffer, size_t(n));
        }
        // In "http/1.1 200 ok" the first space is at 8, so atoi starts at 9 and yields 200.
        r.status = std::atoi(head.c_str() + head.find(' ') + 1);
        r.bodySize = length;
        m_in.erase(0, end + 4 + length);
        return r;
    }

    int m_port;
    std::string m_from;
    int m_fd = -1;
    std::string m_in;
};

// The target is inserted as it is, so it must already be URL-encoded.
inline std::string get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace loopback
