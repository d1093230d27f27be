// How the Game Information page maps texts to its lists and back.
#include <gtest/gtest.h>

#include "editor/pages/GameInfoTexts.h"

namespace {

using namespace velkaro::editor;

// The table pairs each keyword with the list item it selects. Matching is exact and
// case-sensitive, so "Freelook" and "dual analog" fall to item 0, while "akimbo" and
// "two_controller" both select item 4.
TEST(GameInfoTexts, ModeKeywordsAndItems) {
    const struct {
        const char* keyword;
        int item;
    } shown[] = {{"freelook", 1},   {"dual_analog", 2},    {"hybrid", 3}, {"akimbo", 4},
                 {"two_controller", 4}, {"mouselook", 0}, {"", 0},        {"Freelook", 0},
                 {"dual analog", 0}};
    for (const auto& c : shown) EXPECT_EQ(gameModeIndex(c.keyword), c.item) << c.keyword;
    // In the other direction, each item writes back one stored keyword. Item 4 writes "akimbo",
    // never "two_controller", and item 0 writes "mouselook" even though that text selected item 0
    // only by falling through.
    const char* stored[] = {"mouselook", "freelook", "dual_analog", "hybrid", "akimbo"};
    for (size_t i = 0; i < kGameModeItems.size(); ++i) EXPECT_EQ(gameModeText(kGameModeItems[i]), stored[i]);
}

TEST(GameInfoTexts, TypeAndSchemaVersion) {
    EXPECT_EQ(gameTypeIndex("fps"), 1);
    // Only the lowercase keyword selects the fps item. Yet gameTypeText lowercases the shown
    // caption, so "FPS" writes back as "fps".
    EXPECT_EQ(gameTypeIndex("FPS"), 0);
    EXPECT_EQ(gameTypeIndex("adventure"), 0);
    EXPECT_EQ(gameTypeText("FPS"), "fps");
    EXPECT_EQ(gameTypeText("None"), "none");
    const struct {
        const char* version;
        int item;
    } versions[] = {{"1.0", 0}, {"1.1", 1}, {"1.2", 2}, {"1.3", 2}, {"", 2}, {"1.10", 2}};
    // Every version other than "1.0" and "1.1" selects item 2, including the empty text, "1.3" and
    // "1.10".
    for (const auto& c : versions) EXPECT_EQ(schemaVersionIndex(c.version), c.item) << c.version;
}

TEST(GameInfoTexts, FileNameIsCutAtTheLastSeparatorOfEitherKind) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\Games\\run.exe", "run.exe"}, {"/usr/games/doom", "doom"},
                 {"Z:/wine\\mixed/game.exe", "game.exe"}, {"plain.exe", "plain.exe"},
                 {"C:\\Games\\", ""}, {"", ""}};
    // Backslash and slash both count as separators, even mixed in one path. A path ending in a
    // separator gives an empty name.
    for (const auto& c : cases) EXPECT_EQ(fileNameOfPath(c.path), c.name) << c.path;
}

}  // namespace
