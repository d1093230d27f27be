// The real editor on a desktop (a window manager on a private X server): with
// its help window open, closing the main window, by its close box or with
// File > Quit (Ctrl+Q), ends the program and its help window with it; its
// file dialogs leave nothing in the configuration folder.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace editor_desktop_test {

using namespace std::chrono_literals;

// The test's own connection to the desktop: the windows the window manager
// lists by their titles, the window in front, and what a user does there
// (bring a window to the front, click its close box, press keys).
class Desktop {
public:
    Desktop() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        // A window the list named may be gone when its title is read (a
        // message box answered): that window is passed over, the test goes on.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        clientList_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
        activeWindow_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        closeWindow_ = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
        name_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    }
    ~Desktop() {
        if (display_) XCloseDisplay(display_);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ok() const { return display_ != nullptr; }

    // A window the window manager lists whose title holds `part`; 0 when
    // none does within the time.
    Window waitForWindowTitled(const std::string& part, std::chrono::milliseconds timeout) {
        Window found = 0;
        waitFor([&] { return (found = windowTitled(part)) != 0; }, timeout);
        return found;
    }
    // The titles of the windows the window manager lists, for a failure's
    // message.
    std::string titles() {
        std::string text;
        for (Window window : windows(DefaultRootWindow(display_), clientList_)) text += "\"" + title(window) + "\" ";
        return text;
    }
    bool waitUntilActive(Window window, std::chrono::milliseconds timeout) {
        return waitFor([&] { return activeWindow() == window; }, timeout);
    }

    // The user brings the window to the front, again while another window
    // that asked to come to the front earlier still gets there first.
    bool bringToFront(Window window, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            sendToRoot(window, activeWindow_, 2, CurrentTime);
            if (waitUntilActive(window, 500ms)) return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    // The user clicks the window's close box.
    void clickCloseBox(Window window) { sendToRoot(window, closeWindow_, CurrentTime, 2); }
    // The user presses the key, with the modifier keys held.
    void typeKey(KeySym key, const std::vector<KeySym>& held = {}) {
        for (KeySym modifier : held) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), True, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        for (KeySym modifier : held) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, modifier), False, CurrentTime);
        XSync(display_, False);
    }

private:
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(20ms);
        }
    }

    std::vector<Window> windows(Window owner, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<Window> result;
        if (XGetWindowProperty(display_, owner, property, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data && format == 32) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            result.assign(ids, ids + count);
        }
        if (data) XFree(data);
        return result;
    }

    std::string title(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(display_, window, name_, 0, 4096, False, utf8_, &type, &format, &count, &after, &data) ==
                Success &&
            data && format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        if (data) XFree(data);
        return text;
    }

    Window windowTitled(const std::string& part) {
        for (Window window : windows(DefaultRootWindow(display_), clientList_)) {
            if (title(window).find(part) != std::string::npos) return window;
        }
        return 0;
    }
    Window activeWindow() {
        const std::vector<Window> active = windows(DefaultRootWindow(display_), activeWindow_);
        return active.empty() ? 0 : active.front();
    }

    void sendToRoot(Window window, Atom message, long first, long second) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = message;
        event.xclient.format = 32;
        event.xclient.data.l[0] = first;
        event.xclient.data.l[1] = second;
        XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XSync(display_, False);
    }

    Display* display_ = nullptr;
    Atom clientList_ = 0;
    Atom activeWindow_ = 0;
    Atom closeWindow_ = 0;
    Atom name_ = 0;
    Atom utf8_ = 0;
};

const std::string kEditorTitle = "Velkaro\u2122 Editor ALPHA";
const std::string kHelpTitle = "Velkaro Help";

class EditorOnADesktop : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // QProcess needs an application object; one serves every test.
        static int argc = 1;
        static char name[] = "editor_desktop_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(desktop_.ok()) << "no X display";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(home_.path());
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_RUNTIME_DIR", home);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        editor_.setProcessEnvironment(environment);
        editor_.setProcessChannelMode(QProcess::ForwardedChannels);
        editor_.start(QStringLiteral(VELKARO_BINARY_DIR "/bin/VelkaroEditor"), editorArguments());
        ASSERT_TRUE(editor_.waitForStarted(10000));
    }
    void TearDown() override {
        if (editor_.state() != QProcess::NotRunning) {
            editor_.kill();
            editor_.waitForFinished(10000);
        }
    }

    virtual QStringList editorArguments() { return {}; }

    // The editor's main window, with the help window opened from it by F1
    // in front of it.
    Window openHelpFromTheMainWindow() {
        const Window main = desktop_.waitForWindowTitled(kEditorTitle, 20s);
        EXPECT_NE(main, 0u) << "the editor's window never came";
        if (main == 0) return 0;
        EXPECT_TRUE(desktop_.bringToFront(main, 10s));
        desktop_.typeKey(XK_F1);
        const Window help = desktop_.waitForWindowTitled(kHelpTitle, 10s);
        EXPECT_NE(help, 0u) << "F1 opened no help window";
        // The help window comes to the front by itself.
        EXPECT_TRUE(desktop_.waitUntilActive(help, 10s));
        return main;
    }

    // The exit status once the editor ended, nothing when it still runs.
    std::optional<int> exitStatus() {
        if (!editor_.waitForFinished(10000)) return std::nullopt;
        return editor_.exitStatus() == QProcess::NormalExit ? editor_.exitCode() : -1;
    }

    Desktop desktop_;
    velkarotest::TempFolder home_{"velkaro-editor-home"};
    QProcess editor_;
};

TEST_F(EditorOnADesktop, TheCloseBoxEndsTheEditorWithItsHelpWindowOpen) {
    const Window main = openHelpFromTheMainWindow();
    ASSERT_NE(main, 0u);
    desktop_.clickCloseBox(main);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(desktop_.waitForWindowTitled(kHelpTitle, 0ms), 0u) << "a help window stayed";
}

TEST_F(EditorOnADesktop, QuitEndsTheEditorWithItsHelpWindowOpen) {
    const Window main = openHelpFromTheMainWindow();
    ASSERT_NE(main, 0u);
    // Back in the main window, the user quits.
    ASSERT_TRUE(desktop_.bringToFront(main, 10s));
    desktop_.typeKey(XK_q, {XK_Control_L});
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(desktop_.waitForWindowTitled(kHelpTitle, 0ms), 0u) << "a help window stayed";
}

// The editor started with a game file.
class EditorWithAFile : public EditorOnADesktop {
protected:
    QStringList editorArguments() override {
        return {QString::fromStdString(home_.write(
            "alpha.zvk", "<game_list><game><full_name>Alpha</full_name><exe_name>alpha.exe</exe_name></game>"
                         "</game_list>"))};
    }

    // The user types a command into the main window.
    void command(Window main, KeySym key, const std::vector<KeySym>& held) {
        ASSERT_TRUE(desktop_.bringToFront(main, 10s));
        desktop_.typeKey(key, held);
    }
    // The user answers the window titled so once it is in front.
    void answer(const std::string& title, KeySym key) {
        const Window window = desktop_.waitForWindowTitled(title, 10s);
        ASSERT_NE(window, 0u) << title << " did not open; windows: " << desktop_.titles();
        ASSERT_TRUE(desktop_.waitUntilActive(window, 10s)) << title;
        desktop_.typeKey(key);
    }
};

// Qt's file dialogs would write their history into QtProject.conf in the
// configuration folder when they close.
TEST_F(EditorWithAFile, OpenAndSaveAsLeaveNothingInTheConfigurationFolder) {
    const Window main = desktop_.waitForWindowTitled(kEditorTitle, 20s);
    ASSERT_NE(main, 0u) << "the editor's window never came";
    // Save As offers the game's name in the user's configuration folder.
    const std::filesystem::path saved =
        std::filesystem::path(home_.path()) / "Documents/Tavrin Entertainment/Velkaro 2/configs/Alpha.zvk";
    command(main, XK_s, {XK_Control_L, XK_Shift_L});
    answer("Save As", XK_Return);
    for (int i = 0; i < 500 && !std::filesystem::exists(saved); ++i) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Open and Quit ask first whether to save the games open.
    command(main, XK_o, {XK_Control_L});
    answer("Warning", XK_n);
    answer("Open", XK_Escape);
    command(main, XK_q, {XK_Control_L});
    answer("Warning", XK_n);
    EXPECT_EQ(exitStatus(), 0);

    const std::filesystem::path config = std::filesystem::path(home_.path()) / ".config";
    std::vector<std::string> written;
    if (std::filesystem::exists(config)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(config))
            written.push_back(entry.path().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{});
}

}  // namespace editor_desktop_test
