// A real client that reads what is typed, on the test's display: an xterm
// (in a UTF-8 locale) whose shell writes what it reads to a file, a Qt text
// field (qt_text_field, beside the test program) that writes its text to a
// file on each change, or a <textarea> in Chromium (Debian's chromium) whose
// page writes its text into the window's title on each change; given the
// keyboard focus by the test itself (no window manager needed). The xterm
// either reads one line (not empty) and ends, or passes on each character
// at once (the terminal unbuffered); the Qt field and Chromium pass on each
// change. So a test can wait for every character before it types the next.
// A freshly started client may still drop a key while it sets itself up:
// the test's Return keys, typed until one arrives, show that it reads keys
// (they type empty lines, which are passed over).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>

#include "tests/support/TempFolder.h"

class TextReader {
public:
    enum class Reads { Line, EachCharacter };
    enum class Client { Xterm, QtField, Chromium };

    // A Qt field and Chromium read each character.
    explicit TextReader(Reads reads, Client client = Client::Xterm);
    // Ends the client when it still runs.
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Waits for the client's window, gives it the keyboard focus and names it
    // the active window (as a window manager would), waits until the focus
    // is there, then types Return until the client has read one. `display`
    // is the test's own connection; it must outlive the reader. `timeout`
    // bounds each wait: a client's first start on a busy machine (its fonts
    // looked up, its caches made) can take tens of seconds.
    bool focus(Display* display, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // The client's window, once focus() has found it.
    Window window() const { return window_; }
    // What the client has written so far, the leading Returns left out.
    std::string text() const;
    // Waits until the client has written exactly `expected`.
    bool waitForText(const std::string& expected, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the client's text has stayed the same for a second: the
    // last repeats of a key that a held-up server repeated may take a while
    // to reach a client that it kept waiting.
    void waitUntilSettled();
    // Waits until the xterm has ended (a line was read).
    bool waitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    Window findWindow(Display* display) const;
    // The client has read a Return.
    bool readsKeys() const;
    // What the client wrote, the leading Returns included.
    std::string written() const;

    velkarotest::TempFolder folder_{"velkaro-reader"};
    Reads reads_;
    Client client_;
    std::string output_;
    std::string title_;
    pid_t pid_ = -1;
    // The connection that reads Chromium's title.
    Display* display_ = nullptr;
    Window window_ = None;
};
