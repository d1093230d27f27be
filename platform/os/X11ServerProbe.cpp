/*
 * Works out, from a local display name, the two addresses an X server listens on: the abstract
 * socket first, then the socket file. It checks the server through them without allocating.
 * answers() tries a fresh connection to each address. hungUpOnThisProcess() scans this process's
 * low descriptors for one whose peer is one of those addresses, and polls it for a hang-up.
 * isServerAddress links the two checks by comparing peer names with the stored addresses.
 */
#include "platform/os/X11ServerProbe.h"

#include <poll.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace velkaro::os {

X11ServerProbe::X11ServerProbe(const std::string& displayName) {
    // "[unix]:NUMBER[.SCREEN]"; a host name or another protocol is not local.
    const size_t colon = displayName.rfind(':');
    if (colon == std::string::npos) {
        return;
    }
    const std::string host = displayName.substr(0, colon);
    if (!host.empty() && host != "unix") {
        return;
    }
    // For "unix:1.0" the colon is at 4 and the dot at 6, so number is "1". With no dot, find
    // returns npos and substr takes the rest.
    const std::string number = displayName.substr(colon + 1, displayName.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return;
    }
    const std::string path = "/tmp/.X11-unix/X" + number;
    for (int abstract = 1; abstract >= 0; --abstract) {
        sockaddr_un& address = addresses_[count_];
        address.sun_family = AF_UNIX;
        // An abstract name starts with a zero byte.
        std::memcpy(address.sun_path + abstract, path.data(), path.size());
        // For ":0" the path "/tmp/.X11-unix/X0" has 17 bytes. The abstract address then spans 18
        // bytes past sun_path's offset, and the file address 17, with no terminating zero.
        lengths_[count_] = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + abstract + path.size());
        ++count_;
    }
}

bool X11ServerProbe::answers() const {
    for (int i = 0; i < count_; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&addresses_[i]), lengths_[i]) == 0;
        close(fd);
        if (connected) {
            return true;
        }
    }
    return false;
}

bool X11ServerProbe::hungUpOnThisProcess() const {
    // The descriptors a process has while it starts are few and low.
    constexpr int kDescriptorsLookedAt = 1024;
    for (int fd = 0; fd < kDescriptorsLookedAt; ++fd) {
        sockaddr_un peer = {};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || !isServerAddress(peer, length)) {
            continue;
        }
        pollfd connection = {fd, POLLRDHUP, 0};
        if (poll(&connection, 1, 0) == 1 && (connection.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0) {
            return true;
        }
    }
    return false;
}

bool X11ServerProbe::isServerAddress(const sockaddr_un& address, socklen_t length) const {
    const size_t pathOffset = offsetof(sockaddr_un, sun_path);
    if (address.sun_family != AF_UNIX || length <= pathOffset) {
        return false;
    }
    // A socket file's name comes with its terminating zero byte.
    size_t nameLength = length - pathOffset;
    // Trailing zeros are dropped so that a file peer matches the stored length. At least one byte
    // always stays, so an abstract name keeps its leading zero.
    while (nameLength > 1 && address.sun_path[nameLength - 1] == '\0') {
        --nameLength;
    }
    for (int i = 0; i < count_; ++i) {
        if (nameLength == lengths_[i] - pathOffset && std::memcmp(address.sun_path, addresses_[i].sun_path, nameLength) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace velkaro::os
