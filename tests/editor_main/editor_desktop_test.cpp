// The real editor on a desktop (a window manager on a private X server): with
// its help window open, closing the main window, by its close box or with
// File > Quit (Ctrl+Q), ends the program and its help window with it.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros (None, ...) clash with Qt's names: included last.
#include "tests/support/DesktopWatch.h"

#include <X11/keysym.h>

namespace editor_desktop_test {

using namespace std::chrono_literals;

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

    struct EditorWindows {
        Window main = 0;
        Window help = 0;
    };

    // The editor's main window, with the help window opened from it by F1
    // in front of it.
    EditorWindows openHelpFromTheMainWindow() {
        EditorWindows windows;
        windows.main = desktop_.waitForWindowTitled(kEditorTitle, 20s);
        EXPECT_NE(windows.main, 0u) << "the editor's window never came";
        if (windows.main == 0) return windows;
        EXPECT_TRUE(desktop_.bringToFront(windows.main, 10s));
        desktop_.typeKey(XK_F1);
        windows.help = desktop_.waitForWindowTitledWith(kHelpTitle, 10s);
        EXPECT_NE(windows.help, 0u) << "F1 opened no help window";
        // The help window comes to the front by itself.
        EXPECT_TRUE(desktop_.waitForActive(windows.help, 10s));
        return windows;
    }

    // Both windows go at once, and the editor ends with status 0. Its end
    // may come some seconds after its windows: on the way out a sanitizer
    // build checks the whole heap for leaks, which takes 5 to 9 seconds on
    // two loaded cores.
    void expectEndsWithItsWindows(const EditorWindows& windows) {
        EXPECT_TRUE(desktop_.waitForUnlisted(windows.main, 10s)) << "the main window stayed";
        EXPECT_TRUE(desktop_.waitForUnlisted(windows.help, 10s)) << "a help window stayed";
        ASSERT_TRUE(editor_.waitForFinished(60000)) << "the editor did not end";
        EXPECT_EQ(editor_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor_.exitCode(), 0);
    }

    DesktopWatch desktop_;
    velkarotest::TempFolder home_{"velkaro-editor-home"};
    QProcess editor_;
};

TEST_F(EditorOnADesktop, TheCloseBoxEndsTheEditorWithItsHelpWindowOpen) {
    const EditorWindows windows = openHelpFromTheMainWindow();
    ASSERT_NE(windows.help, 0u);
    desktop_.requestClose(windows.main);
    expectEndsWithItsWindows(windows);
}

TEST_F(EditorOnADesktop, QuitEndsTheEditorWithItsHelpWindowOpen) {
    const EditorWindows windows = openHelpFromTheMainWindow();
    ASSERT_NE(windows.help, 0u);
    // Back in the main window, the user quits.
    ASSERT_TRUE(desktop_.bringToFront(windows.main, 10s));
    desktop_.typeKey(XK_q, XK_Control_L);
    expectEndsWithItsWindows(windows);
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
    void command(Window main, KeySym key, std::initializer_list<KeySym> held) {
        ASSERT_TRUE(desktop_.bringToFront(main, 10s));
        desktop_.typeKey(key, held);
    }
    // The user answers the window titled so once it is in front.
    void answer(const std::string& title, KeySym key) {
        const Window window = desktop_.waitForWindowTitled(title, 10s);
        ASSERT_NE(window, 0u) << title << " did not open";
        ASSERT_TRUE(desktop_.waitForActive(window, 10s)) << title;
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
    ASSERT_TRUE(editor_.waitForFinished(60000)) << "the editor did not end";
    EXPECT_EQ(editor_.exitCode(), 0);

    const std::filesystem::path config = std::filesystem::path(home_.path()) / ".config";
    std::vector<std::string> written;
    if (std::filesystem::exists(config)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(config))
            written.push_back(entry.path().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{});
}

}  // namespace editor_desktop_test
