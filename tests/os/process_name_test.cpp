#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/os/ProcessExecutableName.h"
#include "temp_folder.h"

namespace velkaro::os {
namespace {

TEST(ExecutableNameFromArgument, TakesThePartAfterTheLastSlashOfEitherKind) {
    struct Case {
        const char* argument;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Games\\game.exe", "game.exe"},
        {"Z:\\home\\me\\Steam\\My Game\\Game-Win64.exe", "Game-Win64.exe"},
        {"/usr/games/supertux2", "supertux2"},
        {"./run.sh", "run.sh"},
        {"plain", "plain"},
        {"C:/mixed\\path/to\\last.exe", "last.exe"},
        {"\\\\server\\share\\net.exe", "net.exe"},
        {"folder/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(executableNameFromArgument(c.argument), c.name) << c.argument;
    }
}

// A /proc-like tree: PID/cmdline holds the arguments, PID/exe links to the
// program.
class FakeProcTree {
public:
    void addProcess(int pid, const std::string& cmdline, const char* exeTarget) {
        auto folder = root_.path() / std::to_string(pid);
        std::filesystem::create_directories(folder);
        if (!cmdline.empty() || exeTarget == nullptr) {
            std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
        }
        if (exeTarget) {
            std::filesystem::create_symlink(exeTarget, folder / "exe");
        }
    }
    std::string root() const { return root_.path().string(); }

private:
    TempFolder root_;
};

TEST(ReadProcessExecutableName, PrefersTheFirstArgumentThenTheExecutableLink) {
    using namespace std::string_literals;
    FakeProcTree proc;
    proc.addProcess(100, "C:\\Games\\game.exe\0-windowed\0"s, "/opt/wine/bin/wine64-preloader");
    proc.addProcess(101, "/usr/bin/native\0--flag\0"s, "/usr/bin/other");
    proc.addProcess(102, "", "/opt/game/bin/engine");                 // empty argv[0]
    proc.addProcess(103, "\0second\0"s, "/opt/game/bin/engine2");     // argv[0] is ""
    proc.addProcess(104, "", "/opt/game/bin/replaced (deleted)");
    proc.addProcess(105, "folder/\0"s, "/usr/bin/fallback");           // no file name
    proc.addProcess(106, "", nullptr);                                 // kernel thread
    proc.addProcess(107, "no-terminator", nullptr);

    struct Case {
        std::uint32_t pid;
        bool found;
        const char* name;
    };
    const Case cases[] = {
        {100, true, "game.exe"},  {101, true, "native"},   {102, true, "engine"},
        {103, true, "engine2"},   {104, true, "replaced"}, {105, true, "fallback"},
        {106, false, ""},         {107, true, "no-terminator"},
        {999, false, ""},         // no such process
        {0, false, ""},
    };
    for (const Case& c : cases) {
        std::string name = "unchanged";
        EXPECT_EQ(readProcessExecutableName(c.pid, name, proc.root()), c.found) << c.pid;
        EXPECT_EQ(name, c.found ? c.name : "unchanged") << c.pid;
    }
}

TEST(ReadProcessExecutableName, ReadsThisProcessFromTheRealProc) {
    std::string name;
    ASSERT_TRUE(readProcessExecutableName(static_cast<std::uint32_t>(getpid()), name));
    EXPECT_EQ(name, std::filesystem::path(
                        std::filesystem::read_symlink("/proc/self/exe")).filename().string());
}

}  // namespace
}  // namespace velkaro::os
