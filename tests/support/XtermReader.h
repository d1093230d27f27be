// A real client that reads what is typed: an xterm (in a UTF-8 locale) on
// the test's display whose shell writes what it reads to a file, given the
// keyboard focus by the test itself (no window manager needed). Either it
// reads one line (not empty) and ends, or it passes on each character at
// once (the terminal unbuffered), so a test can wait for every character
// before it types the next. A freshly started xterm may still drop a key
// while it sets itself up: the test's Return keys, typed until one arrives,
// show that it reads keys (they type empty lines, which are passed over).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>

#include "tests/support/TempFolder.h"

class XtermReader {
public:
    enum class Reads { Line, EachCharacter };

    explicit XtermReader(Reads reads);
    // Ends the xterm when it still runs.
    ~XtermReader();
    XtermReader(const XtermReader&) = delete;
    XtermReader& operator=(const XtermReader&) = delete;

    // Waits for the xterm's window, gives it the keyboard focus and names it
    // the active window (as a window manager would), waits until the focus
    // is there, then types Return until the xterm has read one. `display` is
    // the test's own connection.
    bool focus(Display* display, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // What the shell has written so far, the leading Returns left out.
    std::string text() const;
    // Waits until the shell has written exactly `expected`.
    bool waitForText(const std::string& expected, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the xterm has ended (a line was read).
    bool waitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    Window findWindow(Display* display) const;
    // The xterm has read a Return.
    bool readsKeys() const;

    velkarotest::TempFolder folder_{"velkaro-xterm"};
    Reads reads_;
    std::string output_;
    std::string title_;
    pid_t pid_ = -1;
};
