// A program started detached begins with the signals of a start, whatever
// its starter did with its own since: nothing blocked, what was ignored at
// the starter's start still ignored, everything else at its default action
// (the probe of signal_state_probe.c reports what it got). It gets its
// arguments as given, a start that cannot be made says so, and no ended
// child is left listed.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/DetachedStart.h"
#include "platform/os/SignalsAtStart.h"
#include "temp_folder.h"
#include "tests/support/Eventually.h"
#include "tests/support/SignalProbe.h"

namespace velkaro::os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// This test program's signal dispositions and mask, and the record of its
// start, as they were before the test.
class SavedSignalState {
public:
    SavedSignalState() {
        for (int number = 1; number < NSIG; ++number) {
            sigaction(number, nullptr, &actions_[number]);
        }
        pthread_sigmask(SIG_SETMASK, nullptr, &mask_);
    }
    ~SavedSignalState() {
        for (int number = 1; number < NSIG; ++number) {
            sigaction(number, &actions_[number], nullptr);
        }
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        recordSignalsIgnoredAtStart();
    }

private:
    std::array<struct sigaction, NSIG> actions_{};
    sigset_t mask_{};
};

void setAction(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void noteSignal(int) {}

// A start of this process with exactly `ignored` ignored (nohup, a script's
// trap ''), recorded as the program's main() records it.
void startAsIfIgnoring(const std::vector<int>& ignored) {
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction current {};
        if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            setAction(number, SIG_DFL);
        }
    }
    for (int number : ignored) {
        setAction(number, SIG_IGN);
    }
    recordSignalsIgnoredAtStart();
}

// What the programs do with their signals once started: a write to a
// reader that has gone fails instead of ending them (SIGPIPE ignored), the
// ending signals are caught where they are at their default action
// (SignalCatching.h), the stop signals blocked until a stop has let go
// (StopSignals.h).
void changeSignalsAsTheProgramsDo() {
    setAction(SIGPIPE, SIG_IGN);
    for (int number : {SIGTERM, SIGINT, SIGUSR1}) {
        struct sigaction current {};
        if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            setAction(number, &noteSignal);
        }
    }
    sigset_t stops;
    sigemptyset(&stops);
    for (int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        sigaddset(&stops, number);
    }
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

struct StartCase {
    const char* name;
    std::vector<int> ignoredAtStart;
};

class DetachedStartTest : public ::testing::Test {
protected:
    TempFolder temp_;
};

TEST_F(DetachedStartTest, TheProgramBeginsWithTheSignalsOfAStart) {
    const StartCase cases[] = {
        {"a plain start", {}},
        {"nohup", {SIGHUP}},
        {"nohup in a script that ignores SIGPIPE and SIGTSTP", {SIGHUP, SIGPIPE, SIGTSTP}},
        {"a shell's background job", {SIGINT, SIGQUIT}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path probe = temp_.path() / c.name / "probe";
        velkarotest::placeSignalProbe(probe);
        {
            SavedSignalState saved;
            startAsIfIgnoring(c.ignoredAtStart);
            changeSignalsAsTheProgramsDo();
            ASSERT_TRUE(startDetachedProgram(probe.string(), {"probe", "two words", ""}));
        }
        const auto record = velkarotest::waitForProbeRecord(probe, 10s);
        ASSERT_TRUE(record.has_value()) << "the probe did not run";
        std::uint64_t ignored = 0;
        for (int number : c.ignoredAtStart) {
            ignored |= velkarotest::signalBits({number});
        }
        EXPECT_EQ(record->blocked, 0u) << record->text;
        EXPECT_EQ(record->ignored, ignored) << record->text;
        EXPECT_EQ(record->caught, 0u) << record->text;
        EXPECT_EQ(record->arguments, (std::vector<std::string>{"two words", ""})) << record->text;
    }
}

// The children of this process, with their state letter ('Z': ended and
// not collected).
std::map<std::string, std::string> childrenOfThisProcess() {
    std::map<std::string, std::string> children;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')');
        if (end == std::string::npos) {
            continue;
        }
        std::istringstream fields(text.substr(end + 2));
        std::string state;
        std::string parentId;
        fields >> state >> parentId;
        if (parentId == parent) {
            children[name] = state;
        }
    }
    return children;
}

// The children that ended and were not collected, of those not among
// `earlier` (other tests' children are theirs to collect).
std::vector<std::string> uncollectedChildrenSince(const std::map<std::string, std::string>& earlier) {
    std::vector<std::string> found;
    for (const auto& [pid, state] : childrenOfThisProcess()) {
        if (state == "Z" && earlier.count(pid) == 0) {
            found.push_back(pid);
        }
    }
    return found;
}

TEST_F(DetachedStartTest, AStartThatCannotBeMadeSaysSoAndNoEndedChildStaysListed) {
    const auto earlier = childrenOfThisProcess();
    const fs::path notExecutable = temp_.path() / "not-executable";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    chmod(notExecutable.c_str(), 0644);
    for (const fs::path& path : {temp_.path() / "missing", notExecutable, temp_.path(), fs::path()}) {
        EXPECT_FALSE(startDetachedProgram(path.string(), {})) << path;
    }

    const fs::path probes[] = {temp_.path() / "1" / "probe", temp_.path() / "2" / "probe",
                               temp_.path() / "3" / "probe"};
    for (const fs::path& probe : probes) {
        velkarotest::placeSignalProbe(probe);
        ASSERT_TRUE(startDetachedProgram(probe.string(), {}));
    }
    for (const fs::path& probe : probes) {
        ASSERT_TRUE(velkarotest::waitForProbeRecord(probe, 10s).has_value()) << probe;
    }
    EXPECT_TRUE(velkarotest::eventually([&] { return uncollectedChildrenSince(earlier).empty(); }, 10s))
        << uncollectedChildrenSince(earlier).size() << " ended children are still listed";
}

}  // namespace
}  // namespace velkaro::os
