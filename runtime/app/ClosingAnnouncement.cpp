#include "runtime/app/ClosingAnnouncement.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "runtime/app/SocketPeer.h"

namespace {

enum AnnouncementState { kUnarmed, kArmed, kAnnounced };

// Set by arm() before it arms: the signal handler reads them as they are.
sockaddr_un g_closingAddress = {};
std::atomic<int> g_announcementState{kUnarmed};
std::atomic<int> g_closingListener{-1};

static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");

std::optional<sockaddr_un> closingAddress(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath + QStringLiteral(".closing"));
    sockaddr_un address = {};
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

}  // namespace

void ClosingAnnouncement::arm(const QString& socketPath)
{
    const std::optional<sockaddr_un> address = closingAddress(socketPath);
    if (!address)
        return;
    g_closingAddress = *address;
    g_announcementState.store(kArmed);
}

void ClosingAnnouncement::announce()
{
    int armed = kArmed;
    if (!g_announcementState.compare_exchange_strong(armed, kAnnounced))
        return;
    // System calls only: this may run in a signal handler.
    const int saved = errno;
    // A file left by a copy that ended without its close takes no
    // connection; this copy's socket takes its place.
    unlink(g_closingAddress.sun_path);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener >= 0) {
        // The runtime folder is the user's own; the socket is too.
        fchmod(listener, S_IRUSR | S_IWUSR);
        if (bind(listener, reinterpret_cast<const sockaddr*>(&g_closingAddress), sizeof g_closingAddress) == 0 &&
            listen(listener, 16) == 0)
            g_closingListener.store(listener);
        else
            close(listener);
    }
    errno = saved;
}

void ClosingAnnouncement::withdraw()
{
    if (g_announcementState.exchange(kUnarmed) != kAnnounced)
        return;
    const int listener = g_closingListener.exchange(-1);
    if (listener >= 0) {
        unlink(g_closingAddress.sun_path);
        close(listener);
    }
}

int ClosingAnnouncement::watch(const QString& socketPath, pid_t runningCopy)
{
    const std::optional<sockaddr_un> address = closingAddress(socketPath);
    if (!address || runningCopy <= 0)
        return -1;
    // Not waiting: a connection the listener has no room for is no
    // announcement.
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0)
        return -1;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
        const std::optional<SocketPeer> closing = socketPeer(connection);
        if (closing && closing->uid == getuid() && closing->pid == runningCopy)
            return connection;
    }
    close(connection);
    return -1;
}
