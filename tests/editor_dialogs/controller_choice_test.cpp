// A controller text as the Player and Controller lists show it, and back.
#include <gtest/gtest.h>

#include "editor/dialogs/ControllerChoice.h"

namespace {

using namespace velkaro::editor;

// Each row gives a controller text, the Player and Hand list indexes it should select, and the
// text rebuilt from the entries at those indexes; an empty, lower-case or third-player text
// selects index 0 in both lists and so comes back as "P1L".
TEST(ControllerChoice, TextsShowAsPlayerAndHandAndComeBack) {
    const struct {
        const char* text;
        int player, hand;
        const char* back;
    } cases[] = {
        {"P1L", 0, 0, "P1L"}, {"P1R", 0, 1, "P1R"}, {"P2L", 1, 0, "P2L"}, {"P2R", 1, 1, "P2R"},
        {"", 0, 0, "P1L"},    {"p2r", 0, 0, "P1L"}, {"P3R", 0, 0, "P1L"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playerEntryOf(c.text), c.player) << c.text;
        EXPECT_EQ(handEntryOf(c.text), c.hand) << c.text;
        EXPECT_EQ(controllerOf(kPlayerEntries[static_cast<size_t>(c.player)], kHandEntries[static_cast<size_t>(c.hand)]),
                  c.back);
    }
    // controllerOf reads the entry texts: "PLAYER 1" with "LEFT" gives P1L, and texts it does not
    // recognise end up as Player 2 and Right.
    EXPECT_EQ(controllerOf("PLAYER 1", "LEFT"), "P1L");
    EXPECT_EQ(controllerOf("anything", "else"), "P2R");
}

}  // namespace
