#include "platform/os/X11RequestLinger.h"

#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace velkaro::os {
namespace {

constexpr int kNone = -1;
std::atomic<int> g_sockets[X11RequestLinger::kMaxSockets] = {kNone, kNone, kNone, kNone};
static_assert(X11RequestLinger::kMaxSockets == 4, "one start value per socket above");

constexpr int kPollMs = 20;
// After the server has read everything: the requests it read are done before
// it looks for a hang-up again.
constexpr long kActMs = 500;

void sleepMs(long ms)
{
    timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
}

bool unreadBytes(int socket)
{
    int queued = 0;
    return ioctl(socket, SIOCOUTQ, &queued) == 0 && queued > 0;
}

// The child: system calls only, for the other threads' locks were copied in
// whatever state they were.
[[noreturn]] void keepUntilRead(int* sockets, int count)
{
    // Nothing but the sockets: no pipe of the program's stays open (its
    // readers would wait for this process), no listening socket, no file.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && sockets[j - 1] > sockets[j]; --j) {
            const int swapped = sockets[j];
            sockets[j] = sockets[j - 1];
            sockets[j - 1] = swapped;
        }
    unsigned int from = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned int socket = static_cast<unsigned int>(sockets[i]);
        if (socket > from)
            close_range(from, socket - 1, 0);
        from = socket + 1;
    }
    close_range(from, ~0U, 0);
    // Ends as any process does when it is asked to.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    for (int number = 1; number < NSIG; ++number)
        sigaction(number, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    pollfd watched[X11RequestLinger::kMaxSockets] = {};
    for (int i = 0; i < count; ++i)
        watched[i] = {sockets[i], 0, 0};
    timespec limit;
    clock_gettime(CLOCK_MONOTONIC, &limit);
    limit.tv_sec += std::chrono::duration_cast<std::chrono::seconds>(X11RequestLinger::kLimit).count();
    for (;;) {
        bool unread = false;
        for (int i = 0; i < count; ++i)
            unread = unread || (watched[i].fd >= 0 && unreadBytes(watched[i].fd));
        if (!unread)
            break;
        poll(watched, static_cast<nfds_t>(count), kPollMs);
        // A server that hung up reads nothing more.
        for (int i = 0; i < count; ++i)
            if ((watched[i].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                watched[i].fd = -1;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > limit.tv_sec)
            _exit(0);
    }
    sleepMs(kActMs);
    _exit(0);
}

}  // namespace

void X11RequestLinger::keep(int socket)
{
    if (socket < 0)
        return;
    for (std::atomic<int>& slot : g_sockets)
        if (slot.load() == socket)
            return;
    for (std::atomic<int>& slot : g_sockets) {
        int expected = kNone;
        if (slot.compare_exchange_strong(expected, socket))
            return;
    }
}

void X11RequestLinger::forget(int socket)
{
    for (std::atomic<int>& slot : g_sockets) {
        int expected = socket;
        slot.compare_exchange_strong(expected, kNone);
    }
}

void X11RequestLinger::holdUntilRead()
{
    int sockets[kMaxSockets];
    int count = 0;
    for (std::atomic<int>& slot : g_sockets) {
        const int socket = slot.load();
        if (socket >= 0)
            sockets[count++] = socket;
    }
    if (count == 0)
        return;
    // Without the fork handlers of the libraries: another thread may hold a
    // lock one of them takes.
    if (_Fork() == 0)
        keepUntilRead(sockets, count);
}

}  // namespace velkaro::os
