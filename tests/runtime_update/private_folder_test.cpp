// The private folder that downloads are saved in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/update/PrivateFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Uses lstat, so a symbolic link reports its own mode and not its target's. Keeps only the low
// twelve mode bits (permissions plus setuid, setgid and sticky), so 0700 matches only when nothing
// else is set. The lstat result is not checked: a path it cannot read leaves info zeroed and
// yields 0.
mode_t modeOf(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(PrivateFolder, CreatesMissingFoldersForThisUserOnly)
{
    const velkarotest::TempFolder base("velkaro-private");
    // Three levels below the temporary base are missing, one of them with a space in its name, so
    // the call has to create each one in turn.
    const std::string path = base.path() + "/Tavrin Entertainment/Velkaro/update";
    std::string reason;
    ASSERT_TRUE(ensurePrivateFolder(path, &reason)) << reason;
    EXPECT_EQ(modeOf(path), 0700u);
    // A folder created on the way must be private too, not only the last one.
    EXPECT_EQ(modeOf(base.path() + "/Tavrin Entertainment"), 0700u);
    // A second call on the folder that now exists, written with a trailing slash, must still
    // succeed.
    EXPECT_TRUE(ensurePrivateFolder(path + "/", &reason)) << reason;
}

TEST(PrivateFolder, TakesAccessAwayFromOthers)
{
    const velkarotest::TempFolder base("velkaro-private");
    const std::string path = base.path() + "/open";
    // mkdir's mode is reduced by the process umask, so chmod follows to make sure the folder
    // really starts open to everyone.
    ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0777), 0);
    std::string reason;
    ASSERT_TRUE(ensurePrivateFolder(path, &reason)) << reason;
    EXPECT_EQ(modeOf(path), 0700u);
}

TEST(PrivateFolder, RefusesWhatIsNotARealFolder)
{
    const velkarotest::TempFolder base("velkaro-private");
    const std::string file = base.write("file", "x");
    const std::string target = base.path() + "/target";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const std::string link = base.path() + "/link";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    // Each case must fail and give a reason: a regular file, a symbolic link even though its
    // target is a real folder, a relative path, an empty path, and a path below a file.
    for (const std::string& path : {file, link, std::string("relative/folder"), std::string(), file + "/below"}) {
        std::string reason;
        EXPECT_FALSE(ensurePrivateFolder(path, &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
}

TEST(PrivateFolder, CacheFolderFollowsTheEnvironment)
{
    // The value is copied into keptCache at once, because the pointer getenv returns may not
    // survive the setenv calls that follow.
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const std::string keptCache = savedCache != nullptr ? savedCache : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(userCacheFolder(), "/somewhere/cache");
    // A relative XDG_CACHE_HOME is passed over for HOME plus /.cache; this is only checked when
    // HOME itself is absolute.
    setenv("XDG_CACHE_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(userCacheFolder(), std::string(home) + "/.cache");
    }
    // Puts the variable back, or removes it if it was unset, so later tests see the environment
    // unchanged.
    if (savedCache != nullptr)
        setenv("XDG_CACHE_HOME", keptCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
