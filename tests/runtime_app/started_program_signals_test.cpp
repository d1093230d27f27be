// The programs that the real Velkaro starts begin with the signals of a
// start, not with Velkaro's: nothing blocked (Velkaro blocks the stop
// signals in every thread), the signals ignored at Velkaro's start still
// ignored (nohup's SIGHUP), and every other signal at its default action,
// also SIGPIPE, which Velkaro ignores once it runs. For each way it starts a
// program: the editor (Tools > Launch Editor), the desktop's opener for a web
// page (Help > Forums) and the on-screen keyboard (a binding's action). A
// compiled probe stands in for each program (signal_state_probe.c) and
// records what it got.
#include <gtest/gtest.h>
#include <signal.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/support/DesktopWatch.h"
#include "tests/support/SignalProbe.h"
#include "tests/support/TempFolder.h"

#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kProbeMainTitle = "Velkaro™ 2";
const std::string kProbeSettings = std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\n";

// Velkaro in a program folder of the test's own, which holds the probe as
// its editor: a hard link to the built program (a program's folder is the
// one that its path names; a symbolic link would name the build's), beside
// links to the build's libraries, configurations and resources. And a folder
// for PATH with the probe as the desktop's opener and an on-screen keyboard.
class ProgramFolderWithProbes {
public:
    ProgramFolderWithProbes()
    {
        const fs::path built = VELKARO_BINARY_DIR "/bin";
        fs::create_directories(programFolder());
        std::error_code error;
        fs::create_hard_link(built / "Velkaro", velkaro(), error);
        if (error)
            fs::copy_file(built / "Velkaro", velkaro());
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name == "configs" || name == "configuration_resources" || name.find(".so") != std::string::npos)
                fs::create_symlink(entry.path(), programFolder() / name);
        }
        velkarotest::placeSignalProbe(editor());
        velkarotest::placeSignalProbe(opener());
        velkarotest::placeSignalProbe(keyboard());
    }

    fs::path programFolder() const { return fs::path(folder_.path()) / "program"; }
    fs::path velkaro() const { return programFolder() / "Velkaro"; }
    fs::path editor() const { return programFolder() / "VelkaroEditor"; }
    fs::path searchFolder() const { return fs::path(folder_.path()) / "path"; }
    fs::path opener() const { return searchFolder() / "xdg-open"; }
    fs::path keyboard() const { return searchFolder() / "onboard"; }

private:
    velkarotest::TempFolder folder_{"velkaro-probes"};
};

enum class Way { Editor, Opener, Keyboard };

struct ProbeStartCase {
    const char* name;
    Way way;
    // Ignored when Velkaro starts (as by nohup, or a script's trap '').
    std::vector<int> ignoredAtStart;
};

void PrintTo(const ProbeStartCase& c, std::ostream* out)
{
    *out << c.name;
}

// A game for every window whose button 1 of the right controller starts the
// on-screen keyboard.
const char* const kKeyboardConfig =
    "<?xml version=\"1.0\"?><game_list><game><full_name>Keyboard Game</full_name><exe_name>default</exe_name>"
    "<binding><conditions><button><controller>P1R</controller><which>1</which></button></conditions>"
    "<actions><show_on_screen_keyboard/></actions></binding></game></game_list>";

class StartedProgramSignalsTest : public RuntimeProgramTest, public ::testing::WithParamInterface<ProbeStartCase> {
protected:
    // Velkaro, started with exactly the case's signals ignored and nothing
    // blocked, its programs' probes in place.
    RuntimeProcess::Launch launch() const
    {
        RuntimeProcess::Launch launch;
        launch.windowsOnDisplay = true;
        launch.display = true;
        launch.arguments.clear();
        launch.program = QString::fromStdString(folder.velkaro().string());
        launch.environment.append(QStringLiteral("PATH=") + QString::fromStdString(folder.searchFolder().string()) +
                                  ":" + qEnvironmentVariable("PATH"));
        sigset_t ignored;
        sigemptyset(&ignored);
        for (int number : GetParam().ignoredAtStart)
            sigaddset(&ignored, number);
        launch.inChild = [ignored]() {
            struct sigaction action = {};
            sigemptyset(&action.sa_mask);
            for (int number = 1; number < NSIG; ++number) {
                action.sa_handler = sigismember(&ignored, number) == 1 ? SIG_IGN : SIG_DFL;
                sigaction(number, &action, nullptr);
            }
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
        };
        return launch;
    }

    ProgramFolderWithProbes folder;
};

TEST_P(StartedProgramSignalsTest, TheStartedProgramGetsTheSignalsOfAStart)
{
    const ProbeStartCase& c = GetParam();
    DesktopWatch desktop;
    ASSERT_TRUE(desktop.ok());
    home.writeSettings(kProbeSettings);
    home.writeUserConfig("default.zvk", c.way == Way::Keyboard ? std::string(kKeyboardConfig)
                                                               : gameConfig("Everyday Game", "default"));
    // For the keyboard, button 1 goes down every 200 ms: the first press
    // once the game plays starts it, with no argument.
    const std::string script =
        home.write("probe.script", c.way == Way::Keyboard ? togglingScript(100) : "controllers 0\nframe 0\n");
    RuntimeProcess runtime(home, script, launch());
    ASSERT_TRUE(runtime.started());

    fs::path probe;
    std::vector<std::string> arguments;
    if (c.way == Way::Keyboard) {
        probe = folder.keyboard();
    } else {
        ASSERT_TRUE(desktop.waitForActiveTitled(kProbeMainTitle, 20s)) << runtime.transcript().toStdString();
        if (c.way == Way::Editor) {
            // Tools > Launch Editor, the menu's first entry; the editor gets
            // one empty argument (no file).
            probe = folder.editor();
            arguments = {""};
            desktop.typeKey(XK_t, XK_Alt_L);
            ASSERT_NE(desktop.waitForPopupMenu(10s), static_cast<Window>(None)) << runtime.transcript().toStdString();
            desktop.typeKey(XK_Return);
        } else {
            // Help > Forums, the menu's third entry.
            probe = folder.opener();
            arguments = {VELKARO_FORUMS_URL};
            desktop.typeKey(XK_h, XK_Alt_L);
            ASSERT_NE(desktop.waitForPopupMenu(10s), static_cast<Window>(None)) << runtime.transcript().toStdString();
            for (KeySym key : {XK_Down, XK_Down, XK_Return})
                desktop.typeKey(key);
        }
    }
    const auto record = velkarotest::waitForProbeRecord(probe, 20s);
    ASSERT_TRUE(record.has_value()) << probe << " did not run\n" << runtime.transcript().toStdString();
    std::uint64_t ignored = 0;
    for (int number : c.ignoredAtStart)
        ignored |= velkarotest::signalBits({number});
    EXPECT_EQ(record->blocked, 0u) << record->text;
    EXPECT_EQ(record->ignored, ignored) << record->text;
    EXPECT_EQ(record->arguments, arguments) << record->text;

    runtime.sendSignal(SIGTERM);
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartedProgramSignalsTest,
    ::testing::Values(ProbeStartCase{"Editor", Way::Editor, {}},
                      ProbeStartCase{"EditorUnderNohup", Way::Editor, {SIGHUP}},
                      // A launch script that also ignores SIGPIPE and
                      // SIGTSTP (trap ''): both stay ignored for the editor.
                      ProbeStartCase{"EditorUnderNohupInAScript", Way::Editor, {SIGHUP, SIGPIPE, SIGTSTP}},
                      ProbeStartCase{"Opener", Way::Opener, {}},
                      ProbeStartCase{"OpenerUnderNohup", Way::Opener, {SIGHUP}},
                      ProbeStartCase{"Keyboard", Way::Keyboard, {}},
                      ProbeStartCase{"KeyboardUnderNohup", Way::Keyboard, {SIGHUP}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
