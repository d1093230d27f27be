// Who is at the other end of a local socket, as the kernel says
// (SO_PEERCRED): the process that connected to it, or, for a socket that
// connected to a listening one, the process that listens there, whether or
// not it has taken the connection. The id is 0 for a process outside this
// one's process-id namespace.
#pragma once

#include <sys/types.h>

#include <QtGlobal>
#include <optional>

struct SocketPeer {
    pid_t pid = 0;
    uid_t uid = 0;
};

std::optional<SocketPeer> socketPeer(int socketDescriptor);

// The socket's other end belongs to the user running this program.
bool peerIsSameUser(qintptr socketDescriptor);
