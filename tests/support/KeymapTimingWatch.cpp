#include "tests/support/KeymapTimingWatch.h"

#include <X11/XKBlib.h>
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
    // layout switch no program can time.
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    XSync(display_, False);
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
            if (raw->evtype == XI_RawKeyPress)
                moments_.push_back({raw->detail, raw->time, true});
            keyEvents_.push_back({raw->detail, raw->time, raw->evtype == XI_RawKeyPress});
            XFreeEventData(display_, &event.xcookie);
        } else if (event.type == keyboardEvent_) {
            const auto& keyboard = reinterpret_cast<const XkbEvent&>(event);
            if (keyboard.any.xkb_type == XkbMapNotify && (keyboard.map.changed & XkbKeySymsMask) != 0) {
                for (int i = 0; i < keyboard.map.num_key_syms; ++i)
                    moments_.push_back({keyboard.map.first_key_sym + i, keyboard.map.time, false});
            }
        }
    }
}

std::vector<KeymapTimingWatch::KeyEvent> KeymapTimingWatch::keyEvents()
{
    take();
    return keyEvents_;
}

std::vector<std::string> KeymapTimingWatch::tooClose(std::chrono::milliseconds late)
{
    take();
    std::map<int, std::vector<Moment>> byKeycode;
    std::vector<Time> pressTimes;
    for (const Moment& moment : moments_) {
        byKeycode[moment.keycode].push_back(moment);
        if (moment.press)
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
    for (auto& [keycode, moments] : byKeycode) {
        std::stable_sort(moments.begin(), moments.end(),
                         [](const Moment& a, const Moment& b) { return a.time < b.time; });
        for (std::size_t i = 1; i < moments.size(); ++i) {
            const Moment& before = moments[i - 1];
            const Moment& after = moments[i];
            const Time press = before.press ? before.time : after.time;
            if (before.press != after.press && after.time - before.time < static_cast<Time>(late.count()) &&
                !inABurst(press)) {
                found.push_back("keycode " + std::to_string(keycode) + ": " + (before.press ? "pressed" : "changed") +
                                " at " + std::to_string(before.time) + ", " + (after.press ? "pressed" : "changed") +
                                " at " + std::to_string(after.time));
            }
        }
    }
    return found;
}
