// Saving files: the document's form, escaped text, and a save that never
// leaves a partial file or harms the original when it fails.
#include "GameFileSupport.h"
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileDocument.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/GameFileWriter.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace velkaro::editor;
using modeltest::gamePointers;
using modeltest::loadGames;
using modeltest::readFile;
using modeltest::TempFolder;

namespace {

// Saving an empty list still writes the XML declaration and a self-closed game_list root. The root
// carries the default namespace, the xsi prefix and a schemaLocation pairing the namespace with
// the schema; loading that file gives no games.
TEST(SavedDocument, RootCarriesTheNamespaceAttributes) {
    TempFolder folder;
    const std::string path = folder.file("empty.zvk");
    std::string error;
    ASSERT_TRUE(saveGameConfigurationFile({}, path, error)) << error;
    const std::string text = readFile(path);
    // rfind from position 0 checks that the declaration, with its newline, is the very start of
    // the file.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << text;
    EXPECT_NE(text.find(std::string("<game_list xmlns=\"") + kGameListNamespace +
                        "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
                        kGameListNamespace + " " + kGameListSchema + "\"/>"),
              std::string::npos)
        << text;
    EXPECT_TRUE(loadGames(path).empty());
}

// Each text goes into both the full name and an executable name and must read back as given,
// except where XML cannot hold it. The bell control character is dropped, and the invalid byte
// 0xFF becomes U+FFFD, the replacement character, encoded as EF BF BD. Markup characters, an
// existing "&amp;", a CDATA end marker, tabs, leading spaces and a CR LF pair all survive
// escaping.
TEST(SavedDocument, TextIsEscapedAndReadsBackUnchanged) {
    struct Case {
        std::string given;
        std::string readBack;
    };
    const Case cases[] = {
        {"a & b < c > d", "a & b < c > d"},
        {"\"quoted\" 'single'", "\"quoted\" 'single'"},
        {"&amp; stays text", "&amp; stays text"},
        {"]]> <![CDATA[", "]]> <![CDATA["},
        {"  spaced\ttab  ", "  spaced\ttab  "},
        {"line\r\nend", "line\r\nend"},
        {"bell\x07 gone", "bell gone"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        EditorGame game;
        game.setFullName(c.given);
        game.setExeNames({c.given});
        // The same path is reused on each pass, so every save replaces the previous pass's file.
        const std::string path = folder.file("escaped.zvk");
        std::string error;
        ASSERT_TRUE(saveGameConfigurationFile({&game}, path, error)) << error;
        auto games = loadGames(path);
        ASSERT_EQ(games.size(), 1u) << readFile(path);
        EXPECT_EQ(games[0]->getFullName(), c.readBack);
        EXPECT_EQ(games[0]->getExeNames(), std::vector<std::string>{c.readBack});
    }
}

// Each failing target must be refused with a message naming the cause. Afterwards the folder must
// hold only what the test itself made, unchanged.
TEST(FailedSave, ReportsAndLeavesTheOriginalWhole) {
    TempFolder folder;
    EditorGame game;
    game.setFullName("New content");
    const std::string original = "<game_list><game><full_name>Old</full_name></game></game_list>";

    // The chmod below makes this original read-only. Its text is compared again after all the
    // saves to show that no failed save touched it.
    const std::string readOnly = folder.write("readonly.zvk", original);
    ::chmod(readOnly.c_str(), 0444);
    ::mkdir(folder.file("folder.zvk").c_str(), 0755);
    // A pipe, and the device /dev/null is (only the superuser may make one).
    const std::string pipe = folder.file("pipe.zvk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The save through this link is expected to fail with a message naming pipe.zvk, so the save
    // judges the link's target type, not the link itself.
    ASSERT_EQ(::symlink(pipe.c_str(), folder.file("to-pipe.zvk").c_str()), 0);
    const std::string device = folder.file("null.zvk");
    // mknod of a character device fails for an ordinary user, so madeDevice gates both the device
    // case and the checks on it below.
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        std::string path;
        const char* messagePart;
    };
    std::vector<Case> cases = {
        {readOnly, "read-only"},
        {folder.file("missing/inside.zvk"), "does not exist"},
        {folder.file("folder.zvk"), "is a folder"},
        {"", "No file name"},
        {pipe, "pipe.zvk is a named pipe (FIFO), not a regular file; a save replaces only regular files."},
        {folder.file("to-pipe.zvk"), "pipe.zvk is a named pipe (FIFO), not a regular file"},
    };
    if (madeDevice) cases.push_back({device, "null.zvk is a character device, not a regular file"});
    for (const Case& c : cases) {
        std::string error;
        // For each case the result must be false and the message must contain the expected
        // fragment somewhere.
        EXPECT_FALSE(saveGameConfigurationFile({&game}, c.path, error)) << c.path;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
    EXPECT_EQ(readFile(readOnly), original);
    struct stat info {};
    // lstat does not follow links, so this shows the pipe is still a pipe and was not replaced by
    // a regular file.
    EXPECT_TRUE(::lstat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    if (madeDevice) {
        EXPECT_TRUE(::lstat(device.c_str(), &info) == 0 && S_ISCHR(info.st_mode));
    }
    // Once sorted, the names must be exactly what the test created, so a failed save left no
    // temporary or partial file beside them.
    std::vector<std::string> left = folder.names();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"folder.zvk", "pipe.zvk", "readonly.zvk", "to-pipe.zvk"};
    // null.zvk sorts between folder.zvk and pipe.zvk, hence its insertion at index 1.
    if (madeDevice) expected.insert(expected.begin() + 1, "null.zvk");
    EXPECT_EQ(left, expected);
}

// Saving through a symbolic link writes the target. The link stays a link, the target keeps mode
// 0640 and holds the new game, and only the two entries remain in the folder.
TEST(Save, ReplacesTheFileKeepingItsPermissionsAndLinks) {
    TempFolder folder;
    const std::string target = folder.write("target.zvk", "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = folder.file("link.zvk");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

    EditorGame game;
    game.setFullName("Through the link");
    std::string error;
    ASSERT_TRUE(saveGameConfigurationFile({&game}, link, error)) << error;

    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    auto games = loadGames(target);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->getFullName(), "Through the link");
    EXPECT_EQ(folder.names().size(), 2u);
}

// What a file holds besides its games travels with the games read from it:
// the comments around the root, its attributes, what stands between games.
TEST(Save, KeepsWhatTheFileHeldAroundItsGames) {
    TempFolder folder;
    const std::string original = folder.write(
        "framed.zvk",
        "<?xml version=\"1.0\"?>\n<!--head-->\n<game_list lang=\"en\"><!--first--><game><full_name>A</full_name></game>"
        "<notes>x</notes><game><full_name>B</full_name></game></game_list>\n<!--tail-->\n");
    // Two games are read from a file that also holds comments around the root, a lang attribute, a
    // comment before the first game and a notes element between the games. Saving those games must
    // carry all of that along.
    auto games = loadGames(original);
    ASSERT_EQ(games.size(), 2u);
    const std::string saved = folder.file("saved.zvk");
    std::string error;
    ASSERT_TRUE(saveGameConfigurationFile(gamePointers(games), saved, error)) << error;
    const std::string text = readFile(saved);
    // The namespace declarations come first among the root's attributes, as
    // the file reads back: a second save then writes the same.
    for (const char* part : {"<!--head-->\n<game_list xmlns=", "\" lang=\"en\" xsi:schemaLocation=", "<!--first-->",
                             "<notes>x</notes>", "</game_list>\n<!--tail-->"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_LT(text.find("<full_name>A"), text.find("<notes>"));
    EXPECT_LT(text.find("<notes>"), text.find("<full_name>B"));

    // Games take the places of the file's in their order; one more goes last.
    games.erase(games.begin());
    games.push_back(std::make_unique<EditorGame>());
    games.back()->setFullName("C");
    ASSERT_TRUE(saveGameConfigurationFile(gamePointers(games), saved, error)) << error;
    const std::string changed = readFile(saved);
    EXPECT_LT(changed.find("<!--first-->"), changed.find("<full_name>B"));
    EXPECT_LT(changed.find("<full_name>B"), changed.find("<notes>"));
    EXPECT_LT(changed.find("<notes>"), changed.find("<full_name>C"));
}

// A load that fails must give a message and leave the list exactly as it was, here one placeholder
// game.
TEST(Load, RefusesWhatIsNoGameList) {
    TempFolder folder;
    struct Case {
        std::string path;
        const char* messagePart;
    };
    const Case cases[] = {
        {folder.file("absent.zvk"), "The file cannot be read."},
        {folder.write("other.zvk", "<settings><game/></settings>"), "The file holds no game list"},
        {folder.write("broken.zvk", "<game_list><game>"), "The file is not a well-formed XML document: line 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<EditorGame>> games;
        games.push_back(std::make_unique<EditorGame>());
        std::string error;
        EXPECT_FALSE(loadGameConfigurationFile(c.path, games, error)) << c.path;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(games.size(), 1u);
    }
    // An empty game element still counts as a game, while the other element between the games is
    // skipped. gamePointers gives one pointer per loaded game.
    auto games = loadGames(folder.write("two.zvk", "<game_list><game/><other/><game><full_name>B</full_name></game></game_list>"));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1]->getFullName(), "B");
    EXPECT_EQ(gamePointers(games).size(), 2u);
}

}  // namespace
