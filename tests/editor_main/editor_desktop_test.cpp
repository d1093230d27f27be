// The real editor on a desktop (a window manager on a private X server): with
// its help window open, closing the main window, by its close box or with
// File > Quit (Ctrl+Q), ends the program and its help window with it.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <string>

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
        editor_.start(QStringLiteral(VELKARO_BINARY_DIR "/bin/VelkaroEditor"), {});
        ASSERT_TRUE(editor_.waitForStarted(10000));
    }
    void TearDown() override {
        if (editor_.state() != QProcess::NotRunning) {
            editor_.kill();
            editor_.waitForFinished(10000);
        }
    }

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

}  // namespace editor_desktop_test
