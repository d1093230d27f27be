// What a client that reads a changed keyboard mapping late would misread,
// seen in the server's own record: every key press the server takes (raw
// events) and every change of the keyboard mapping, each with its server
// time (for each key whose mapping changed on its own; a whole keymap loaded
// anew is a layout switch). Such a client (Chromium, under load: it reads
// the new mapping some milliseconds after the change) reads a press with the
// mapping from before when the press comes less than that after a change of
// its keycode, and one that it handles late with the mapping from after when
// the keycode is changed less than that after the press. So every press and change of one
// keycode must be that far apart for every client to read each press right.
// A server that was held up takes what waited in one go, under one time:
// presses that come within 2 ms of another are not judged. A key stays down
// until its release and the server repeats it meanwhile (the repeats are
// not among the raw events), the last repeat at most the repeat's interval
// before the release: so a change of its keycode less than `late` after the
// release is misread too, in a burst or not (the repeats came before it).
// A key's own change while it is down (between its press and its release)
// is misread however far from both: the release goes out under the new
// mapping. It also lists every key press and release the server takes, for
// tests that time how long keys are held (the server's own repeats are not
// among them), with the changes of the server's key repeat (xset r rate,
// xset r on/off) in their place between them: the server times a key's
// repeat from its press by the delay in force then. And it tells the
// server's times on the test's steady clock, so that a test can tell when
// the server took what a program sent.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class KeymapTimingWatch {
public:
    // Watches from now on, on a connection of its own.
    KeymapTimingWatch();
    ~KeymapTimingWatch();
    KeymapTimingWatch(const KeymapTimingWatch&) = delete;
    KeymapTimingWatch& operator=(const KeymapTimingWatch&) = delete;

    bool ok() const { return display_ != nullptr && rawOpcode_ != 0; }
    // Takes what the server has reported so far. Each press and change of a
    // keycode closer than `late` to the other, as a line of text.
    std::vector<std::string> tooClose(std::chrono::milliseconds late);

    struct KeyEvent {
        int keycode = 0;
        Time time = 0;  // the server's, in ms
        bool down = false;
        // Changes of the key repeat that the server made before it.
        std::size_t repeatChangesBefore = 0;
    };
    // Every key press and release the server has taken so far, in order.
    std::vector<KeyEvent> keyEvents();
    // The server's times of the changes of its key repeat so far, in order.
    std::vector<Time> repeatChanges();

    // A time of the server's on the steady clock, to within the few
    // milliseconds of a round trip (it may read a little late).
    std::chrono::steady_clock::time_point steadyTime(Time serverTime) const;

private:
    void take();
    void measureServerClock();

    struct Moment {
        enum Kind { Press, Release, Change };
        int keycode = 0;
        Time time = 0;
        Kind kind = Change;  // of the mapping
        std::size_t repeatChangesBefore = 0;
        bool oneKey = false;  // a change of this key alone
    };
    Display* display_ = nullptr;
    int rawOpcode_ = 0;
    int keyboardEvent_ = 0;
    std::vector<Moment> moments_;
    std::vector<Time> repeatChanges_;
    // Steady-clock milliseconds minus the server's, at the watch's start.
    std::int64_t serverClockOffset_ = 0;
};
