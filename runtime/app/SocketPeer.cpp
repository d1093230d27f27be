/*
 * Reads the peer's process and user ids through SO_PEERCRED and gives nothing when getsockopt
 * fails; peerIsSameUser compares that user id with this process's real user id.
 */
#include "runtime/app/SocketPeer.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<SocketPeer> socketPeer(int socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return SocketPeer{credentials.pid, credentials.uid};
}

bool peerIsSameUser(qintptr socketDescriptor)
{
    const std::optional<SocketPeer> peer = socketPeer(static_cast<int>(socketDescriptor));
    return peer && peer->uid == getuid();
}
