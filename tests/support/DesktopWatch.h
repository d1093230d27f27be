// The test's own view of an X display with a window manager, and its hands
// there: it waits for what the window manager announces (a client window
// with a title, a dialog, the active window, a window iconified) by the
// server's events, makes windows of its own, asks the window manager what a
// user asks of it (bring a window to the front, iconify or close it), and
// types keys and clicks through XTest. Keys go to the window with the
// keyboard focus: a test types them once waitForActive has seen the focus
// settle on the window it means.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <initializer_list>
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

    // Waits until the window manager lists a window titled `title`; None
    // when none comes in time.
    Window waitForWindowTitled(const std::string& title, std::chrono::milliseconds timeout);
    // The same for a title that holds `part` (a window that names the page
    // it shows in its title).
    Window waitForWindowTitledWith(const std::string& part, std::chrono::milliseconds timeout);
    // Waits until the window manager lists a window that is transient for
    // another one (a dialog); None when none comes in time.
    Window waitForDialog(std::chrono::milliseconds timeout);
    // Waits until `window` has the keyboard and has kept it a quarter of a
    // second: the root window's _NET_ACTIVE_WINDOW names it and the keyboard
    // focus is in it. The window manager names the active window before it
    // moves the focus there, the property may still name a window that is
    // gone (whose id a new window then gets), and while windows map the
    // window manager may move the focus once more: keys typed or clicks
    // made before then go to another window. Every key typed and click made
    // by a test waits for this first; after a popup menu, for the menu to be
    // hidden too (waitForHidden), since the focus stays in the window
    // while the menu holds the keyboard.
    bool waitForActive(Window window, std::chrono::milliseconds timeout);
    // The same for a window titled `title`.
    bool waitForActiveTitled(const std::string& title, std::chrono::milliseconds timeout);
    // Asks the window manager to make `window` the active one, as a user
    // choosing it in a task bar does, again while another window that asked
    // earlier still gets there first, and waits as waitForActive does.
    bool bringToFront(Window window, std::chrono::milliseconds timeout);
    // Waits until a window manager has named itself on the root window and
    // manages new windows: a probe window of the watch's is listed, and gone
    // again.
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
    // Waits until the window manager no longer lists `window` (it was
    // closed).
    bool waitForUnlisted(Window window, std::chrono::milliseconds timeout);
    // What the window manager and the X server hold of `window` (listed or
    // not, WM_STATE, map state, _NET_WM_STATE), for a failure's message.
    std::string describe(Window window);
    // Which window holds the keyboard focus and which one the window manager
    // names active (their titles), for a failure's message.
    std::string describeFocus();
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
    // Waits until `window` is no longer shown (unmapped, or gone). An open
    // popup menu holds the keyboard, whatever window has the focus: keys
    // typed go to the menu until the server has unmapped it, which ends its
    // grab. A test waits for this after it clicks a menu's entry, and
    // before it types.
    bool waitForHidden(Window window, std::chrono::milliseconds timeout);

    // A mapped top-level window titled `title`, without _NET_WM_PID, once
    // the window manager manages it.
    Window createWindow(const std::string& title);
    // Asks the window manager to iconify `window`, as its minimise button
    // or a task bar does.
    void requestIconify(Window window);
    // Asks the window manager to close `window`, as its close button does.
    void requestClose(Window window);
    void setProcessId(Window window, unsigned long pid);

    // Presses and releases a key, by keysym, with the modifier key `held`
    // (such as XK_Alt_L) held down when given.
    void typeKey(KeySym key, KeySym held = NoSymbol);
    // The same with every modifier key in `held` held down (Ctrl+Shift+S).
    void typeKey(KeySym key, std::initializer_list<KeySym> held);
    // Moves the pointer to the middle of `window` and clicks `button` there.
    void clickWindow(Window window, unsigned int button);
    // The same at a point given as parts of the window's width and height
    // (0.5, 0.5: the middle).
    void clickWindowAt(Window window, double across, double down, unsigned int button);
    // The same at the point (x, y) of the window (a menu bar's title).
    void clickWindowAtPixel(Window window, int x, int y, unsigned int button);
    // Moves the pointer to (x, y) on the screen.
    void movePointerTo(int x, int y);
    // Presses (`down`) or releases a pointer button.
    void pressButton(unsigned int button, bool down);
    // The key (by keysym) is down on this display now, whoever pressed it.
    bool isKeyDown(KeySym key);
    // Waits until the key goes down after the watch saw it up (a press that
    // begins now, not one held from before).
    bool waitForFreshPress(KeySym key, std::chrono::milliseconds timeout);
    // The pointer's acceleration as the server holds it now.
    struct Acceleration {
        int numerator = 0;
        int denominator = 0;
        int threshold = 0;
        friend bool operator==(const Acceleration&, const Acceleration&) = default;
    };
    Acceleration pointerAcceleration();
    // Sets it, as `xset m NUMERATOR/DENOMINATOR THRESHOLD` does.
    void setPointerAcceleration(const Acceleration& acceleration);

private:
    template <typename Condition>
    bool waitFor(Condition condition, std::chrono::milliseconds timeout);
    // Waits until `condition` has held a quarter of a second without a
    // break; it is asked for again and again, since not every change it
    // reads comes as an event to the watch.
    template <typename Condition>
    bool waitForSettled(Condition condition, std::chrono::milliseconds timeout);
    void readEvents();
    Window listedWindow(bool (DesktopWatch::*test)(Window, const std::string&), const std::string& title);
    bool hasTitle(Window window, const std::string& title);
    bool hasTitleWith(Window window, const std::string& part);
    std::string title(Window window);
    bool isTransient(Window window, const std::string&);
    bool isClient(Window window);
    bool isIconic(Window window);
    bool isNormal(Window window);
    // The watch is told of the window's property changes.
    void follow(Window window);
    Window findTrayIconOf(Window below, unsigned long pid, bool insideOtherProgram);
    bool isPopupMenu(Window window);
    // The window the root window's _NET_ACTIVE_WINDOW names, when the
    // keyboard focus is in it; else None.
    Window focusedActiveWindow();
    bool isAncestorOf(Window ancestor, Window window);
    void sendToRoot(Window window, Atom message, long first, long second);

    Display* display_ = nullptr;
    Atom clientList_ = None;
    Atom activeWindow_ = None;
    Atom netWmName_ = None;
    Atom utf8_ = None;
    Atom netWmPid_ = None;
    Atom supportingWmCheck_ = None;
    Atom wmState_ = None;
    Atom clientListStacking_ = None;
    Atom closeWindow_ = None;
    // Top-level windows made since the watch began, each followed for its
    // property changes (WM_STATE comes as one) and its focus changes.
    std::vector<Window> created_;
};
