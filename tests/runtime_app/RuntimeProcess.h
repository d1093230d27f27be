// The real Velkaro program for tests: a private home (settings, documents
// folder with the user's configurations, runtime folder for the single-
// instance socket), a device script as the controllers, an update site on a
// closed local port, and its standard output read line by line; and the
// fixture and texts the tests of the real program share.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"

class RuntimeHome {
public:
    RuntimeHome();

    const std::string& path() const { return root_.path(); }
    std::string runtimeFolder() const { return root_.path() + "/run"; }
    std::string settingsFile() const { return root_.path() + "/config/Tavrin Entertainment/Velkaro.conf"; }
    std::string socketPath() const { return runtimeFolder() + "/velkaro-runtime"; }
    // A configuration in the user's configs/ folder.
    void writeUserConfig(const std::string& fileName, const std::string& text) const;
    // Settings written before the program starts.
    void writeSettings(const std::string& text) const;
    std::string readSettings() const;
    std::string write(const std::string& fileName, const std::string& text) const { return root_.write(fileName, text); }

private:
    velkarotest::TempFolder root_{"velkaro-process"};
};

class RuntimeProcess {
public:
    // The version file's address the program is given (VELKARO_UPDATE_URL):
    // no test's update check leaves this machine.
    static constexpr const char* kClosedUpdateUrl = "https://127.0.0.1:1/velkaro2/TZVK_VERSION.txt";

    // How the program is started beyond the defaults.
    struct Launch {
        // Keep $DISPLAY (XTest output); else none (printed events).
        bool display = false;
        // Windows on the display (Qt's xcb platform) instead of offscreen.
        bool windowsOnDisplay = false;
        // The folder it is started in; empty: the test's.
        QString workingFolder;
        // Variables set (an empty value removes the variable), after the
        // defaults.
        QStringList environment;  // NAME=VALUE
        QStringList arguments{QStringLiteral("-silent")};
        // The program started with `arguments`; empty: Velkaro itself (a
        // script that ends by running it, say).
        QString program;
        // Descriptors of the test's that the program gets as its standard
        // output and error (a pipe nobody reads, a terminal); -1: pipes that
        // the test reads.
        int standardOutput = -1;
        int standardError = -1;
        // Runs in the child before the program starts (a process group of
        // its own, a signal ignored): calls that are safe after fork only.
        std::function<void()> inChild;
    };

    // `display`: keep $DISPLAY (XTest output); else none (printed events).
    RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, bool display,
                   const QStringList& arguments = {QStringLiteral("-silent")});
    RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, const Launch& launch);
    // On a desktop: real windows and XTest output on the X display named
    // (empty: $DISPLAY), started without "-silent".
    struct Desktop {
        QString display;
        // Windows offscreen: only the program's own X connections (output,
        // foreground window) are on the display.
        bool offscreenWindows = false;
    };
    RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, const Desktop& desktop);
    ~RuntimeProcess();

    bool started() const { return started_; }
    // The process's id while it runs, and after it ended.
    qint64 processId() const { return processId_; }
    // Reads standard output until a line equal to `line` has come (true), the
    // program ended or the time is up (false).
    bool waitForLine(const QString& line, int timeoutMs = 30000) { return waitForLines(line, 1, timeoutMs); }
    // The same for the `count`th such line.
    bool waitForLines(const QString& line, int count, int timeoutMs = 30000);
    // How many lines equal to `line` have been read so far.
    int lineCount(const QString& line);
    void sendSignal(int signalNumber);
    // The exit status, or -1 when it did not end normally in time. The
    // default leaves room for the sanitizer build's leak check at exit,
    // which takes seconds on a loaded machine.
    int waitForExit(int timeoutMs = 30000);
    // Everything the program has written so far, standard error after
    // standard output (what is waiting in the pipes is read first, so a
    // failure message shows the log up to the failure).
    QString transcript();
    // Standard error as read so far.
    const QString& standardError() const { return errors_; }

private:
    void readAvailable();

    std::unique_ptr<QProcess> process_;
    bool started_ = false;
    qint64 processId_ = 0;
    QStringList lines_;
    QString partial_;
    QString errors_;
    // The signal that ended it, once waitForExit has seen it end so.
    int endedBySignal_ = 0;
};

// Waits until a copy of the program listens on the home's single-instance
// socket (it runs, and its handlers of the ending signals are in place).
bool waitForTheSocket(const RuntimeHome& home, int timeoutMs = 30000);

// Settings that skip the start-up dialog and the dynamic-filter question and
// log at the verbose level.
inline constexpr const char* kQuietSettings =
    "[Preferences]\nskip_warning_dialog=true\ndynamic_filter=true\ndebug_mode=2\n";

// A configuration with one game for the program named `exeName`; with a
// `key`, button 1 of the right controller presses it.
std::string gameConfig(const std::string& name, const std::string& exeName, const std::string& key = {});

// Button 1 of the right controller goes down and up every `periodMs` for a
// minute: a game that presses a key with it holds and lets go of it again
// and again.
std::string togglingScript(int periodMs);

// The name this test program has as a process (what a game's program name is
// matched with); empty when it cannot be read.
std::string ownExecutableName();

// A test of the real program: the Qt application its QProcess needs, made
// once for the test program, and a private home for each test.
class RuntimeProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    RuntimeHome home;
};
