// Controller texts ("P1L", "P1R", "P2L", "P2R") as the dialogs show them: a
// player list ("Player 1", "Player 2") and a hand list ("Left", "Right"),
// each by its item index.
#pragma once

#include <string>

namespace velkaro::editor {

struct PlayerAndHand {
    int player;  // 0 "Player 1", 1 "Player 2"
    int hand;    // 0 "Left", 1 "Right"
};

// The hand shown for a text that names no hand the dialog knows.
enum class UnknownHand { Left, Right };

// Player 2 for "P2L" and "P2R", else player 1; the hand named by the text,
// else `unknown`.
PlayerAndHand playerAndHandOf(const std::string& controller, UnknownHand unknown);

// The controller text of a player and hand index; anything but 0 counts as
// player 2 or the right hand.
std::string controllerOf(int player, int hand);

}  // namespace velkaro::editor
