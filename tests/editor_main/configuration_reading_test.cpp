// Reading a configuration file: why a file cannot be opened, and files made
// to hurt (entity expansion, deep nesting, enormous counts, sheer size) that
// must neither crash nor stall the editor.
#include <gtest/gtest.h>

#include "editor/main/ConfigurationReading.h"
#include "editor/model/EditorGame.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace {

using velkaro::editor::EditorGame;
using velkaro::editor::readConfiguration;

std::string repeat(const std::string& piece, int times) {
    std::string out;
    // The reserve sizes the string once for texts that run to hundreds of kilobytes.
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class ConfigurationReadingTest : public testing::Test {
protected:
    bool read(const std::string& path) {
        games_.clear();
        // The placeholder game lets each test see whether a read left the list alone (size 1) or
        // replaced it.
        games_.push_back(std::make_unique<EditorGame>());  // what was open before
        return readConfiguration(path, games_, reason_);
    }
    velkarotest::TempFolder folder_;
    std::vector<std::unique_ptr<EditorGame>> games_;
    std::string reason_;
};

TEST_F(ConfigurationReadingTest, UnreadableFilesSayWhyAndLeaveTheGamesAlone) {
    const std::string huge = folder_.path() + "/huge.zvk";
    std::ofstream(huge) << "<game_list>";
    // Extends the file with zero bytes to one byte past the limit, so the size check fails
    // whatever the content is.
    std::filesystem::resize_file(huge, velkaro::editor::kMaxConfigurationBytes + 1);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder_.path() + "/missing.zvk", "The file does not exist."},
        {folder_.path(), "This is a folder, not a file."},
        {folder_.write("broken.zvk", "<game_list><game>"), "The file is not a well-formed XML document."},
        {folder_.write("empty.zvk", ""), "The file is not a well-formed XML document."},
        {folder_.write("other.zvk", "<games><game/></games>"), "(its root element is \"games\")"},
        {huge, "The file is too large to be a game configuration"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(read(c.path)) << c.path;
        EXPECT_NE(reason_.find(c.reason), std::string::npos) << reason_;
        // Every failing case leaves the one placeholder game in place.
        EXPECT_EQ(games_.size(), 1u);
    }
}

TEST_F(ConfigurationReadingTest, GamesAreTheGameChildrenOfAGameList) {
    // The comment element between the games is skipped, and the placeholder is replaced by exactly
    // the two games read.
    ASSERT_TRUE(read(folder_.write("a.zvk", "<game_list><game><full_name>One</full_name></game><comment/>"
                                            "<game><full_name>Two</full_name></game></game_list>")));
    ASSERT_EQ(games_.size(), 2u);
    EXPECT_EQ(games_[1]->getFullName(), "Two");
    // An empty game_list loads successfully and leaves no games at all.
    ASSERT_TRUE(read(folder_.write("none.zvk", "<game_list/>")));
    EXPECT_TRUE(games_.empty());
}

TEST_F(ConfigurationReadingTest, HostileDocumentsReadWithoutExpansionOrRunaway) {
    // Entity a is 1000 bytes and b is 1000 copies of a (about 1 MB), so 1000 references to b would
    // expand to about 1 GB; the name-length check below catches any expansion.
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY a \"" + std::string(1000, 'A') +
                             "\"><!ENTITY b \"" + repeat("&a;", 1000) + "\">]><game_list><game><full_name>" +
                             repeat("&b;", 1000) + "</full_name></game></game_list>";
    // An external entity naming a system file; the author check below fails if its content was
    // read in.
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
                                 "<game_list><game><author>&x;</author></game></game_list>";
    // Twenty thousand nested groups, to test depth rather than width.
    const std::string deep = "<game_list><game>" + repeat("<binding_group>", 20000) + repeat("</binding_group>", 20000) +
                             "</game></game_list>";
    const std::string manyGames = "<game_list>" + repeat("<game><full_name>g</full_name></game>", 20000) + "</game_list>";
    const std::string manyGroups =
        "<game_list><game>" + [] {
            std::string groups;
            for (int i = 0; i < 5000; ++i) groups += "<binding_group><name>g" + std::to_string(i) + "</name></binding_group>";
            return groups;
        }() + repeat("<exe_name>x.exe</exe_name>", 20000) + "</game></game_list>";

    // Each text must either be refused with a reason or load with bounded content; both outcomes
    // pass.
    for (const std::string& text : {bomb, external, deep, manyGames, manyGroups}) {
        const bool loaded = read(folder_.write("hostile.zvk", text));
        if (!loaded) {
            EXPECT_FALSE(reason_.empty());
            continue;
        }
        for (const auto& game : games_) {
            EXPECT_LT(game->getFullName().size(), 10000u);
            EXPECT_EQ(game->getAuthor().find("root:"), std::string::npos);
        }
    }
    ASSERT_TRUE(read(folder_.write("many.zvk", manyGroups)));
    // One group more than the 5000 named ones is expected.
    EXPECT_EQ(games_.at(0)->getBindingGroups().size(), 5001u);
}

}  // namespace
