// A client that reads key presses late, as a busy one does (an xterm, a Qt or
// Chromium program on a loaded machine): a window of the test's own that
// holds the keyboard focus, whose thread takes each KeyPress as it comes but
// looks it up (its keysym, as text) only `late` after the server took it,
// with the keyboard mapping as it is then. Like every Xlib client it reads a
// changed mapping anew at each MappingNotify (XRefreshKeyboardMapping), and
// it takes every one that has come before it looks a press up. So a press on
// a keycode whose mapping is given back less than `late` after it reads as
// no character: it is lost; one on a keycode mapped anew meanwhile reads as
// the new character. On a busy machine the reader itself may look a press
// up later still: each read tells how late it came. A key that the server
// repeats (held past the key repeat delay) comes as further presses without
// a release between them (detectable auto-repeat), each read as a repeat of
// the press before.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LateKeyReader {
public:
    explicit LateKeyReader(std::chrono::milliseconds late = std::chrono::milliseconds(30));
    ~LateKeyReader();
    LateKeyReader(const LateKeyReader&) = delete;
    LateKeyReader& operator=(const LateKeyReader&) = delete;

    // Its window is shown and has the keyboard focus.
    bool ok() const { return thread_.joinable(); }

    // Waits until `count` key presses have come, looked up or not; whether
    // they have. Wakes as the last one comes.
    bool waitForPresses(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until `count` key presses have been looked up; whether they
    // have.
    bool waitForReads(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The key presses that have come so far.
    std::size_t presses() const;
    // The presses looked up so far, in order.
    struct Read {
        std::string character;           // UTF-8; empty: no character
        std::chrono::milliseconds late;  // after the server took the press
        bool repeat = false;             // the server's repeat of a held key
    };
    std::vector<Read> reads() const;
    // Each press of `typed` (a character a press, in order; a repeat
    // stands for the character of the press before it) that was not
    // read as its character though looked up in time (no more than
    // kSlack past `late` after the server took it: a busy machine holds
    // the reader up now and then), and each missing or (unless `laterPresses`
    // are left out: a text typed again, say) left over, as a line.
    static constexpr std::chrono::milliseconds kSlack{5};
    enum class LaterPresses { Counted, LeftOut };
    std::vector<std::string> misread(const std::string& typed,
                                     LaterPresses laterPresses = LaterPresses::Counted) const;

private:
    void run();
    // Steady-clock milliseconds (cut to the server's 32 bits) minus the
    // server's time, at most.
    void measureServerClock();

    const std::chrono::milliseconds late_;
    Display* display_ = nullptr;
    Window window_ = None;
    std::uint32_t serverClockOffset_ = 0;
    // Ends the thread (an eventfd).
    int end_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t presses_ = 0;
    std::vector<Read> reads_;
    std::thread thread_;
};
