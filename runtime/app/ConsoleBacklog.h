// Text on its way from the console capture's reader thread to the
// user-interface thread. At most kCapacity bytes wait: while the
// user-interface thread is held, the oldest lines give way to the newest
// (the console shows only its last 250 lines, which this holds unless they
// average over 500 bytes). Neither side allocates once both have their room.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class ConsoleBacklog {
public:
    static constexpr size_t kCapacity = 128 * 1024;

    ConsoleBacklog();

    // Adds text that ends with a whole character. True when nothing waited
    // since the last take: the receiver is to be told.
    bool add(std::string_view text);
    // Replaces what `into` holds with everything that waits. With kCapacity
    // reserved in `into`, neither side ever allocates.
    void take(std::string& into);

private:
    std::mutex mutex_;
    std::string waiting_;
    bool told_ = false;
};
