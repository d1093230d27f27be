#include "platform/os/X11ServerProbe.h"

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

}  // namespace velkaro::os
