// The file side of the file actions and binding sheets: finding the file of
// a config name as the engine names it, typed names, copies, renames and
// deletions that never replace or lose a file, and the private sheet folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "engine/core/VelkaroEngine.h"
#include "runtime/app/BindingSheetFiles.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/FileOperations.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Creates any missing parent folders first, and writes in binary so the reads compare the exact
// bytes.
void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// lstat reads a link's own mode rather than its target's. The result keeps only the permission,
// setuid, setgid and sticky bits, and a failed lstat leaves the zeroed info, giving 0.
mode_t modeOf(const fs::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The smallest game list with one game that the engine will add as one entry.
const char* const kGame = "<?xml version=\"1.0\"?><game_list><game><full_name>G</full_name>"
                          "<exe_name>g</exe_name></game></game_list>";

TEST(ConfigFileLookup, TheFileOfEveryNameTheEngineGives)
{
    // File names whose config name is not simply the name without ".zvk".
    const char* const files[] = {"plain.zvk", "UPPER.ZVK", "Mixed.Zvk", "my.zvkgame.zvk", "twice.zvk.zvk"};
    velkarotest::TempFolder root("velkaro-lookup");
    ConfigFolders folders;
    folders.programFolder = root.path() + "/program";
    folders.userFolder = root.path() + "/user";
    for (const char* file : files)
        write(folders.programFolder / "configs" / file, kGame);

    VelkaroEngine engine;
    // The engine is used only while the engine lock is held for the whole loop.
    EngineLock lock(engineMutex());
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string path = (folders.programFolder / "configs" / file).string();
        // Cleared before each file, so the list holds exactly one game and index 0 is that file's
        // game.
        engine.clearAllGames();
        engine.addGameFile(path.c_str());
        ASSERT_EQ(engine.getGameList().size(), 1u);
        const std::string configName = engine.getGameList()[0]->getConfigName();
        // configNameOfFile must agree with the engine's own name, and the lookup must lead back to
        // the same file.
        EXPECT_EQ(configNameOfFile(file), configName);
        EXPECT_EQ(findConfigFileOfName(folders, configName), folders.programFolder / "configs" / file);
    }
    engine.clearAllGames();
}

TEST(ConfigFileLookup, UserFolderFirstAndNothingForAFolderOrAMissingName)
{
    velkarotest::TempFolder root("velkaro-lookup");
    ConfigFolders folders;
    folders.programFolder = root.path() + "/program";
    folders.userFolder = root.path() + "/user";
    // The same name exists in both folders.
    write(folders.programFolder / "configs" / "both.zvk", "program");
    write(folders.userConfigFolder() / "both.zvk", "user");
    // A configs folder beside the program folder, holding a name with a capital extension.
    write(folders.programFolder / ".." / "configs" / "beside.ZVK", "beside");
    // A folder named like a config file must not be found.
    fs::create_directories(folders.programFolder / "configs" / "folder.zvk");

    // The user's folder is looked at first.
    EXPECT_EQ(findConfigFileOfName(folders, "both"), folders.userConfigFolder() / "both.zvk");
    EXPECT_EQ(findConfigFileOfName(folders, "beside.ZVK"), folders.programFolder / ".." / "configs" / "beside.ZVK");
    EXPECT_TRUE(findConfigFileOfName(folders, "folder").empty());
    // "beside" isn't found, because that file's config name keeps the capital extension.
    EXPECT_TRUE(findConfigFileOfName(folders, "beside").empty());
    EXPECT_TRUE(findConfigFileOfName(folders, "").empty());
}

TEST(TypedFileNames, OnlyNamesInTheirOwnFolder)
{
    // A leading dot and non-ASCII letters are allowed. Any ".." is refused, even with no
    // separator, as in "x..y". The NUL case is built with length 3 so the string keeps its NUL.
    const std::pair<std::string, bool> cases[] = {
        {"my game", true},    {"racing-2", true},     {"Ünïcödé", true},     {".hidden", true},
        {"", false},          {"a/b", false},         {"a\\b", false},       {"..", false},
        {"../up", false},     {"x..y", false},        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(isPlainFileName(name), plain) << '"' << name << '"';
}

// Each test gets a fresh temporary folder, and at() joins a name to it.
class FileOperations : public ::testing::Test {
protected:
    velkarotest::TempFolder root{"velkaro-files"};
    fs::path at(const char* name) const { return fs::path(root.path()) / name; }
};

TEST_F(FileOperations, CopyAndRenameNeverReplaceAFile)
{
    write(at("a.zvk"), "A");
    write(at("b.zvk"), "B");

    // Exists leaves the target's bytes untouched.
    EXPECT_EQ(copyWithoutReplacing(at("a.zvk"), at("b.zvk")), FileResult::Exists);
    EXPECT_EQ(velkarotest::readFile(at("b.zvk")), "B");
    EXPECT_EQ(copyWithoutReplacing(at("a.zvk"), at("c.zvk")), FileResult::Done);
    EXPECT_EQ(velkarotest::readFile(at("c.zvk")), "A");
    EXPECT_EQ(copyWithoutReplacing(at("missing.zvk"), at("d.zvk")), FileResult::Failed);
    // A failed copy leaves no partial file behind.
    EXPECT_FALSE(fs::exists(at("d.zvk")));
    EXPECT_EQ(copyWithoutReplacing(at("a.zvk"), at("no-folder/e.zvk")), FileResult::Failed);

    EXPECT_EQ(renameWithoutReplacing(at("a.zvk"), at("b.zvk")), FileResult::Exists);
    EXPECT_EQ(velkarotest::readFile(at("a.zvk")), "A");
    EXPECT_EQ(velkarotest::readFile(at("b.zvk")), "B");
    // Renaming a file onto itself also counts as Exists.
    EXPECT_EQ(renameWithoutReplacing(at("a.zvk"), at("a.zvk")), FileResult::Exists);
    EXPECT_EQ(renameWithoutReplacing(at("a.zvk"), at("renamed.zvk")), FileResult::Done);
    EXPECT_FALSE(fs::exists(at("a.zvk")));
    EXPECT_EQ(velkarotest::readFile(at("renamed.zvk")), "A");
    EXPECT_EQ(renameWithoutReplacing(at("missing.zvk"), at("f.zvk")), FileResult::Failed);
}

TEST_F(FileOperations, ReadOnlyFilesStay)
{
    write(at("writable.zvk"), "W");
    write(at("locked.zvk"), "L");
    fs::permissions(at("locked.zvk"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // A read-only file gives ReadOnly, not Failed, and it keeps its content.
    EXPECT_EQ(deleteFile(at("locked.zvk")), FileResult::ReadOnly);
    EXPECT_EQ(velkarotest::readFile(at("locked.zvk")), "L");
    EXPECT_EQ(deleteFile(at("writable.zvk")), FileResult::Done);
    EXPECT_FALSE(fs::exists(at("writable.zvk")));
    // A second delete of a removed file and an empty path both give Failed.
    EXPECT_EQ(deleteFile(at("writable.zvk")), FileResult::Failed);
    EXPECT_EQ(deleteFile({}), FileResult::Failed);
}

TEST_F(FileOperations, SheetsGoToAPrivateFolderUnderNewNames)
{
    const fs::path folder = at("runtime/sheets");
    std::set<fs::path> names;
    // Fifty calls, each of which must create a distinct regular file. The 12 characters of a name
    // are "ZVK" (3), then 4 more, then ".html" (5).
    for (int i = 0; i < 50; ++i) {
        const fs::path sheet = makeSheetPath(folder);
        ASSERT_FALSE(sheet.empty());
        EXPECT_EQ(sheet.parent_path(), folder);
        const std::string name = sheet.filename().string();
        EXPECT_EQ(name.size(), 12u) << name;
        EXPECT_EQ(name.substr(0, 3), "ZVK");
        EXPECT_EQ(sheet.extension(), ".html");
        EXPECT_TRUE(fs::is_regular_file(sheet));
        EXPECT_TRUE(names.insert(sheet).second) << "made twice: " << name;
    }
    // The folder is made with mode 0700 exactly.
    EXPECT_EQ(modeOf(folder), 0700u);

    // A folder open to others is closed; a link in its place is refused.
    fs::permissions(folder, fs::perms::all);
    EXPECT_FALSE(makeSheetPath(folder).empty());
    EXPECT_EQ(modeOf(folder), 0700u);
    fs::create_directories(at("elsewhere"));
    // A link standing in the folder's place is refused, as are a plain file and an empty path.
    fs::create_directory_symlink(at("elsewhere"), at("runtime/linked"));
    EXPECT_TRUE(makeSheetPath(at("runtime/linked")).empty());
    write(at("runtime/afile"), "x");
    EXPECT_TRUE(makeSheetPath(at("runtime/afile")).empty());
    EXPECT_TRUE(makeSheetPath({}).empty());
}

TEST_F(FileOperations, DeletingSheetsLeavesEverythingElse)
{
    const fs::path folder = at("sheets");
    ASSERT_FALSE(makeSheetPath(folder).empty());
    ASSERT_FALSE(makeSheetPath(folder).empty());
    // When only sheets were in the folder, the folder itself is removed too.
    deleteSheets(folder);
    EXPECT_FALSE(fs::exists(folder));

    ASSERT_FALSE(makeSheetPath(folder).empty());
    write(folder / "notes.txt", "kept");
    // A folder named like a sheet and a non-sheet file must both survive, so the folder stays.
    fs::create_directories(folder / "inner.html");
    deleteSheets(folder);
    EXPECT_EQ(velkarotest::readFile(folder / "notes.txt"), "kept");
    EXPECT_TRUE(fs::is_directory(folder / "inner.html"));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() == ".html") << entry.path();
    // A folder that never existed and an empty path must both return without throwing.
    deleteSheets(at("never-made"));
    deleteSheets({});
}

}  // namespace
