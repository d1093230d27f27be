/*
 * Sets and reads the X server's keyboard for tests: runs setxkbmap as a child process, reads the
 * core keyboard mapping, remaps single keycodes, and reports the keys and buttons down.
 * showWithKeyboardFocus maps a window, has Xlib load the keyboard mapping and moves the focus
 * there, then checks again and again until the server reports it. Each function that takes a
 * Display works on the caller's connection and leaves it open.
 */
#include "tests/support/ServerKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/Eventually.h"

extern char** environ;

bool setKeyboardLayout(const std::string& layout)
{
    // posix_spawnp needs mutable char pointers, so the strings live in arguments until the spawn;
    // setxkbmap is looked up on PATH.
    std::vector<std::string> arguments = {"setxkbmap", "-layout", layout};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    // True only if the spawn worked, the wait reaped this child and it exited with status 0; a
    // signal or a non-zero exit gives false.
    return posix_spawnp(&pid, "setxkbmap", nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<KeySym> keyboardMapping(Display* display)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    if (keysyms == nullptr)
        return {};
    // Flat: the keysyms of keycode k start at (k - first) * perKeycode, perKeycode of them.
    std::vector<KeySym> mapping(keysyms, keysyms + (last - first + 1) * perKeycode);
    XFree(keysyms);
    return mapping;
}

std::map<int, KeySym> firstKeysyms(Display* display)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    std::map<int, KeySym> firsts;
    for (int keycode = first; keysyms != nullptr && keycode <= last; ++keycode)
        firsts[keycode] = keysyms[(keycode - first) * perKeycode];
    if (keysyms != nullptr)
        XFree(keysyms);
    return firsts;
}

void mapKeycode(Display* display, int keycode, KeySym keysym)
{
    XChangeKeyboardMapping(display, keycode, 1, &keysym, 1);
    XSync(display, False);
}

void leaveSpareKeycodesFree(Display* display, int free)
{
    const std::map<int, KeySym> keysyms = firstKeysyms(display);
    for (auto key = keysyms.rbegin(); key != keysyms.rend(); ++key) {
        // free is counted down only at an unmapped keycode, going from the highest down: with free
        // 2, the two highest unmapped keycodes stay free and every lower unmapped one is mapped to
        // F20.
        if (key->second == NoSymbol && free-- <= 0)
            mapKeycode(display, key->first, XK_F20);
    }
}

std::vector<std::string> keysDown(Display* display)
{
    char keys[32];
    XQueryKeymap(display, keys);
    std::vector<std::string> down;
    for (int keycode = 0; keycode < 256; ++keycode) {
        // XQueryKeymap gives one bit per keycode: keycode k is bit k % 8 of byte k / 8.
        if (keys[keycode / 8] & (1 << (keycode % 8))) {
            const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
            down.push_back(keysym != NoSymbol ? keysymName(keysym) : std::to_string(keycode));
        }
    }
    return down;
}

std::string keysymName(KeySym keysym)
{
    const char* name = XKeysymToString(keysym);
    if (name == nullptr)
        return std::to_string(keysym);
    const std::string copy = name;
    // A Unicode keysym without a name of its own is named "U" and its code
    // in a string made for the call, which the caller is to free.
    constexpr KeySym kUnicodeKeysyms = 0x01000000;
    if ((keysym & 0xff000000) == kUnicodeKeysyms && copy.size() > 1 && copy[0] == 'U' &&
        copy.find_first_not_of("0123456789ABCDEF", 1) == std::string::npos)
        XFree(const_cast<char*>(name));
    return copy;
}

std::vector<int> buttonsDown(Display* display)
{
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    // x and y take both the root and the window position; only the mask is read. Button1Mask to
    // Button5Mask are consecutive bits, so shifting by button - 1 tests each button.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &x, &y, &mask);
    std::vector<int> down;
    for (int button = 1; button <= 5; ++button) {
        if ((mask & (Button1Mask << (button - 1))) != 0)
            down.push_back(button);
    }
    return down;
}

std::string utf8(const std::u32string& text)
{
    std::string bytes;
    for (const char32_t character : text) {
        if (character < 0x80) {
            bytes += static_cast<char>(character);
        } else if (character < 0x800) {
            bytes += static_cast<char>(0xC0 | (character >> 6));
            bytes += static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            bytes += static_cast<char>(0xE0 | (character >> 12));
            bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (character >> 18));
            bytes += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return bytes;
}

bool showWithKeyboardFocus(Display* display, Window window)
{
    XMapWindow(display, window);
    for (XEvent event;;) {
        // Waits for MapNotify because the server takes focus only on a viewable window; other
        // StructureNotify events are dropped.
        XWindowEvent(display, window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    XkbKeycodeToKeysym(display, 8, 0, 0);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    unsigned long active = window;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<unsigned char*>(&active), 1);
    XSync(display, False);
    return velkarotest::eventually([&] {
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        return focus == window;
    });
}
