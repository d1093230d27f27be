// Every simulated key, button, wheel and cursor event leaves the system here.
// The static calls go to the backend installed at start-up: X11 (XTest), a log
// backend that prints each event, or a recording fake for tests.
//
// A backend may hold events back until flush(), so that a tick's events leave
// together: the host calls flush() once after each tick of the engine (update
// and updateCurrentGame), and after any other engine call that may send
// output (pausing, a game switch, exit). Events always leave in the order in
// which they were sent.
#pragma once

#include <cstdint>

namespace tavrinUtils {

// Who holds a key or a mouse button down through a backend: the engine's
// action that pressed it (its address), or kNoHolder for a caller that names
// none. A backend that keeps count lets a key go up only when its last
// holder lets go, and takes a release from one that holds nothing as no
// change (platform/os/KeyHolders.h). A release by kEveryHolder (a
// release-only action's) lets go of the key whoever holds it.
using Holder = std::uintptr_t;
constexpr Holder kNoHolder = 0;
constexpr Holder kEveryHolder = ~Holder{0};

class IMouseAndKeyboardBackend {
public:
    virtual ~IMouseAndKeyboardBackend() = default;
    // Buttons: 1 left, 2 right, 3 middle, 4 and 5 extra, 0 none.
    virtual void sendMouseClick(int press, int release) = 0;
    virtual void sendMouseWheelMove(int notches) = 0;
    // Scan code of the key (set 1; 0xE0-prefixed keys as 0xE0xx).
    virtual void sendKeyState(int scanCode, int press, int release) = 0;
    virtual void sendVirtualKeyState(int virtualKey, int press, int release) = 0;
    // The same three for one holder of the key or button. Backends that do
    // not keep count ignore the holder.
    virtual void sendMouseClickFor(Holder, int press, int release) { sendMouseClick(press, release); }
    virtual void sendKeyStateFor(Holder, int scanCode, int press, int release) {
        sendKeyState(scanCode, press, release);
    }
    virtual void sendVirtualKeyStateFor(Holder, int virtualKey, int press, int release) {
        sendVirtualKeyState(virtualKey, press, release);
    }
    // One character of a typed text, a Unicode code point, to arrive as
    // written under the keyboard layout in use. A press that needs a
    // modifier (Shift, AltGr) presses it only when no key held through this
    // backend gives it already, and lets go of what it pressed at once.
    // Returns false when a press could not go out now but may later (the
    // backend is let go for a stop of the process, or what it needs for the
    // character is not ready yet): the caller readies it again and tries
    // again.
    virtual bool sendCharacter(char32_t character, int press, int release) = 0;
    // The character will be typed soon: the backend readies what it needs to
    // type it (a keycode mapped to it, which clients read some time after the
    // change). Returns the milliseconds from now until a press of it reaches
    // every client right, or until it can be typed at all (the backend is let
    // go for a stop of the process); 0 for at once.
    virtual int prepareCharacter(char32_t) { return 0; }
    // How long a key pressed for a typed text may stay down, in
    // milliseconds, before the display would repeat it (an X server repeats
    // a key held past its repeat delay, an injected one too), with room for
    // a late caller; 0: it must be released as it is pressed. kNoPressLimit
    // when nothing repeats.
    static constexpr int kNoPressLimit = -1;
    virtual int longestTypedPress() { return kNoPressLimit; }
    // Whether the key (scan code, as sendKeyState takes it) is held down
    // through this backend: pressed and not released since.
    virtual bool holdsKey(int scanCode) = 0;
    // Fractions 0..1 of the primary screen, y measured from the bottom.
    virtual void sendAbsoluteMouseMove(float x, float y) = 0;
    virtual void sendRelativeMouseMove(float dx, float dy) = 0;
    // Cursor position in pixels from the top-left corner; null pointers are
    // skipped.
    virtual void getMousePos(int* x, int* y) = 0;
    virtual void getPrimaryScreenResolution(int* width, int* height) = 0;
    // Sends every event held back so far. Backends that send each event at
    // once have nothing to do.
    virtual void flush() {}
    // Whether events still reach the display: false once the backend's
    // connection to it is lost. May wait for the display (asked when the
    // program ends, never on the tick).
    virtual bool reachesDisplay() { return true; }
    // The program is closing: every key and mouse button this backend holds
    // down goes up, in events that need no answer, sent at once; from then
    // on nothing more is sent (the engine's own releases at its exit have
    // nothing left to do), but for the spare keycodes given back, each once
    // a client that reads late has read what the display took before the
    // let-go (40 ms after the display took the let-go, as between two
    // characters of a text), which the call waits for; one whose use the
    // display has not taken within the close's few seconds (held by another
    // client) stays mapped, for the next start to give back. Never waits for an answer of the
    // display; safe on any thread, also while another waits in a call of
    // this backend. Later calls do nothing. Backends that hold nothing on a
    // display do nothing.
    virtual void letGoForClose() {}
    // The program is about to stop (a stop signal: Ctrl+Z in a terminal, a
    // background job's terminal access): as at the close, every key and
    // mouse button this backend holds down goes up and every spare keycode
    // is given back, the spare keycodes at finishLetGoForStop; what its callers hold is kept, and until
    // holdAgainAfterStop their calls change only that and send nothing.
    // Never waits for an answer of the display; any thread.
    virtual void letGoForStop() {}
    // The end of a stop's let-go, after letGoForStop and before the process
    // stops: the spare keycodes stay mapped until a client that reads late
    // has read what the display took before the let-go (as at the close),
    // then go back, also those that a close under way has still to give
    // back; one whose use the display has not taken within a second (held
    // by another client) stays mapped until the program runs again. Waits
    // for that, holding nothing the senders wait on (call it without any
    // lock a caller of this backend takes); never for an answer of the
    // display. Nothing once the backend holds again.
    virtual void finishLetGoForStop() {}
    // The program runs again after a stop: what the callers still hold goes
    // down again, and events flow as before.
    virtual void holdAgainAfterStop() {}
};

class mouseAndKeyboard {
public:
    // The backend is not owned; null restores the do-nothing backend (which
    // reports the cursor at 0,0 on a 1920x1080 screen).
    static void setBackend(IMouseAndKeyboardBackend* backend);
    // Never null.
    static IMouseAndKeyboardBackend* getBackend();

    static void sendMouseClick(int press, int release);
    static void sendMouseWheelMove(int notches);
    static void sendKeyState(int scanCode, int press, int release);
    static void sendVirtualKeyState(int virtualKey, int press, int release);
    static void sendMouseClickFor(Holder holder, int press, int release);
    static void sendKeyStateFor(Holder holder, int scanCode, int press, int release);
    static void sendVirtualKeyStateFor(Holder holder, int virtualKey, int press, int release);
    static bool sendCharacter(char32_t character, int press, int release);
    static int prepareCharacter(char32_t character);
    static int longestTypedPress();
    static bool holdsKey(int scanCode);
    static void sendAbsoluteMouseMove(float x, float y);
    static void sendRelativeMouseMove(float dx, float dy);
    static void getMousePos(int* x, int* y);
    static void getPrimaryScreenResolution(int* width, int* height);
    static void flush();
    static void letGoForClose();
    static void letGoForStop();
    static void finishLetGoForStop();
    static void holdAgainAfterStop();
};

}  // namespace tavrinUtils
