// How a controller text ("P1L", "P1R", "P2L", "P2R") is shown as two lists,
// a player list ("Player 1", "Player 2") and a hand list ("Left", "Right"),
// and read back. Showing: Player 2 exactly for "P2L" and "P2R", Right exactly
// for "P1R" and "P2R" (any other text shows Player 1, Left). Reading: the
// lower-cased player entry "player 1" gives P1, anything else P2; the hand
// entry "left" gives L, anything else R.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

inline constexpr std::array<const char*, 2> kPlayerEntries = {"Player 1", "Player 2"};
inline constexpr std::array<const char*, 2> kHandEntries = {"Left", "Right"};

int playerEntryOf(const std::string& controller);
int handEntryOf(const std::string& controller);
// The controller text of the two entries' captions.
std::string controllerOf(const std::string& playerCaption, const std::string& handCaption);

}  // namespace velkaro::editor
