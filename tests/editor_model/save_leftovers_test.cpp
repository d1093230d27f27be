// The temporary files of saves that died before their rename: the next save
// of the same file removes them, and nothing else. The dying saves are real
// processes: one killed by the system in the middle of writing its
// temporary file, one killed with SIGKILL while it holds its file.
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileWriter.h"
#include "editor/model/SaveTemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace save_leftovers_test {

using modeltest::readFile;
using modeltest::TempFolder;
using velkaro::editor::EditorGame;
using velkaro::editor::saveGameConfigurationFile;

std::vector<std::string> sortedNames(const TempFolder& folder) {
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    return names;
}

// Saves one game named `name` to the path; the error text when it fails.
std::string saveGameNamed(const std::string& path, const std::string& name) {
    EditorGame game;
    game.setFullName(name);
    std::string error;
    return saveGameConfigurationFile({&game}, path, error) ? std::string() : error;
}

// The names in the folder that are temporary files of saves of `target`.
std::vector<std::string> temporaryFilesOf(const TempFolder& folder, const std::string& target) {
    std::vector<std::string> found;
    for (const std::string& name : sortedNames(folder)) {
        if (velkaro::editor::isSaveTemporaryFileName(name, target)) found.push_back(name);
    }
    return found;
}

// A process that saves the game to the path while it may write no file
// larger than a page: the system ends it (SIGXFSZ) in the middle of writing
// its temporary file, after that file was made and before its rename.
int saveKilledWhileWriting(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit onePage{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &onePage);
        EditorGame game;
        game.setFullName("Never saved");
        game.setDescription(std::string(64 * 1024, 'd'));
        std::string error;
        saveGameConfigurationFile({&game}, path, error);
        ::_exit(0);  // not reached: the write beyond the limit ends the process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(SaveLeftovers, AKilledSaveLeavesItsTemporaryFileAndTheNextSaveRemovesIt) {
    TempFolder folder;
    const std::string path = folder.file("game.zvk");
    ASSERT_EQ(saveGameNamed(path, "First"), "");
    const std::string saved = readFile(path);

    ASSERT_EQ(saveKilledWhileWriting(path), SIGXFSZ);
    const std::vector<std::string> first = temporaryFilesOf(folder, "game.zvk");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(readFile(path), saved) << "the killed save left the file as it was";

    // A save that is killed itself has removed what the one before left.
    ASSERT_EQ(saveKilledWhileWriting(path), SIGXFSZ);
    const std::vector<std::string> second = temporaryFilesOf(folder, "game.zvk");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second, first);
    EXPECT_EQ(sortedNames(folder).size(), 2u);

    ASSERT_EQ(saveGameNamed(path, "Second"), "");
    EXPECT_EQ(sortedNames(folder), std::vector<std::string>{"game.zvk"});
    EXPECT_NE(readFile(path).find("Second"), std::string::npos);
}

// A save in progress in another process (another copy of the editor) holds
// its temporary file: the next save leaves it alone while that process
// lives, and removes it once the process was killed.
TEST(SaveLeftovers, ATemporaryFileOfARunningSaveStaysUntilItsProcessIsKilled) {
    TempFolder folder;
    const std::string path = folder.file("game.zvk");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const velkaro::editor::SaveTemporaryFile file =
            velkaro::editor::createSaveTemporaryFile(folder.path().string(), "game.zvk");
        const char written[] = "<game_list>";
        const bool ok = file.fd >= 0 && ::write(file.fd, written, sizeof written - 1) > 0;
        (void)!::write(ready[1], ok ? "1" : "0", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, '1');
    const std::vector<std::string> running = temporaryFilesOf(folder, "game.zvk");
    ASSERT_EQ(running.size(), 1u);

    EXPECT_EQ(saveGameNamed(path, "While it writes"), "");
    EXPECT_EQ(temporaryFilesOf(folder, "game.zvk"), running);

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(temporaryFilesOf(folder, "game.zvk"), running);
    EXPECT_EQ(saveGameNamed(path, "After the kill"), "");
    EXPECT_EQ(sortedNames(folder), std::vector<std::string>{"game.zvk"});
}

// Files that look like leftovers but are not this file's, are no plain
// files of this user, or do not follow the name pattern exactly.
TEST(SaveLeftovers, OnlyThisFilesLeftoversAreRemoved) {
    TempFolder folder;
    const std::string path = folder.write("game.zvk", "<game_list/>");
    const std::vector<std::string> leftovers = {".game.zvk.a1B2c3", ".game.zvk.ZZZZZZ", ".game.zvk.000000"};
    for (const std::string& name : leftovers) folder.write(name, "<game_list><game>");

    std::vector<std::string> kept = {
        ".game.zvk.a1B2c",     // five characters
        ".game.zvk.a1B2c3d",   // seven
        ".game.zvk.a1-2c3",    // not a letter or digit
        ".game.zvk.a1B2c3~",   // an editor's backup of a leftover
        "game.zvk.a1B2c3",     // no leading dot
        ".game.zvk",           // a hidden file of that name
        ".other.zvk.a1B2c3",   // another file's leftover
        ".game.zv.a1B2c3",     // a file named like a part of it
        ".xgame.zvk.a1B2c3",
        "notes.txt",
    };
    for (const std::string& name : kept) folder.write(name, "keep " + name);
    // A folder, a link (to a file that must stay whole) and a pipe, each
    // named as a leftover.
    ASSERT_EQ(::mkdir(folder.file(".game.zvk.Folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(folder.file("notes.txt").c_str(), folder.file(".game.zvk.Link01").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.file(".game.zvk.Pipe01").c_str(), 0600), 0);
    kept.insert(kept.end(), {".game.zvk.Folder", ".game.zvk.Link01", ".game.zvk.Pipe01"});
    // Another user's file, where this user may give a file away.
    const std::string foreign = folder.write(".game.zvk.Other1", "someone else's");
    if (::chown(foreign.c_str(), 65534, 65534) == 0) {
        kept.push_back(".game.zvk.Other1");
    } else {
        ::unlink(foreign.c_str());
    }

    ASSERT_EQ(saveGameNamed(path, "Saved"), "");

    kept.push_back("game.zvk");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(sortedNames(folder), kept);
    EXPECT_EQ(readFile(folder.file("notes.txt")), "keep notes.txt");
    EXPECT_EQ(readFile(folder.file(".other.zvk.a1B2c3")), "keep .other.zvk.a1B2c3");
}

}  // namespace save_leftovers_test
