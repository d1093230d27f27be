/*
 * Converts between controller texts and the player and hand list indexes.
 */
#include "editor/dialogs/ControllerChoice.h"

namespace velkaro::editor {

PlayerAndHand playerAndHandOf(const std::string& controller, UnknownHand unknown) {
    // For example, "P1R" gives {0, 1}, and "p2l" (lower case) gives player 0 with the hand taken
    // from `unknown`.
    PlayerAndHand shown{controller == "P2L" || controller == "P2R" ? 1 : 0, unknown == UnknownHand::Left ? 0 : 1};
    if (controller == "P1L" || controller == "P2L") shown.hand = 0;
    if (controller == "P1R" || controller == "P2R") shown.hand = 1;
    return shown;
}

std::string controllerOf(int player, int hand) {
    // Only player 0 counts as player 1, so a player of -1 gives a "P2" text.
    if (player == 0) return hand == 0 ? "P1L" : "P1R";
    return hand == 0 ? "P2L" : "P2R";
}

}  // namespace velkaro::editor
