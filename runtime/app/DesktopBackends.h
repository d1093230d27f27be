// The desktop services below the engine, chosen at start-up: with a display,
// XTest output, the X11 window system, key state and mouse settings; without
// one, the engine's events are printed and the null backends answer. The
// on-screen keyboard launcher is installed either way. Installed on creation
// and removed on destruction (after the engine has gone).
#pragma once

#include <memory>

class IOHandlerBase;

namespace tavrinUtils {
class IMouseAndKeyboardBackend;
}
namespace velkaro::os {
class IKeyState;
class IMouseSettings;
class IOnScreenKeyboardLauncher;
class IWindowSystem;
}  // namespace velkaro::os

class DesktopBackends {
public:
    DesktopBackends();
    ~DesktopBackends();
    DesktopBackends(const DesktopBackends&) = delete;
    DesktopBackends& operator=(const DesktopBackends&) = delete;

    // An X display could be opened for output.
    bool hasDisplay() const { return output_ != nullptr; }
    // The engine's output handler for these services.
    std::unique_ptr<IOHandlerBase> makeOutputHandler() const;

    // The close's first step, through whichever services are installed:
    // every key and mouse button the output holds goes up and the system's
    // mouse settings go back to the user's, in requests that need no answer,
    // sent at once; from then on neither touches the display, and the
    // engine's exit has nothing left to release. The output's spare keycodes
    // go back once the display has taken the let-go and a client that reads
    // late has read what came before it, which this waits for (up to the
    // close's deadline); it never waits for an answer of the display. Any
    // thread; later calls do nothing.
    static void letGoForClose();
    // A stop of the process (StopSignals.h), likewise: every key and mouse
    // button the output holds goes up and the mouse settings go back to the
    // user's, sent at once, and its spare keycodes are given back once a
    // client that reads late has read what the display took before the
    // let-go (this waits for that, for the display's take up to a second,
    // and holds up no holdAgainAfterStop meanwhile; one the display has not
    // taken by then goes back once the process runs again); what
    // the engine holds and sets meanwhile is only recorded. Any thread.
    static void letGoForStop();
    // The process runs again after a stop: the next holdAgainAfterStop holds
    // again, unless another stop comes first. Any thread.
    static void continuedAfterStop();
    // Once after each continue: what the engine holds goes down again and the
    // game's mouse settings come back; output flows as before. Nothing when
    // a stop has come since the continue (so a hold-again asked for just
    // before a stop never holds during it), and nothing once the close has
    // let go. Any thread.
    static void holdAgainAfterStop();

private:
    std::unique_ptr<tavrinUtils::IMouseAndKeyboardBackend> output_;
    std::unique_ptr<velkaro::os::IWindowSystem> windows_;
    std::unique_ptr<velkaro::os::IKeyState> keys_;
    std::unique_ptr<velkaro::os::IMouseSettings> mouseSettings_;
    std::unique_ptr<velkaro::os::IOnScreenKeyboardLauncher> keyboardLauncher_;
};
