// Reading a configuration file: why a file cannot be opened, and files made
// to hurt (entity expansion, deep nesting, enormous counts, sheer size) that
// must neither crash nor stall the editor.
#include <gtest/gtest.h>

#include "editor/model/ConfigurationReading.h"
#include "editor/model/EditorGame.h"
#include "tests/support/TempFolder.h"
#include "xml/LibxmlDocument.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using velkaro::editor::EditorGame;
using velkaro::editor::readConfiguration;

// Concatenates piece times times, e.g. repeat("&a;", 3) gives "&a;&a;&a;". The reserve lets the
// 20000-fold repetitions below grow the string once rather than step by step. A times of 0 gives
// an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// "\n a0 CDATA #IMPLIED" and so on: `count` attribute declarations, each on a
// line of its own.
std::string declarations(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\n a" + std::to_string(i) + " CDATA #IMPLIED";
    return text;
}

// Every read starts from one placeholder game. A refusal shows as games_ still holding exactly
// that one entry, while a success replaces it with the file's games.
class ConfigurationReadingTest : public testing::Test {
protected:
    bool read(const std::string& path) {
        games_.clear();
        games_.push_back(std::make_unique<EditorGame>());  // what was open before
        return readConfiguration(path, games_, reason_);
    }
    // Each test gets its own fixture, so the files made through folder_.write and folder_.path()
    // belong to that test alone.
    velkarotest::TempFolder folder_;
    std::vector<std::unique_ptr<EditorGame>> games_;
    std::string reason_;
};

// Every refusal names its reason; the games that were open stay.
TEST_F(ConfigurationReadingTest, RefusedFilesSayWhyAndLeaveTheGamesAlone) {
    const std::string huge = folder_.path() + "/huge.zvk";
    // The ofstream is a temporary, so it is closed and its text flushed at the end of this
    // statement. That happens before resize_file extends the file with zero bytes to one byte past
    // the limit, so the refusal must come from the size alone.
    std::ofstream(huge) << "<game_list>";
    std::filesystem::resize_file(huge, tavrinXML::maxFileBytes() + 1);
    const std::string locked = folder_.write("locked.zvk", "<game_list/>");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // When the test runs as the superuser the locked file is readable, so that case gets an empty
    // reason and the loop skips it instead of expecting a refusal.
    const bool canReadAnything = geteuid() == 0;  // the superuser reads a file without permissions

    // Four cases share this message: two entities that refer to each other; a thousand references
    // to a thousand references to a thousand characters (10^9 characters if expanded); an external
    // SYSTEM entity; and a parameter entity. Each must be refused at its declaration, before
    // anything is expanded.
    const std::string entities = "The file declares entities (<!ENTITY ...>). Entity declarations are refused";
    // game_list is level 1 and game is level 2, so the 256th of the 20000 binding_group elements
    // is level 258. The whole document is one line, and the column is left off because the loop
    // compares only the start of the message.
    const std::string deep = "The file's elements are nested deeper than the limit of 257 levels: level 258 begins at "
                             "line 1, column ";
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder_.path() + "/missing.zvk", "The file does not exist."},
        {folder_.path(), "This is a folder, not a file."},
        {locked, canReadAnything ? "" : "The file cannot be read (no permission)."},
        {huge, "The file is longer than the limit of 67108864 bytes (64 MiB) for one configuration file."},
        {folder_.write("loop.zvk", "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY a \"&b;\"><!ENTITY b "
                                   "\"&a;\">]><game_list><game><full_name>&a;</full_name></game></game_list>"),
         entities},
        {folder_.write("laughs.zvk", "<!DOCTYPE game_list [<!ENTITY a \"" + std::string(1000, 'A') +
                                         "\"><!ENTITY b \"" + repeat("&a;", 1000) +
                                         "\">]><game_list><game><full_name>" + repeat("&b;", 1000) +
                                         "</full_name></game></game_list>"),
         entities},
        {folder_.write("external.zvk", "<!DOCTYPE game_list [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
                                       "<game_list><game><author>&x;</author></game></game_list>"),
         entities},
        {folder_.write("parameter.zvk", "<!DOCTYPE game_list [<!ENTITY % p \"x\">]><game_list/>"), entities},
        {folder_.write("deep.zvk", "<game_list><game>" + repeat("<binding_group>", 20000) +
                                       repeat("</binding_group>", 20000) + "</game></game_list>"),
         deep},
        {folder_.write("broken.zvk", "<game_list>\n  <game>\n"),
         "The file is not a well-formed XML document: line 3, column 1: Premature end of data in tag game line 2."},
        {folder_.write("ampersand.zvk", "<game_list>\n<game><author>AT&T</author></game></game_list>"),
         "The file is not a well-formed XML document: line 2, column 19: EntityRef: expecting ';'."},
        {folder_.write("empty.zvk", ""), "The file is not a well-formed XML document: line 1, column 1: Document is empty."},
        {folder_.write("attributes.zvk", "<game_list>\n<game" + repeat(" a=''", 257) + "/></game_list>"),
         "An element in the file has more than the limit of 256 attributes for one element; it begins on line 2."},
        {folder_.write("declared.zvk", "<!DOCTYPE game_list [\n<!ATTLIST game" + declarations(17) + ">]><game_list/>"),
         "The file's document type declares more than the limit of 16 attributes for one element; the parser "
         "stopped on line 19."},
        {folder_.write("other.zvk", "<games><game/></games>"),
         "The file holds no game list: its root element is \"games\", not \"game_list\"."},
    };
    for (const auto& c : cases) {
        if (c.reason.empty()) continue;
        EXPECT_FALSE(read(c.path)) << c.path;
        // rfind with position 0 can only match at the start, so this checks that reason_ begins
        // with the expected text and lets a message carry more after it.
        EXPECT_EQ(reason_.rfind(c.reason, 0), 0u) << c.path << "\n" << reason_;
        // The seeded placeholder is still the only entry, so a refused file has changed nothing in
        // the list.
        EXPECT_EQ(games_.size(), 1u);
    }
}

// Files the engine reads as they are still open: a document type without
// entity declarations, as the editor writes it, with its references skipped.
TEST_F(ConfigurationReadingTest, ADocumentTypeWithoutEntityDeclarationsOpens) {
    // The document type names an external DTD by public and system identifiers but declares no
    // entities. It is therefore not refused, and the undeclared &trade; reference does not stop
    // the read.
    ASSERT_TRUE(read(folder_.write(
        "xhtml.zvk", "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><game_list><game><full_name>A&trade;"
                     "</full_name></game></game_list>")))
        << reason_;
    ASSERT_EQ(games_.size(), 1u);
}

// Only game children of game_list become games, in file order. The comment element between them is
// passed over, so two games result and the second is "Two".
TEST_F(ConfigurationReadingTest, GamesAreTheGameChildrenOfAGameList) {
    ASSERT_TRUE(read(folder_.write("a.zvk", "<game_list><game><full_name>One</full_name></game><comment/>"
                                            "<game><full_name>Two</full_name></game></game_list>")));
    ASSERT_EQ(games_.size(), 2u);
    EXPECT_EQ(games_[1]->getFullName(), "Two");
    // An empty game_list loads successfully and leaves the list empty, so the seeded placeholder
    // is replaced rather than kept.
    ASSERT_TRUE(read(folder_.write("none.zvk", "<game_list/>")));
    EXPECT_TRUE(games_.empty());
}

// Each document here must either be refused with a non-empty reason or load with no game holding
// expanded or outside text; the loop accepts either outcome.
TEST_F(ConfigurationReadingTest, HostileDocumentsReadWithoutExpansionOrRunaway) {
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY a \"" + std::string(1000, 'A') +
                             "\"><!ENTITY b \"" + repeat("&a;", 1000) + "\">]><game_list><game><full_name>" +
                             repeat("&b;", 1000) + "</full_name></game></game_list>";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
                                 "<game_list><game><author>&x;</author></game></game_list>";
    const std::string deep = "<game_list><game>" + repeat("<binding_group>", 20000) + repeat("</binding_group>", 20000) +
                             "</game></game_list>";
    const std::string manyGames = "<game_list>" + repeat("<game><full_name>g</full_name></game>", 20000) + "</game_list>";
    // Builds 5000 distinctly named groups plus 20000 exe_name elements in one game, making
    // per-group and per-key work large without any nesting.
    const std::string manyGroups =
        "<game_list><game>" + [] {
            std::string groups;
            for (int i = 0; i < 5000; ++i) groups += "<binding_group><name>g" + std::to_string(i) + "</name></binding_group>";
            return groups;
        }() + repeat("<exe_name>x.exe</exe_name>", 20000) + "</game></game_list>";

    for (const std::string& text : {bomb, external, deep, manyGames, manyGroups}) {
        const bool loaded = read(folder_.write("hostile.zvk", text));
        if (!loaded) {
            EXPECT_FALSE(reason_.empty());
            continue;
        }
        // Had the entity bomb expanded, a full name would run to 10^9 characters; had the external
        // entity been read, the author would hold the text searched for here. Both limits are
        // checked on whatever did load.
        for (const auto& game : games_) {
            EXPECT_LT(game->getFullName().size(), 10000u);
            EXPECT_EQ(game->getAuthor().find("root:"), std::string::npos);
        }
    }
    // This many-groups document must actually load, not merely be survived: 5000 named groups plus
    // the default group "" make 5001.
    ASSERT_TRUE(read(folder_.write("many.zvk", manyGroups)));
    EXPECT_EQ(games_.at(0)->getBindingGroups().size(), 5001u);
}

}  // namespace
