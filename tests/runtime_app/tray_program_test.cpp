// Finding and ending the maker's tray program through /proc: a process of the
// user whose first argument names the program (also as a Windows path) is
// found and gets SIGTERM (one that has ended already counts as ended); other
// names, in any other letter case, are not.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "runtime/app/ProcTrayProgramControl.h"

extern char** environ;

namespace {

// A sleeping child whose first argument is `argument0`.
pid_t startSleeper(const char* argument0)
{
    char* argv[] = {const_cast<char*>(argument0), const_cast<char*>("60"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sleep", nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

TEST(ProcTrayProgramControl, FindsAndEndsTheUsersProcessByItsProgramName)
{
    // A name of this test's own: other tests running at the same time start
    // the maker's real tray program name.
    const std::string name = "OmbrelSysTray" + std::to_string(getpid()) + ".exe";
    std::string lowerName = name;
    for (char& c : lowerName)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const pid_t other = startSleeper(("C:\\Zizad\\" + lowerName).c_str());
    const pid_t tray = startSleeper(("C:\\Program Files\\Zizad\\" + name).c_str());
    ASSERT_GT(other, 0);
    ASSERT_GT(tray, 0);

    ProcTrayProgramControl control;
    // The child's command line is in /proc once it has started: look until
    // it is found (or give up after many tries).
    std::optional<int> found;
    for (int i = 0; i < 2000 && !found; ++i) {
        found = control.find(name);
        if (!found)
            usleep(1000);
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, tray);
    EXPECT_FALSE(control.find(name.substr(0, name.size() - 4)).has_value());

    EXPECT_TRUE(control.terminate(*found));
    int status = 0;
    ASSERT_EQ(waitpid(tray, &status, 0), tray);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // Found, then ended by itself before the user's answer: no failure.
    EXPECT_TRUE(control.terminate(tray));

    kill(other, SIGKILL);
    waitpid(other, &status, 0);
    EXPECT_FALSE(control.terminate(0));
}

TEST(ProcTrayProgramControl, AnUnreadableProcessListFindsNothing)
{
    ProcTrayProgramControl control("/nonexistent/proc");
    EXPECT_FALSE(control.find("OmbrelSysTray.exe").has_value());
}

}  // namespace
