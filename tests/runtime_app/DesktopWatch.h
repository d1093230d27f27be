// The test's own view of an X display with a window manager: it waits for
// what the window manager announces (a client window with a title, a dialog,
// the active window, a window iconified) by the server's events, makes
// windows of its own, and types keys through XTest (to the window with the
// keyboard focus).
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

class DesktopWatch {
public:
    // A null name means $DISPLAY.
    explicit DesktopWatch(const char* displayName = nullptr);
    ~DesktopWatch();
    DesktopWatch(const DesktopWatch&) = delete;
    DesktopWatch& operator=(const DesktopWatch&) = delete;

    bool ok() const { return display_ != nullptr; }

    // Waits until the window manager lists a window titled `title` (true)
    // or the time is up (false).
    bool waitForWindowTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Waits until the window manager lists a window that is transient for
    // another one (a dialog).
    bool waitForDialog(std::chrono::milliseconds timeout);
    // Waits until the window manager has activated `window`: the root
    // window's _NET_ACTIVE_WINDOW names it and it has the keyboard focus.
    // (The property alone may still name a window that is gone, whose id a
    // new window then gets before the window manager has activated it.)
    bool waitForActive(Window window, std::chrono::milliseconds timeout);
    // Waits until the active window, in the same sense, is one titled
    // `title`.
    bool waitForActiveTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Waits until the keyboard focus is on a window titled `title` and has
    // stayed there a quarter of a second. The window manager names the
    // active window before it moves the focus there, and may move it again
    // while windows map: keys typed meanwhile go to another window.
    bool waitForFocusTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Waits until a window manager has named itself on the root window.
    bool waitForWindowManager(std::chrono::milliseconds timeout);
    // Waits for a top-level window titled `title`, made after this watch,
    // that the window manager holds iconified (WM_STATE Iconic); None when
    // none comes in time.
    Window waitForIconicTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Waits until the window manager lists `window` among its clients (a
    // task bar shows it).
    bool waitForClient(Window window, std::chrono::milliseconds timeout);
    // Waits until the window manager shows `window` (WM_STATE Normal).
    bool waitForNormal(Window window, std::chrono::milliseconds timeout);
    // Waits until the window manager holds `window` iconified.
    bool waitForIconic(Window window, std::chrono::milliseconds timeout);
    // Waits until `window` is shown (WM_STATE Normal, viewable) and the
    // window manager stacks it above `below`.
    bool waitForShownAbove(Window window, Window below, std::chrono::milliseconds timeout);
    // Waits for a window the window manager lists that is transient for
    // another one (a dialog); None when none comes in time.
    Window waitForDialogWindow(std::chrono::milliseconds timeout);
    // The window `dialog` is transient for; None when none.
    Window ownerOf(Window dialog);
    // Waits until the window manager no longer lists `window`.
    bool waitForGone(Window window, std::chrono::milliseconds timeout);
    // Waits until the window manager lists no window titled `title`.
    bool waitForNoWindowTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Waits until a system tray has taken the screen's tray selection.
    bool waitForTray(std::chrono::milliseconds timeout);
    // Waits for a tray icon of process `pid` embedded in a tray (a window of
    // that process inside a window of another program); None when none comes
    // in time.
    Window waitForTrayIconOf(unsigned long pid, std::chrono::milliseconds timeout);
    // Waits for a popup menu, made after this watch, to be shown (a mapped
    // override-redirect top-level window that is no tooltip); None when none
    // comes in time.
    Window waitForPopupMenu(std::chrono::milliseconds timeout);

    // A mapped top-level window titled `title`, without _NET_WM_PID, once
    // the window manager manages it.
    Window createWindow(const std::string& title);
    // Asks the window manager to make `window` the active one.
    void requestActive(Window window);
    // Asks the window manager to iconify `window`, as its minimise button
    // or a task bar does.
    void requestIconify(Window window);
    // Asks the window manager to close `window`, as its close button does.
    void requestClose(Window window);
    void setProcessId(Window window, unsigned long pid);

    // Presses and releases a key (with Alt held when `alt`), by keysym.
    void typeKey(KeySym key, bool alt = false);
    // Moves the pointer to the middle of `window` and clicks `button` there.
    void clickWindow(Window window, unsigned int button);
    // The same at a point given as parts of the window's width and height
    // (0.5, 0.5: the middle).
    void clickWindowAt(Window window, double across, double down, unsigned int button);

private:
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds timeout);
    bool listsWindow(bool (DesktopWatch::*test)(Window, const std::string&), const std::string& title);
    bool hasTitle(Window window, const std::string& title);
    bool isTransient(Window window, const std::string&);
    bool isClient(Window window);
    bool isIconic(Window window);
    bool isNormal(Window window);
    // The watch is told of the window's property changes.
    void follow(Window window);
    // Sends the window manager a request about `window` with its first two
    // values.
    void askWindowManager(Window window, Atom request, long first, long second);
    Window findTrayIconOf(Window below, unsigned long pid, bool insideOtherProgram);
    bool isPopupMenu(Window window);
    Window activeWindow();
    // The window the property names, when it also has the keyboard focus;
    // else None.
    Window focusedActiveWindow();

    Display* display_ = nullptr;
    Atom clientList_ = None;
    Atom activeWindow_ = None;
    Atom netWmName_ = None;
    Atom utf8_ = None;
    Atom netWmPid_ = None;
    Atom supportingWmCheck_ = None;
    Atom wmState_ = None;
    Atom clientListStacking_ = None;
    // Top-level windows made since the watch began, each followed for its
    // property changes (WM_STATE comes as one) and its focus changes.
    std::vector<Window> created_;
};
