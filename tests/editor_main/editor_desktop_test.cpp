// The real editor on a desktop (a window manager on a private X server): with
// its help window open, closing the main window, by its close box or with
// File > Quit (Ctrl+Q), ends the program and its help window with it. At a
// signal that ends a process from outside (SIGTERM, SIGHUP, ...) it ends
// without a question, also while its Save writes the file, which then stays
// whole with nothing left beside it.
#include <gtest/gtest.h>

#include "gui/CloseDeadline.h"
#include "tests/runtime_app/SlowRename.h"
#include "tests/support/BackgroundJob.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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
        ASSERT_NO_FATAL_FAILURE(waitForTheDesktop());
        start(editor_, editorArguments());
    }
    // The window manager names itself before its event loop runs: a window
    // mapped in between would stay unmanaged (never listed, never active)
    // until some later event woke it.
    void waitForTheDesktop() {
        ASSERT_TRUE(desktop_.ok()) << "no X display";
        ASSERT_TRUE(desktop_.waitForWindowManager(60s)) << "the window manager does not manage windows";
    }
    // Starts the editor with the home folder of the test, in
    // `workingFolder` when one is given, as `job`'s program when one is
    // given (`editor` is then its shell).
    // `more` holds further variables (NAME=VALUE).
    void start(QProcess& editor, const QStringList& arguments, const QString& workingFolder = QString(),
               const QStringList& more = {}, const velkarotest::BackgroundJob* job = nullptr) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(home_.path());
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_RUNTIME_DIR", home);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        for (const QString& variable : more)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
        if (!workingFolder.isEmpty()) editor.setWorkingDirectory(workingFolder);
        const QString program = QStringLiteral(VELKARO_BINARY_DIR "/bin/VelkaroEditor");
        if (job != nullptr)
            editor.start(velkarotest::BackgroundJob::shell(), job->shellArguments(program, arguments));
        else
            editor.start(program, arguments);
        ASSERT_TRUE(editor.waitForStarted(10000));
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
        windows.help = desktop_.waitForWindowTitledWith(kHelpTitle, 60s);
        EXPECT_NE(windows.help, 0u) << "F1 opened no help window";
        // The help window comes to the front by itself.
        EXPECT_TRUE(desktop_.waitForActive(windows.help, 60s));
        return windows;
    }

    // Both windows go at once, and the editor ends with status 0. Its end
    // may come some seconds after its windows: on the way out a sanitizer
    // build checks the whole heap for leaks, which takes 5 to 9 seconds on
    // two loaded cores.
    void expectEndsWithItsWindows(const EditorWindows& windows) {
        EXPECT_TRUE(desktop_.waitForUnlisted(windows.main, 60s)) << "the main window stayed";
        EXPECT_TRUE(desktop_.waitForUnlisted(windows.help, 60s)) << "a help window stayed";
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
        const Window window = desktop_.waitForWindowTitled(title, 60s);
        ASSERT_NE(window, 0u) << title << " did not open";
        ASSERT_TRUE(desktop_.waitForActive(window, 60s)) << title;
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

// Tells of what happens to the files of a folder (inotify), as it comes.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_CLOSE_NOWRITE | IN_MOVED_TO);
    }
    ~FolderWatch() {
        if (fd_ >= 0) close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Waits for one of `events` to a file whose name begins with `prefix`;
    // its name, empty when none came in time.
    std::string waitFor(uint32_t events, const std::string& prefix, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (fd_ >= 0) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t length = read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len > 0 ? event->name : "";
                if ((event->mask & events) != 0 && name.rfind(prefix, 0) == 0) return name;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd readable{fd_, POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left.count()));
        }
        return {};
    }

private:
    int fd_;
};

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The editor at the signals that end a process from outside (a logout,
// kill, Ctrl+C): it ends with status 0 and asks nothing, whatever is open.
class EditorAtASignal : public EditorOnADesktop {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(waitForTheDesktop());
        std::filesystem::create_directory(folder_);
    }

    // Starts the editor with `file` (in folder_, which `watch` watches)
    // and waits until it has read the file and its window has the keyboard.
    Window startWith(QProcess& editor, FolderWatch& watch, const std::string& file, QStringList arguments = {},
                     const QStringList& environment = {}, const velkarotest::BackgroundJob* job = nullptr) {
        arguments << QString::fromStdString(folder_ + "/" + file);
        start(editor, arguments, QString::fromStdString(home_.path()), environment, job);
        if (watch.waitFor(IN_CLOSE_NOWRITE, file, 60s).empty()) {
            ADD_FAILURE() << "the editor never read " << file;
            return 0;
        }
        const Window main = desktop_.waitForWindowTitled(kEditorTitle, 60s);
        if (main == 0) {
            ADD_FAILURE() << "the editor's window never came";
            return 0;
        }
        if (!desktop_.waitForActive(main, 60s)) {
            ADD_FAILURE() << "the editor's window never came to the front; " << desktop_.describeFocus()
                          << "; its window: " << desktop_.describe(main);
            return 0;
        }
        return main;
    }

    // A change not saved: Edit > Duplicate Game, by the mouse (the menus
    // have no keys); Edit stands second in the menu bar. The menu holds the
    // keyboard until the editor has closed it: a key typed before then
    // would go to the menu, and be lost.
    void duplicateTheGame(Window main) {
        desktop_.clickWindowAtPixel(main, 56, 9, Button1);
        const Window menu = desktop_.waitForPopupMenu(10s);
        ASSERT_NE(menu, 0u) << "the Edit menu did not open";
        desktop_.clickWindowAt(menu, 0.5, 0.5, Button1);
        ASSERT_TRUE(desktop_.waitForHidden(menu, 60s)) << "the Edit menu stayed open";
        ASSERT_TRUE(desktop_.waitForActive(main, 60s)) << desktop_.describeFocus();
    }

    // The editor ends by itself, asking nothing (a question would wait for
    // an answer that never comes), with status 0. Its end may come some
    // seconds later in a sanitizer build (the leak check).
    static void expectEndsByItself(QProcess& editor) {
        ASSERT_TRUE(editor.waitForFinished(60000)) << "the editor did not end";
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
    }

    // The folder of the files the editor opens, in the home folder.
    const std::string folder_ = home_.path() + "/games";
};

// A game file of about 9.6 MB, whose save keeps its temporary file beside it
// for tens of milliseconds. It is written compactly, unlike the editor's
// save, so that the file read back tells which of the two it is.
std::string largeGameFile() {
    std::string text = "<game_list><game><full_name>Alpha</full_name><exe_name>alpha.exe</exe_name></game>";
    std::string description;
    while (description.size() < 1200000) description += "a long description that takes its time to save. ";
    for (int game = 2; game <= 9; ++game) {
        const std::string number = std::to_string(game);
        text += "<game><full_name>Game " + number + "</full_name><exe_name>game" + number +
                ".exe</exe_name><description>" + description + "</description></game>";
    }
    return text + "</game_list>";
}

// The signal comes while Save (Ctrl+S) writes the file: the save completes
// or is abandoned, the file is the old one whole or the new one whole, and
// nothing is left beside it; also when a second signal follows.
TEST_F(EditorAtASignal, ASaveUnderWayLeavesTheFileWholeAndNothingBesideIt) {
    const std::string path = folder_ + "/game.zvk";
    const std::string original = largeGameFile();
    const std::string temporaryPrefix = ".game.zvk.";

    // The first round lets the save complete before the signal: what it
    // makes of the file is the new one.
    std::string saved;
    int whileTheTemporaryFileWasThere = 0;
    int oldFile = 0;
    for (const int delayMs : {-1, 0, 0, 2, 5, 10}) {
        SCOPED_TRACE(delayMs < 0 ? "the signal after the save"
                                 : "the signal " + std::to_string(delayMs) + " ms after the temporary file came");
        writeFile(path, original);
        FolderWatch watch(folder_);
        QProcess editor;
        const Window main = startWith(editor, watch, "game.zvk");
        ASSERT_NE(main, 0u);
        desktop_.typeKey(XK_s, XK_Control_L);
        if (delayMs < 0) {
            ASSERT_FALSE(watch.waitFor(IN_MOVED_TO, "game.zvk", 60s).empty()) << "the save never completed";
            saved = velkarotest::readFile(path);
            ASSERT_NE(saved, original);
            ASSERT_NE(saved.find("<full_name>Game 9</full_name>"), std::string::npos);
            editor.terminate();
        } else {
            const std::string temporary = watch.waitFor(IN_CREATE, temporaryPrefix, 60s);
            ASSERT_FALSE(temporary.empty()) << "the save made no temporary file";
            const auto editorId = static_cast<pid_t>(editor.processId());
            ASSERT_GT(editorId, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            editor.terminate();
            if (std::filesystem::exists(folder_ + "/" + temporary)) ++whileTheTemporaryFileWasThere;
            // A second signal (Ctrl+C after kill, say) changes nothing.
            if (delayMs == 2) {
                std::this_thread::sleep_for(2ms);
                ::kill(editorId, SIGINT);
            }
        }
        expectEndsByItself(editor);
        // The next start's window is not taken for this one.
        ASSERT_TRUE(desktop_.waitForUnlisted(main, 60s));
        EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"game.zvk"});
        const std::string now = velkarotest::readFile(path);
        EXPECT_TRUE(now == original || now == saved) << "the file is neither the old one nor the new one ("
                                                     << now.size() << " bytes)";
        if (delayMs >= 0 && now == original) ++oldFile;
    }
    std::printf("the signal came while the temporary file was there in %d of 5 rounds; the old file stayed in %d\n",
                whileTheTemporaryFileWasThere, oldFile);
}

// On a slow disk (a busy one, a network home folder) the save's rename
// takes longer than the close deadline (held until a second past its
// limit): the signal still waits for the save, which is the editor's own
// work and no display that does not answer. The editor ends with status 0,
// the file is the new one, nothing beside it.
TEST_F(EditorAtASignal, ASaveOnASlowDiskCompletesBeforeTheEditorEnds) {
    const std::string path = folder_ + "/game.zvk";
    const std::string original = largeGameFile();
    writeFile(path, original);
    const std::string slowDisk = home_.path() + "/slow-disk";
    FolderWatch watch(folder_);
    QProcess editor;
    const Window main = startWith(editor, watch, "game.zvk", {}, slowRenameEnvironment(slowDisk, 120000));
    ASSERT_NE(main, 0u);
    std::ofstream(slowDisk) << "slow\n";
    desktop_.typeKey(XK_s, XK_Control_L);
    ASSERT_FALSE(watch.waitFor(IN_CREATE, ".game.zvk.", 60s).empty()) << "the save made no temporary file";
    // At once: the signal comes while the save writes its temporary file or
    // waits in the rename, which is held until the deadline's limit has
    // passed; a deadline that counted the save would have ended the editor
    // by then, with status 1.
    editor.terminate();
    EXPECT_FALSE(editor.waitForFinished(static_cast<int>((CloseDeadline::kLimit + 1s).count())))
        << "the editor did not wait for its save";
    std::filesystem::remove(slowDisk);
    expectEndsByItself(editor);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"game.zvk"});
    const std::string now = velkarotest::readFile(path);
    EXPECT_NE(now, original) << "the save did not complete";
    EXPECT_NE(now.find("<full_name>Game 9</full_name>"), std::string::npos) << now.size() << " bytes";
}

// A save past the file size limit (ulimit -f) fails as on a full disk: the
// editor says so and goes on, the file stays whole and nothing is left
// beside it. The limit's signal (SIGXFSZ) does not end the editor.
TEST_F(EditorAtASignal, ASavePastTheFileSizeLimitFailsAndTheEditorGoesOn) {
    const std::string path = folder_ + "/game.zvk";
    const std::string original = largeGameFile();
    writeFile(path, original);
    FolderWatch watch(folder_);
    QProcess editor;
    const Window main = startWith(editor, watch, "game.zvk");
    ASSERT_NE(main, 0u);
    rlimit limit{};
    ASSERT_EQ(prlimit(static_cast<pid_t>(editor.processId()), RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = 1 << 20;
    ASSERT_EQ(prlimit(static_cast<pid_t>(editor.processId()), RLIMIT_FSIZE, &limit, nullptr), 0);

    desktop_.typeKey(XK_s, XK_Control_L);
    ASSERT_TRUE(desktop_.waitForActiveTitled("Error", 60s))
        << "the failed save was not reported; the editor " << (editor.waitForFinished(0) ? "ended" : "runs")
        << " and its folder holds " << filesIn(folder_).size() << " files";
    EXPECT_EQ(velkarotest::readFile(path), original);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"game.zvk"});
    desktop_.typeKey(XK_Return);
    EXPECT_TRUE(desktop_.waitForActive(main, 60s));
    editor.terminate();
    expectEndsByItself(editor);
}

// Whatever is open when the signal comes (nothing but changes not saved,
// the save question of Quit, the Save As dialog), the editor ends without
// a question and saves nothing; with -dev it writes its trace log, as Quit
// does.
TEST_F(EditorAtASignal, TheEditorEndsWithoutAQuestionAndSavesNothing) {
    const std::string path = folder_ + "/alpha.zvk";
    const std::string original =
        "<game_list><game><full_name>Alpha</full_name><exe_name>alpha.exe</exe_name></game></game_list>";
    const std::string traceLog = home_.path() + "/log.txt";
    enum class Open { Nothing, QuitQuestion, SaveAs };
    const struct {
        int signalNumber;
        Open open;
    } rounds[] = {{SIGTERM, Open::Nothing},     {SIGHUP, Open::QuitQuestion}, {SIGINT, Open::SaveAs},
                  {SIGQUIT, Open::QuitQuestion}, {SIGUSR1, Open::Nothing},     {SIGRTMIN + 2, Open::SaveAs}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(strsignal(round.signalNumber));
        writeFile(path, original);
        std::filesystem::remove(traceLog);
        FolderWatch watch(folder_);
        QProcess editor;
        const Window main = startWith(editor, watch, "alpha.zvk", {QStringLiteral("-dev")});
        ASSERT_NE(main, 0u);
        ASSERT_NO_FATAL_FAILURE(duplicateTheGame(main));
        if (round.open == Open::QuitQuestion) {
            desktop_.typeKey(XK_q, XK_Control_L);
            ASSERT_TRUE(desktop_.waitForActiveTitled("Warning", 60s))
                << "Quit asked nothing; " << desktop_.describeFocus() << "; the editor "
                << (editor.state() == QProcess::NotRunning ? "ended" : "runs");
        } else if (round.open == Open::SaveAs) {
            desktop_.typeKey(XK_s, {XK_Control_L, XK_Shift_L});
            ASSERT_TRUE(desktop_.waitForActiveTitled("Save As", 60s)) << "Save As did not open";
        }
        ASSERT_GT(editor.processId(), 0);
        ::kill(static_cast<pid_t>(editor.processId()), round.signalNumber);
        expectEndsByItself(editor);
        ASSERT_TRUE(desktop_.waitForUnlisted(main, 60s)) << "the main window stayed";
        EXPECT_EQ(velkarotest::readFile(path), original);
        EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"alpha.zvk"});
        EXPECT_TRUE(std::filesystem::exists(traceLog)) << "no trace log";
    }
}

// A signal that was ignored when the editor started stays ignored: `nohup
// VelkaroEditor &` outlives the terminal's hang-up, and a script's
// background job (which the shell starts with SIGINT and SIGQUIT ignored)
// outlives Ctrl+C and Ctrl+\ in the terminal the script was run from. The
// editor runs on with its change not saved, which the user can still save;
// a signal that was not ignored still ends it.
TEST_F(EditorAtASignal, ASignalIgnoredAtStartLeavesTheEditorAndItsChanges) {
    const std::string path = folder_ + "/alpha.zvk";
    const std::string game = "<full_name>Alpha</full_name>";
    const std::string original = "<game_list><game>" + game + "<exe_name>alpha.exe</exe_name></game></game_list>";
    const struct {
        bool underNohup;
        // What the terminal sends the job's process group.
        int signalNumber;
    } rounds[] = {{true, SIGHUP}, {false, SIGINT}, {false, SIGQUIT}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(std::string(round.underNohup ? "nohup, " : "a script's job, ") + strsignal(round.signalNumber));
        writeFile(path, original);
        FolderWatch watch(folder_);
        velkarotest::BackgroundJob job(round.underNohup, home_.path() + "/job.id");
        QProcess shell;
        const Window main = startWith(shell, watch, "alpha.zvk", {}, {}, &job);
        ASSERT_NE(main, 0u);
        const pid_t editor = job.programId(10s);
        ASSERT_GT(editor, 0);
        ASSERT_NO_FATAL_FAILURE(duplicateTheGame(main));

        ::kill(-static_cast<pid_t>(shell.processId()), round.signalNumber);
        desktop_.typeKey(XK_s, XK_Control_L);
        ASSERT_FALSE(watch.waitFor(IN_MOVED_TO, "alpha.zvk", 60s).empty()) << "the change was not saved";
        const std::string saved = velkarotest::readFile(path);
        size_t games = 0;
        for (size_t at = saved.find(game); at != std::string::npos; at = saved.find(game, at + 1)) ++games;
        EXPECT_EQ(games, 2u) << saved;
        EXPECT_TRUE(job.programRuns());

        ::kill(editor, SIGTERM);
        EXPECT_EQ(job.waitForProgramExit(60s), 0);
        ASSERT_TRUE(desktop_.waitForUnlisted(main, 60s)) << "the main window stayed";
    }
}

}  // namespace editor_desktop_test
