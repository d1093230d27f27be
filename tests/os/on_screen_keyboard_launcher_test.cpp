#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/os/SpawnOnScreenKeyboardLauncher.h"
#include "temp_folder.h"

namespace velkaro::os {
namespace {

namespace fs = std::filesystem;

class OnScreenKeyboardLauncherTest : public ::testing::Test {
protected:
    // A program that writes the descriptors it holds to `marker`.
    fs::path addProgram(const fs::path& folder, const std::string& name, const fs::path& marker,
                        bool executable = true) {
        fs::create_directories(folder);
        fs::path program = folder / name;
        std::ofstream(program) << "#!/bin/sh\nls /proc/$$/fd > '" << marker.string() << ".part'\n"
                               << "mv '" << marker.string() << ".part' '" << marker.string()
                               << "'\n";
        chmod(program.c_str(), executable ? 0755 : 0644);
        return program;
    }

    static bool waitForFile(const fs::path& file) {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(file)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempFolder temp_;
};

TEST_F(OnScreenKeyboardLauncherTest, FindsTheFirstListedProgramInAbsoluteFolders) {
    const fs::path a = temp_.path() / "a";
    const fs::path b = temp_.path() / "b";
    const fs::path marker = temp_.path() / "marker";
    addProgram(a, "second-choice", marker);
    addProgram(b, "first-choice", marker);
    addProgram(a, "not-executable", marker, false);
    fs::create_directories(a / "a-folder");
    const std::string relativeB = fs::relative(b).string();

    struct Case {
        std::vector<std::string> programs;
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {{"first-choice", "second-choice"}, a.string() + ":" + b.string(), (b / "first-choice")},
        {{"missing", "second-choice"}, b.string() + ":" + a.string(), (a / "second-choice")},
        {{"not-executable", "a-folder"}, a.string(), ""},
        {{"first-choice"}, relativeB + "::.", ""},  // relative and empty entries are not searched
        {{"../b/first-choice", "/bin/sh"}, a.string(), ""},  // names with a folder are refused
        {{"first-choice"}, "", ""},
        {{}, a.string(), ""},
    };
    for (const Case& c : cases) {
        SpawnOnScreenKeyboardLauncher launcher(c.programs, c.path);
        EXPECT_EQ(launcher.findProgram(), c.found) << c.path;
        if (c.found.empty()) {
            EXPECT_FALSE(launcher.launch()) << c.path;
        }
    }
    EXPECT_FALSE(fs::exists(marker)) << "nothing was started";
}

TEST_F(OnScreenKeyboardLauncherTest, StartsTheProgramWithoutOurDescriptors) {
    const fs::path marker = temp_.path() / "started";
    addProgram(temp_.path() / "bin", "fake-osk", marker);

    // A descriptor without close-on-exec that the child must not get.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int leaked = 77;
    ASSERT_EQ(dup2(pipeFds[0], leaked), leaked);

    SpawnOnScreenKeyboardLauncher launcher({"absent-osk", "fake-osk"},
                                           (temp_.path() / "bin").string());
    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(launcher.launch());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1))
        << "launch does not wait for the program";
    ASSERT_TRUE(waitForFile(marker));

    std::ifstream listing(marker);
    std::string fd;
    std::vector<std::string> fds;
    while (listing >> fd) {
        fds.push_back(fd);
    }
    EXPECT_EQ(std::count(fds.begin(), fds.end(), std::to_string(leaked)), 0);
    EXPECT_EQ(std::count(fds.begin(), fds.end(), "0"), 1);

    close(leaked);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

}  // namespace
}  // namespace velkaro::os
