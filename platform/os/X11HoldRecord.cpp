#include "platform/os/X11HoldRecord.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/SpareKeycodes.h"
#include "platform/os/X11KeyboardLayout.h"
#include "platform/os/X11SpareKeyMapper.h"
#include "platform/os/X11WindowProperties.h"

namespace velkaro::os {
namespace {

constexpr char kPrefix[] = "_VELKARO_HOLDS_";
// Buttons as XTest numbers them that a record may hold: 1 to 9.
constexpr std::size_t kButtons = 10;
// What the X protocol takes for a pointer control's parts.
constexpr int kMostPointerValue = 32767;

std::string hostName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

struct ProcessStat {
    char state = 0;  // R, S, Z...; 0 when it does not run
    std::string startTime;
};

// The state (3rd field) and the start time in clock ticks since boot (22nd)
// of a process from /proc/PID/stat.
ProcessStat statOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The command name in parentheses may hold spaces: count after it.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return {};
    std::istringstream fields(line.substr(end + 1));
    ProcessStat result;
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 3) result.state = field[0];
        if (i == 22) {
            result.startTime = field;
            return result;
        }
    }
    return {};
}

// The process runs and is the one that wrote the record: a process that has
// ended and waits for its parent to reap it (a zombie) runs no more.
bool runs(long pid, const std::string& startTime) {
    const ProcessStat stat = statOf(pid);
    return !startTime.empty() && stat.startTime == startTime && stat.state != 'Z' && stat.state != 'X' &&
           stat.state != 'x';
}

// Nanoseconds since boot: the order of changes made by processes of one host.
unsigned long long sinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(now.tv_nsec);
}

struct Leftover {
    std::string host;
    long pid = 0;
    std::string startTime;
    std::vector<int> keys;
    std::vector<int> buttons;
    std::vector<HoldRecordPace::Spare> spares;
    std::optional<PointerControl> usersPointer;
    // The game's control the process set last; none in a record of an older
    // version.
    std::optional<PointerControl> gamesPointer;
    unsigned long long pointerChangedAt = 0;
};

bool isPointerControl(const PointerControl& control) {
    return control.accelNumerator >= 1 && control.accelNumerator <= kMostPointerValue &&
           control.accelDenominator >= 1 && control.accelDenominator <= kMostPointerValue && control.threshold >= 0 &&
           control.threshold <= kMostPointerValue;
}

// The server holds `recorded` as `now`. The server keeps a fraction as it
// was set (2/2 stays 2/2), so a user's 2/2 after a game's 1/1 is the user's
// own, though of the same factor.
bool sameAcceleration(const PointerControl& now, const PointerControl& recorded) {
    return now.threshold == recorded.threshold && now.accelNumerator == recorded.accelNumerator &&
           now.accelDenominator == recorded.accelDenominator;
}

// The rest of a "pointer" line: the user's control and when it was changed,
// then the game's control, which a record of an older version lacks. A value
// out of range, a missing part or more words leave the record without the
// pointer control: a record of another client changes nothing.
void readPointerControl(std::istringstream& words, Leftover& record) {
    PointerControl users;
    unsigned long long changedAt = 0;
    if (!(words >> users.accelNumerator >> users.accelDenominator >> users.threshold >> changedAt) ||
        !isPointerControl(users))
        return;
    std::optional<PointerControl> games;
    if (!(words >> std::ws).eof()) {
        PointerControl game;
        if (!(words >> game.accelNumerator >> game.accelDenominator >> game.threshold) || !isPointerControl(game) ||
            !(words >> std::ws).eof())
            return;
        games = game;
    }
    record.usersPointer = users;
    record.gamesPointer = games;
    record.pointerChangedAt = changedAt;
}

// The record's text: "host", "pid START", then lines "keys K...", "buttons
// B...", "spares KEYCODE:KEYSYM:KEYSYM..." (numbers in decimal, keysyms in
// hex), or "pointer NUMERATOR DENOMINATOR THRESHOLD CHANGED_AT NUMERATOR
// DENOMINATOR THRESHOLD" (the user's control, when it was first changed in
// nanoseconds since boot, and the game's control).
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
        if (kind == "pointer") {
            readPointerControl(words, record);
            continue;
        }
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
                if (std::sscanf(word.c_str(), "%u:%lx:%lx", &keycode, &first, &second) == 3 &&
                    keycode < KeyboardLayout::kKeycodes)
                    record.spares.push_back(
                        {static_cast<int>(keycode), {static_cast<Keysym>(first), static_cast<Keysym>(second)}});
            }
        }
    }
    return record;
}

bool isKeycode(int keycode) { return keycode > 0 && keycode < KeyboardLayout::kKeycodes; }
bool isButton(int button) { return button > 0 && static_cast<std::size_t>(button) < kButtons; }

// What the records of live processes name: left as it is.
struct Named {
    KeyboardLayout::Keys keys;
    std::bitset<kButtons> buttons;
    KeyboardLayout::Keys spares;

    void add(const Leftover& record) {
        for (int keycode : record.keys) {
            if (isKeycode(keycode)) keys[static_cast<std::size_t>(keycode)] = true;
        }
        for (int button : record.buttons) {
            if (isButton(button)) buttons[static_cast<std::size_t>(button)] = true;
        }
        for (const HoldRecordPace::Spare& spare : record.spares) spares[static_cast<std::size_t>(spare.keycode)] = true;
    }
};

// Lets go of the keys and buttons of an ended process's record that are down
// and that no live record names.
void letGo(Display* display, const Leftover& record, const Named& live) {
    std::array<char, 32> down{};
    XQueryKeymap(display, down.data());
    for (int keycode : record.keys) {
        if (isKeycode(keycode) && !live.keys[static_cast<std::size_t>(keycode)] &&
            (down[static_cast<std::size_t>(keycode) / 8] >> (keycode % 8)) & 1)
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
        if (isButton(button) && !live.buttons[static_cast<std::size_t>(button)] &&
            (!seen || (mask & (Button1Mask << (button - 1))) != 0))
            XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    }
}

// A spare keycode of an ended process to give back: it carries what was
// lent, no live record names it, and it is one the output would lend, with
// the leftover spare keycodes counted as empty (a keycode of the layout's
// own keys never is, whatever a record says).
bool mayGiveBack(const HoldRecordPace::Spare& spare, const KeyboardLayout& layout, const KeyboardLayout::Keys& lendable,
                 const Named& live) {
    const auto keycode = static_cast<std::size_t>(spare.keycode);
    return lendable[keycode] && !live.spares[keycode] && !live.keys[keycode] &&
           layout.hasOnlyLevels(spare.keycode, spare.levels);
}

}  // namespace

X11HoldRecord::X11HoldRecord(Display* display) : display_(display) {
    // Records of one process (its output, its mouse settings; tests open
    // several outputs) keep apart.
    static std::atomic<int> records{0};
    const std::string name = kPrefix + std::to_string(getpid()) + "_" + std::to_string(records++);
    property_ = XInternAtom(display, name.c_str(), False);
    owner_ = hostName() + "\n" + std::to_string(getpid()) + " " + statOf(getpid()).startTime;
}

void X11HoldRecord::write(const HoldRecordPace::Holds& holds) {
    if (property_ == None) return;
    if (!holds.any()) {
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
    for (std::size_t key = 0; key < holds.keys.size(); ++key) {
        if (holds.keys[key]) append(" %zu", key);
    }
    append("\nbuttons");
    for (std::size_t button = 0; button < holds.buttons.size(); ++button) {
        if (holds.buttons[button]) append(" %zu", button);
    }
    append("\nspares");
    for (std::size_t i = 0; i < holds.spareCount; ++i) {
        append(" %d:%lx:%lx", holds.spares[i].keycode, static_cast<unsigned long>(holds.spares[i].levels[0]),
               static_cast<unsigned long>(holds.spares[i].levels[1]));
    }
    writeText(text.data(), std::min(length, text.size() - 1));
}

void X11HoldRecord::writePointerControl(const PointerControl& users, const PointerControl& games) {
    if (property_ == None) return;
    if (pointerChangedAt_ == 0) pointerChangedAt_ = sinceBoot();
    std::array<char, 512> text{};
    const int length = std::snprintf(text.data(), text.size(), "%s\npointer %d %d %d %llu %d %d %d", owner_.c_str(),
                                     users.accelNumerator, users.accelDenominator, users.threshold, pointerChangedAt_,
                                     games.accelNumerator, games.accelDenominator, games.threshold);
    writeText(text.data(), std::min(static_cast<std::size_t>(std::max(length, 0)), text.size() - 1));
}

void X11HoldRecord::writeText(const char* text, std::size_t length) {
    XChangeProperty(display_, DefaultRootWindow(display_), property_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    written_ = true;
}

void X11HoldRecord::erase() {
    pointerChangedAt_ = 0;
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

    // Sorted into the records of processes that ended and the others: those
    // of live processes, and those of other hosts, which cannot be judged
    // from here. Unreadable ones are left alone.
    const std::string host = hostName();
    struct Ended {
        Atom property;
        Leftover record;
    };
    std::vector<Ended> ended;
    Named live;
    std::optional<unsigned long long> livePointerChangedAt;
    for (Atom property : ours) {
        Leftover record = parse(readTextProperty(display, root, property, XA_STRING));
        if (record.host.empty() || record.pid <= 0) continue;
        if (record.host == host && !runs(record.pid, record.startTime)) {
            ended.push_back({property, std::move(record)});
            continue;
        }
        live.add(record);
        if (record.usersPointer)
            livePointerChangedAt = std::min(livePointerChangedAt.value_or(record.pointerChangedAt), record.pointerChangedAt);
    }
    if (ended.empty()) return 0;

    // The spare keycodes the output would lend with the leftover ones given
    // back.
    const KeyboardLayout layout = readKeyboardLayout(display);
    KeyboardLayout withLeftoversEmpty = layout;
    for (const Ended& each : ended) {
        for (const HoldRecordPace::Spare& spare : each.record.spares) {
            if (layout.hasOnlyLevels(spare.keycode, spare.levels)) withLeftoversEmpty.setKey(spare.keycode, {});
        }
    }
    SpareKeycodes lendable;
    lendable.follow(withLeftoversEmpty);

    // Without a live record that changed the pointer control: the record
    // that changed it first holds the user's, and the games' controls that
    // the records name tell whether the server still has one of them.
    const Leftover* usersPointer = nullptr;
    std::vector<PointerControl> games;
    bool gameUnnamed = false;
    for (const Ended& each : ended) {
        const Leftover& record = each.record;
        letGo(display, record, live);
        for (const HoldRecordPace::Spare& spare : record.spares) {
            if (mayGiveBack(spare, layout, lendable.keycodes(), live)) mapper.map(spare.keycode, {});
        }
        bool keep = false;
        if (record.usersPointer) {
            if (!livePointerChangedAt) {
                if (usersPointer == nullptr || record.pointerChangedAt < usersPointer->pointerChangedAt)
                    usersPointer = &record;
                if (record.gamesPointer)
                    games.push_back(*record.gamesPointer);
                else
                    gameUnnamed = true;
            } else {
                // Changed before the live process changed it: that process
                // has read a game's control as the user's, and puts it back
                // at its close; this record's is put back at a later start.
                // Changed after it: its game's control may be the one left
                // on the server when the live process is killed too. Without
                // the game's named, its user's (a game's) must not go back.
                keep = record.pointerChangedAt < *livePointerChangedAt || record.gamesPointer.has_value();
            }
        }
        if (!keep) XDeleteProperty(display, root, each.property);
    }
    if (usersPointer != nullptr && !gameUnnamed) {
        // A control that is no game's the user has set since: it stays.
        PointerControl now;
        XGetPointerControl(display, &now.accelNumerator, &now.accelDenominator, &now.threshold);
        if (std::none_of(games.begin(), games.end(),
                         [&now](const PointerControl& game) { return sameAcceleration(now, game); }))
            usersPointer = nullptr;
    }
    if (usersPointer != nullptr) {
        const PointerControl& control = *usersPointer->usersPointer;
        XChangePointerControl(display, True, True, control.accelNumerator, control.accelDenominator,
                              control.threshold);
    }
    // Done before another connection reads the pointer control.
    XSync(display, False);
    return static_cast<int>(ended.size());
}

}  // namespace velkaro::os
