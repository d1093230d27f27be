// The configuration list's texts and orders, and where configuration files
// are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/app/ConfigFolders.h"
#include "runtime/app/ConfigRows.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(VersionText, TwoSignificantDigits)
{
    const std::pair<float, const char*> cases[] = {{1.0f, "1"},  {1.2f, "1.2"}, {1.234f, "1.2"},
                                                   {12.4f, "12"}, {0.0f, "0"},   {1.25f, "1.2"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(versionText(value), text) << value;
}

// Builds a row where only one field is set. The array's order maps column indices 0 to 6 onto the
// fields, so this relies on each kXxxColumn constant equalling its field's position here. A column
// outside 0 to 6 would index past the array.
ConfigRow rowWith(int column, const char* text)
{
    ConfigRow row;
    std::string* fields[] = {&row.gameName, &row.errors,        &row.configName, &row.author,
                             &row.version,  &row.schemaVersion, &row.mode};
    *fields[column] = text;
    return row;
}

struct OrderCase {
    int column;
    const char* first;
    const char* second;
};

// Text columns ignore case, so "alpha" sorts before "Beta". The errors, version and schema columns
// compare bytes: "Yes 10" comes before "Yes 2" because '1' < '2', and "1.1" comes before "10"
// because '.' (0x2E) < '0' (0x30).
TEST(CompareConfigRows, TextColumnsIgnoreCaseNumberColumnsCompareBytes)
{
    // In each case `first` sorts before `second`.
    const OrderCase cases[] = {
        {kGameNameColumn, "alpha", "Beta"},  {kConfigNameColumn, "a_file", "B_file"},
        {kAuthorColumn, "ann", "Bob"},       {kModeColumn, "freelook", "Mouselook"},
        {kErrorsColumn, "Yes 10", "Yes 2"},  {kVersionColumn, "1.1", "10"},
        {kSchemaVersionColumn, "1", "1.2"},  {kErrorsColumn, "No", "Yes 1"},
    };
    // Each pair is checked in both directions, so a comparator that returns a fixed sign cannot
    // pass.
    for (const OrderCase& c : cases) {
        const ConfigRow a = rowWith(c.column, c.first);
        const ConfigRow b = rowWith(c.column, c.second);
        EXPECT_LT(compareConfigRows(a, b, c.column), 0) << c.first << " / " << c.second;
        EXPECT_GT(compareConfigRows(b, a, c.column), 0) << c.first << " / " << c.second;
    }
    EXPECT_EQ(compareConfigRows(rowWith(kGameNameColumn, "ALPHA"), rowWith(kGameNameColumn, "alpha"), kGameNameColumn),
              0);
    // Byte order where case counts: "B" before "a".
    EXPECT_LT(compareConfigRows(rowWith(kVersionColumn, "B"), rowWith(kVersionColumn, "a"), kVersionColumn), 0);
}

class ConfigFiles : public ::testing::Test {
protected:
    // Creates missing parent folders first, then writes a one-byte file, so any path under root
    // can be touched directly.
    void touch(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    velkarotest::TempFolder root{"velkaro-folders"};
};

// Only regular files whose extension is .zvk in any case are listed. A file named just "zvk" has
// no extension, and the folder "folder.zvk" is a directory, so both are skipped. A folder that
// does not exist yields an empty list rather than an error.
TEST_F(ConfigFiles, ListedByNameWithTheExtensionInAnyCase)
{
    const std::filesystem::path folder = root.path() + "/configs";
    touch(folder / "b.zvk");
    touch(folder / "A.ZVK");
    touch(folder / "c.Zvk");
    touch(folder / "notes.txt");
    touch(folder / "zvk");
    std::filesystem::create_directories(folder / "folder.zvk");
    std::vector<std::string> names;
    for (const auto& file : listConfigFiles(folder))
        names.push_back(file.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"A.ZVK", "b.zvk", "c.Zvk"}));
    EXPECT_TRUE(listConfigFiles(root.path() + "/missing").empty());
}

TEST_F(ConfigFiles, FoundInTheUsersFolderFirst)
{
    ConfigFolders folders;
    folders.programFolder = root.path() + "/install/bin";
    folders.userFolder = root.path() + "/user";
    // "both.zvk" exists in the program's configs folder and in the user's; the lookup must return
    // the user's copy.
    touch(folders.programFolder / "configs" / "both.zvk");
    touch(folders.userConfigFolder() / "both.zvk");
    touch(folders.programFolder / ".." / "configs" / "beside.zvk");
    // The ".bak" file does not match "beside.zvk", so the only hit for that name is the one in the
    // program folder's sibling configs folder.
    touch(folders.programFolder / "configs" / "beside.zvk.bak");

    EXPECT_EQ(findConfigFile(folders, "both.zvk"), folders.userConfigFolder() / "both.zvk");
    // The expected path keeps its ".." unresolved. std::filesystem::path equality compares element
    // by element, so the lookup must return the joined path without normalising it.
    EXPECT_EQ(findConfigFile(folders, "beside.zvk"), folders.programFolder / ".." / "configs" / "beside.zvk");
    EXPECT_TRUE(findConfigFile(folders, "none.zvk").empty());
    const auto order = folders.loadOrder();
    EXPECT_EQ(order[0], folders.programFolder / "configs");
    EXPECT_EQ(order[2], folders.userConfigFolder());
}

}  // namespace
