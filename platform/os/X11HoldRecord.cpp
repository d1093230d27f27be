#include "platform/os/X11HoldRecord.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/X11KeyboardLayout.h"
#include "platform/os/X11SpareKeyMapper.h"
#include "platform/os/X11WindowProperties.h"

namespace velkaro::os {
namespace {

constexpr char kPrefix[] = "_VELKARO_HOLDS_";
// Buttons as XTest numbers them that a record may hold: 1 to 9.
constexpr std::size_t kButtons = 10;

std::string hostName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

// The start time of a process in clock ticks since boot (/proc/PID/stat's
// 22nd field); empty when it does not run.
std::string startTimeOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The command name in parentheses may hold spaces: count after it.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return {};
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return field;
    }
    return {};
}

struct Leftover {
    std::string host;
    long pid = 0;
    std::string startTime;
    std::vector<int> keys;
    std::vector<int> buttons;
    std::vector<X11HoldRecord::Spare> spares;
};

// The record's text: "host", "pid START", then lines "keys K...", "buttons
// B...", "spares KEYCODE:KEYSYM:KEYSYM..." (numbers in decimal, keysyms in
// hex).
Leftover parse(const std::string& text) {
    Leftover record;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, record.host);
    if (std::getline(lines, line)) std::istringstream(line) >> record.pid >> record.startTime;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::string word;
        while (words >> word) {
            if (kind == "keys") {
                record.keys.push_back(std::atoi(word.c_str()));
            } else if (kind == "buttons") {
                record.buttons.push_back(std::atoi(word.c_str()));
            } else if (kind == "spares") {
                unsigned keycode = 0;
                unsigned long first = 0;
                unsigned long second = 0;
                if (std::sscanf(word.c_str(), "%u:%lx:%lx", &keycode, &first, &second) == 3)
                    record.spares.push_back(
                        {static_cast<int>(keycode), {static_cast<Keysym>(first), static_cast<Keysym>(second)}});
            }
        }
    }
    return record;
}

void undo(Display* display, const Leftover& record, X11SpareKeyMapper& mapper, const KeyboardLayout& layout) {
    std::array<char, 32> down{};
    XQueryKeymap(display, down.data());
    for (int keycode : record.keys) {
        if (keycode > 0 && keycode < 256 && (down[static_cast<std::size_t>(keycode) / 8] >> (keycode % 8)) & 1)
            XTestFakeKeyEvent(display, static_cast<unsigned>(keycode), False, CurrentTime);
    }
    // The pointer tells which of buttons 1 to 5 are down; the extra buttons
    // (8 and 9) are let go of either way.
    Window rootReturn = None;
    Window child = None;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &rootReturn, &child, &x, &y, &x, &y, &mask);
    for (int button : record.buttons) {
        const bool seen = button >= 1 && button <= 5;
        if (button > 0 && static_cast<std::size_t>(button) < kButtons &&
            (!seen || (mask & (Button1Mask << (button - 1))) != 0))
            XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    }
    for (const X11HoldRecord::Spare& spare : record.spares) {
        if (layout.hasOnlyLevels(spare.keycode, spare.levels)) mapper.map(spare.keycode, {});
    }
}

}  // namespace

X11HoldRecord::X11HoldRecord(Display* display) : display_(display) {
    // Outputs of one process (tests open several) keep apart records.
    static std::atomic<int> outputs{0};
    const std::string name = kPrefix + std::to_string(getpid()) + "_" + std::to_string(outputs++);
    property_ = XInternAtom(display, name.c_str(), False);
    owner_ = hostName() + "\n" + std::to_string(getpid()) + " " + startTimeOf(getpid());
}

void X11HoldRecord::write(const KeyboardLayout::Keys& keysDown, const std::bitset<10>& buttonsDown,
                          const Spare* spares, std::size_t spareCount) {
    if (property_ == None) return;
    if (keysDown.none() && buttonsDown.none() && spareCount == 0) {
        erase();
        return;
    }
    // At most 256 keys, 10 buttons and 16 spares of a few characters each.
    std::array<char, 4096> text{};
    std::size_t length = 0;
    auto append = [&](const char* format, auto... values) {
        if (length < text.size())
            length += static_cast<std::size_t>(std::snprintf(text.data() + length, text.size() - length, format, values...));
    };
    append("%s\nkeys", owner_.c_str());
    for (std::size_t key = 0; key < keysDown.size(); ++key) {
        if (keysDown[key]) append(" %zu", key);
    }
    append("\nbuttons");
    for (std::size_t button = 0; button < buttonsDown.size(); ++button) {
        if (buttonsDown[button]) append(" %zu", button);
    }
    append("\nspares");
    for (std::size_t i = 0; i < spareCount; ++i) {
        append(" %d:%lx:%lx", spares[i].keycode, static_cast<unsigned long>(spares[i].levels[0]),
               static_cast<unsigned long>(spares[i].levels[1]));
    }
    length = std::min(length, text.size() - 1);
    XChangeProperty(display_, DefaultRootWindow(display_), property_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(length));
    written_ = true;
}

void X11HoldRecord::erase() {
    if (!written_) return;
    XDeleteProperty(display_, DefaultRootWindow(display_), property_);
    written_ = false;
}

int X11HoldRecord::undoLeftovers(Display* display, X11SpareKeyMapper& mapper) {
    const Window root = DefaultRootWindow(display);
    int count = 0;
    Atom* properties = XListProperties(display, root, &count);
    std::vector<Atom> ours;
    if (properties != nullptr) {
        // The names of all in one round trip (none for an atom gone meanwhile).
        std::vector<char*> names(static_cast<std::size_t>(count), nullptr);
        XGetAtomNames(display, properties, count, names.data());
        for (int i = 0; i < count; ++i) {
            char* name = names[static_cast<std::size_t>(i)];
            if (name != nullptr && std::strncmp(name, kPrefix, sizeof kPrefix - 1) == 0)
                ours.push_back(properties[i]);
            if (name != nullptr) XFree(name);
        }
        XFree(properties);
    }
    if (ours.empty()) return 0;

    const std::string host = hostName();
    const KeyboardLayout layout = readKeyboardLayout(display);
    int undone = 0;
    for (Atom property : ours) {
        const Leftover record = parse(readTextProperty(display, root, property, XA_STRING));
        if (record.host != host || record.pid <= 0) continue;
        if (!record.startTime.empty() && startTimeOf(record.pid) == record.startTime) continue;  // it runs
        undo(display, record, mapper, layout);
        XDeleteProperty(display, root, property);
        ++undone;
    }
    XFlush(display);
    return undone;
}

}  // namespace velkaro::os
