// The floor of the service benchmarks: the same library with the same settings, answering every
// request with one fixed JSON body and nothing else.
#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

const char body[] = "[{\"provincia\":\"Roma\",\"targa\":\"RM\"}]";
// One response serves every request on all threads. It is created before the daemon starts and
// released after it stops, so no handler can find it null or gone.
MHD_Response* fixed = nullptr;

MHD_Result answer(void*, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                  size_t* uploadSize, void** state)
{
    // Only the address of this variable matters: it is a non-null mark that the request's first
    // call has passed. Nothing is allocated per request, so nothing needs freeing.
    static int seen;
    if (!*state) {  // answered once the request is complete, as the service does
        *state = &seen;
        return MHD_YES;
    }
    *uploadSize = 0;
    return MHD_queue_response(connection, MHD_HTTP_OK, fixed);
}

} // namespace

int main()
{
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    // Blocking must come before the daemon starts its threads. A thread with the signals unblocked
    // could take SIGTERM by its default action and end the process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // the library's threads inherit the mask

    // The size leaves out the terminating zero byte. Persistent mode uses the static array in
    // place, without copying or freeing it.
    fixed = MHD_create_response_from_buffer(sizeof body - 1, const_cast<char*>(body), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(fixed, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    // The port stays zero from the initializer, so the system picks a free one, read back below
    // for the printed line.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // hardware_concurrency() may return 0 when the count is unknown; the pool then gets one
    // thread.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    MHD_Daemon* d = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &answer, nullptr,
                                     MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(&address),
                                     MHD_OPTION_THREAD_POOL_SIZE, threads,
                                     MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(16 * 1024),
                                     MHD_OPTION_CONNECTION_TIMEOUT, 10u,
                                     MHD_OPTION_CONNECTION_LIMIT, 2000u,
                                     MHD_OPTION_END);
    if (!d)
        return 1;
    std::fprintf(stderr, "bare: listening on http://127.0.0.1:%u/\n",
                 unsigned(MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port));
    std::fflush(stderr);
    int sig = 0;
    sigwait(&stop, &sig);
    MHD_stop_daemon(d);
    MHD_destroy_response(fixed);
    return 0;
}
