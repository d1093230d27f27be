/*
 * Runs a test client that looks up key presses a fixed delay after the server took them. The
 * constructor opens a connection, shows a focused window, estimates how far the steady clock runs
 * ahead of the server's clock, and then starts run() on a thread. run() queues each KeyPress with
 * the steady time at which to look it up, applies each MappingNotify as it comes, and appends a
 * Read once a press falls due. The mutex guards presses_ and reads_, which the wait and read
 * methods share with the thread, and the eventfd end_ lets the destructor stop the thread.
 */
#include "tests/support/LateKeyReader.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <deque>

#include "tests/support/ServerKeyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

// Cut to 32 bits like the server's Time, so differences taken in unsigned 32-bit arithmetic stay
// right across a wrap of either clock.
std::uint32_t steadyMilliseconds()
{
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// The character a keysym stands for, as UTF-8; empty for none.
std::string characterOf(KeySym keysym)
{
    char utf8[8] = {};
    // xkb_keysym_to_utf8 counts the terminating zero in its result, so only more than 1 means a
    // character was written; 0 (no character) and -1 (buffer too small) both give empty.
    return xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(keysym), utf8, sizeof utf8) > 1 ? std::string(utf8)
                                                                                          : std::string();
}

}  // namespace

LateKeyReader::LateKeyReader(std::chrono::milliseconds late) : late_(late), display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr)
        return;
    XSetWindowAttributes attributes{};
    attributes.event_mask = KeyPressMask | KeyReleaseMask | StructureNotifyMask | PropertyChangeMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWEventMask, &attributes);
    // A repeat comes as a press of a key that is down already.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    const bool focused = showWithKeyboardFocus(display_, window_);
    measureServerClock();
    end_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (focused && end_ >= 0)
        thread_ = std::thread(&LateKeyReader::run, this);
}

LateKeyReader::~LateKeyReader()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // Makes end_ readable, which wakes run() from poll so that it returns; the join must come
        // before XCloseDisplay because the thread uses display_.
        [[maybe_unused]] const ssize_t written = write(end_, &one, sizeof one);
        thread_.join();
    }
    if (end_ >= 0)
        close(end_);
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void LateKeyReader::measureServerClock()
{
    // A property change comes back with the server's time; of a few, the
    // one with the shortest way back tells best.
    const Atom probe = XInternAtom(display_, "_VELKARO_TEST_CLOCK", False);
    std::uint32_t best = 0;
    std::uint32_t shortest = UINT32_MAX;
    // Example: round trips of 3, 1 and 2 ms keep the 1 ms one, whose answered time minus the
    // event's server time becomes the offset; that offset can exceed the true one by at most the
    // round trip.
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t asked = steadyMilliseconds();
        const unsigned char value = 0;
        XChangeProperty(display_, window_, probe, XA_STRING, 8, PropModeReplace, &value, 1);
        XEvent event;
        XWindowEvent(display_, window_, PropertyChangeMask, &event);
        const std::uint32_t answered = steadyMilliseconds();
        if (answered - asked < shortest) {
            shortest = answered - asked;
            best = answered - static_cast<std::uint32_t>(event.xproperty.time);
        }
    }
    serverClockOffset_ = best;
}

void LateKeyReader::run()
{
    struct Press {
        XKeyEvent event;
        Clock::time_point lookAt;
        bool repeat;
    };
    std::deque<Press> waiting;
    // Whether a release has come since a keycode's last press; with detectable auto-repeat a press
    // on a keycode still down is the server's repeat. The & 0xFF keeps the index inside the 256
    // bits.
    std::bitset<256> down;
    const int connection = ConnectionNumber(display_);
    for (;;) {
        // Everything that has come, the mapping's changes taken at once.
        while (XEventsQueued(display_, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MappingNotify) {
                // Every queued MappingNotify is taken before the look-ups below, so a press is
                // read with the mapping in force when it falls due, not when it came.
                XRefreshKeyboardMapping(&event.xmapping);
            } else if (event.type == KeyRelease) {
                down[event.xkey.keycode & 0xFF] = false;
            } else if (event.type == KeyPress) {
                // `late` after the server took it, however late it came: its
                // age by the server's clock, which runs behind ours by no
                // more than any event shows.
                const std::uint32_t arrived = steadyMilliseconds();
                const auto pressTime = static_cast<std::uint32_t>(event.xkey.time);
                // A press that looks younger than zero shows the offset was too high; it is
                // lowered to make this press's age 0. Example: offset 1000, arrival 5030, press at
                // server time 4040 gives -10, so the offset becomes 990.
                if (static_cast<std::int32_t>(arrived - pressTime - serverClockOffset_) < 0)
                    serverClockOffset_ = arrived - pressTime;
                const auto age = static_cast<std::int32_t>(arrived - serverClockOffset_ - pressTime);
                const bool repeat = down[event.xkey.keycode & 0xFF];
                down[event.xkey.keycode & 0xFF] = true;
                // Example: with late_ 30 ms and an age of 12 ms, lookAt is 18 ms from now; an age
                // past late_ puts it in the past, so the press is looked up on this same pass.
                waiting.push_back({event.xkey, Clock::now() + late_ - std::chrono::milliseconds(age), repeat});
                std::lock_guard<std::mutex> lock(mutex_);
                ++presses_;
                changed_.notify_all();
            }
        }
        while (!waiting.empty() && waiting.front().lookAt <= Clock::now()) {
            char bytes[16];
            KeySym keysym = NoSymbol;
            XLookupString(&waiting.front().event, bytes, sizeof bytes, &keysym, nullptr);
            const auto late = static_cast<std::int32_t>(steadyMilliseconds() - serverClockOffset_ -
                                                        static_cast<std::uint32_t>(waiting.front().event.time));
            const bool repeat = waiting.front().repeat;
            waiting.pop_front();
            std::lock_guard<std::mutex> lock(mutex_);
            reads_.push_back({characterOf(keysym), std::chrono::milliseconds(late), repeat});
            changed_.notify_all();
        }
        // A look-up may have read more events on its way.
        int timeout = XEventsQueued(display_, QueuedAlready) > 0 ? 0 : -1;
        if (timeout != 0 && !waiting.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(waiting.front().lookAt - Clock::now());
            timeout = static_cast<int>(std::max<long>(left.count(), 0));
        }
        pollfd watched[2] = {{connection, POLLIN, 0}, {end_, POLLIN, 0}};
        if (poll(watched, 2, timeout) < 0 && errno != EINTR)
            return;
        if (watched[1].revents != 0)
            return;
    }
}

bool LateKeyReader::waitForPresses(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return presses_ >= count; });
}

bool LateKeyReader::waitForReads(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return reads_.size() >= count; });
}

std::size_t LateKeyReader::presses() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return presses_;
}

std::vector<LateKeyReader::Read> LateKeyReader::reads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
}

std::vector<std::string> LateKeyReader::misread(const std::string& typed, LaterPresses laterPresses) const
{
    std::vector<std::string> characters;
    for (const char byte : typed) {
        // A byte starts a new character unless it is a UTF-8 continuation byte (10xxxxxx): "aé"
        // gives "a" and the two bytes of é together.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || characters.empty())
            characters.emplace_back();
        characters.back() += byte;
    }
    std::vector<std::string> lines;
    // The character typed of each press: a repeat's is that of the press
    // before it.
    std::size_t typedCount = 0;
    std::size_t press = 0;
    for (const Read& read : reads()) {
        ++press;
        const bool typedBefore = typedCount > 0;
        // A repeat stays on the character of the press before it; a repeat as the very first read
        // counts as a new typed character.
        if (!read.repeat || !typedBefore) {
            if (typedCount == characters.size()) {
                if (laterPresses == LaterPresses::Counted)
                    lines.push_back("press " + std::to_string(press) + ": read as '" + read.character +
                                    "', none typed");
                if (laterPresses == LaterPresses::LeftOut)
                    break;
                continue;
            }
            ++typedCount;
        }
        const std::string& character = characters[typedCount - 1];
        // Only reads looked up by late_ + kSlack are judged: with late_ 30 ms, a wrong read at 36
        // ms gives no line.
        if (read.character != character && read.late <= late_ + kSlack)
            lines.push_back("press " + std::to_string(press) + " (" + character + (read.repeat ? ", a repeat" : "") +
                            "): read as '" + read.character + "' " + std::to_string(read.late.count()) +
                            " ms after it");
    }
    for (std::size_t i = typedCount; i < characters.size(); ++i)
        lines.push_back("character " + std::to_string(i + 1) + " (" + characters[i] + "): not read");
    return lines;
}
