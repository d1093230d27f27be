#include "tests/support/KeymapTimingWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <map>

KeymapTimingWatch::KeymapTimingWatch()
{
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        return;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display_, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success)
        return;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, nullptr, &keyboardEvent_, nullptr, &xkbMajor, &xkbMinor))
        return;
    rawOpcode_ = opcode;
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask events = {XIAllMasterDevices, sizeof mask, mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &events, 1);
    // Changes of single keys; a whole keymap loaded anew (setxkbmap, or the
    // server's own when the keyboard that last sent a key changes) is a
    // layout switch no program can time. And the key repeat's changes.
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbMapNotifyMask | XkbControlsNotifyMask,
                    XkbMapNotifyMask | XkbControlsNotifyMask);
    XSync(display_, False);
    measureServerClock();
}

void KeymapTimingWatch::measureServerClock()
{
    // A property change comes back with the server's time, taken between
    // the question and the answer: the one with the shortest way back tells
    // best. A busy machine may make the first few slow.
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window, PropertyChangeMask);
    const Atom probe = XInternAtom(display_, "_VELKARO_TEST_CLOCK", False);
    const auto steadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    long long shortest = -1;
    for (int i = 0; i < 50 && (shortest < 0 || shortest > 1); ++i) {
        const long long asked = steadyMs();
        const unsigned char value = 0;
        XChangeProperty(display_, window, probe, XA_STRING, 8, PropModeReplace, &value, 1);
        XEvent event;
        XWindowEvent(display_, window, PropertyChangeMask, &event);
        const long long answered = steadyMs();
        if (shortest < 0 || answered - asked < shortest) {
            shortest = answered - asked;
            serverClockOffset_ = answered - static_cast<std::int64_t>(event.xproperty.time);
        }
    }
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

std::chrono::steady_clock::time_point KeymapTimingWatch::steadyTime(Time serverTime) const
{
    return std::chrono::steady_clock::time_point(
        std::chrono::milliseconds(static_cast<std::int64_t>(serverTime) + serverClockOffset_));
}

KeymapTimingWatch::~KeymapTimingWatch()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void KeymapTimingWatch::take()
{
    if (!ok())
        return;
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == GenericEvent && event.xcookie.extension == rawOpcode_ &&
            XGetEventData(display_, &event.xcookie)) {
            const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
            moments_.push_back({raw->detail, raw->time, raw->evtype == XI_RawKeyPress ? Moment::Press : Moment::Release,
                                repeatChanges_.size()});
            XFreeEventData(display_, &event.xcookie);
        } else if (event.type == keyboardEvent_) {
            const auto& keyboard = reinterpret_cast<const XkbEvent&>(event);
            if (keyboard.any.xkb_type == XkbMapNotify && (keyboard.map.changed & XkbKeySymsMask) != 0) {
                for (int i = 0; i < keyboard.map.num_key_syms; ++i)
                    moments_.push_back({keyboard.map.first_key_sym + i, keyboard.map.time, Moment::Change,
                                        repeatChanges_.size(), keyboard.map.num_key_syms == 1});
            } else if (keyboard.any.xkb_type == XkbControlsNotify &&
                       ((keyboard.ctrls.changed_ctrls | keyboard.ctrls.enabled_ctrl_changes) & XkbRepeatKeysMask) !=
                           0) {
                repeatChanges_.push_back(keyboard.ctrls.time);
            }
        }
    }
}

std::vector<KeymapTimingWatch::KeyEvent> KeymapTimingWatch::keyEvents()
{
    take();
    std::vector<KeyEvent> events;
    for (const Moment& moment : moments_) {
        if (moment.kind != Moment::Change)
            events.push_back({moment.keycode, moment.time, moment.kind == Moment::Press, moment.repeatChangesBefore});
    }
    return events;
}

std::vector<Time> KeymapTimingWatch::repeatChanges()
{
    take();
    return repeatChanges_;
}

std::vector<std::string> KeymapTimingWatch::tooClose(std::chrono::milliseconds late)
{
    take();
    std::map<int, std::vector<Moment>> byKeycode;
    std::vector<Time> pressTimes;
    for (const Moment& moment : moments_) {
        byKeycode[moment.keycode].push_back(moment);
        if (moment.kind == Moment::Press)
            pressTimes.push_back(moment.time);
    }
    std::sort(pressTimes.begin(), pressTimes.end());
    // A server held up (a busy machine) takes what waited meanwhile in one
    // go, under one time: presses sent apart come at once, and their times
    // tell nothing of the gaps they were sent with.
    auto inABurst = [&pressTimes](Time press) {
        const auto near = std::lower_bound(pressTimes.begin(), pressTimes.end(), press > 2 ? press - 2 : 0);
        return near != pressTimes.end() && near + 1 != pressTimes.end() && *(near + 1) <= press + 2;
    };
    std::vector<std::string> found;
    const auto tooClose = [&](int keycode, const Moment& before, const Moment& after) {
        static const char* const kNames[] = {"pressed", "released", "changed"};
        found.push_back("keycode " + std::to_string(keycode) + ": " + kNames[before.kind] + " at " +
                        std::to_string(before.time) + ", " + kNames[after.kind] + " at " + std::to_string(after.time));
    };
    const auto within = [&](const Moment& before, const Moment& after) {
        return after.time - before.time < static_cast<Time>(late.count());
    };
    for (auto& [keycode, moments] : byKeycode) {
        std::stable_sort(moments.begin(), moments.end(),
                         [](const Moment& a, const Moment& b) { return a.time < b.time; });
        // Each change against the last press and the last release before it,
        // and the first press after it.
        const Moment* lastPress = nullptr;
        const Moment* lastRelease = nullptr;
        const Moment* lastChange = nullptr;
        // The press of the key while it is down.
        const Moment* down = nullptr;
        for (const Moment& moment : moments) {
            if (moment.kind == Moment::Press) {
                if (lastChange != nullptr && within(*lastChange, moment) && !inABurst(moment.time))
                    tooClose(keycode, *lastChange, moment);
                lastPress = &moment;
                lastChange = nullptr;
                down = &moment;
            } else if (moment.kind == Moment::Release) {
                lastRelease = &moment;
                down = nullptr;
            } else {
                // A key's own change under it: its release goes out under
                // another keysym than its press, however long the change
                // comes after the press. (A whole keymap loaded anew is a
                // layout switch.)
                if (down != nullptr && moment.oneKey) {
                    found.push_back("keycode " + std::to_string(keycode) + ": pressed at " +
                                    std::to_string(down->time) + ", changed at " + std::to_string(moment.time) +
                                    " while down");
                    down = nullptr;
                }
                // The server tells of one change once for each keyboard:
                // each press and release is judged against the first.
                if (lastPress != nullptr && within(*lastPress, moment) && !inABurst(lastPress->time))
                    tooClose(keycode, *lastPress, moment);
                if (lastRelease != nullptr && within(*lastRelease, moment))
                    tooClose(keycode, *lastRelease, moment);
                lastPress = nullptr;
                lastRelease = nullptr;
                lastChange = &moment;
            }
        }
    }
    return found;
}
