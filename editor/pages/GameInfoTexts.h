// How the Game Information page maps the game's texts to its lists and back.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

inline constexpr std::array<const char*, 2> kGameTypeItems = {"None", "FPS"};
inline constexpr std::array<const char*, 5> kGameModeItems = {"Mouselook", "Freelook", "Dual Analog", "Hybrid",
                                                              "Akimbo"};
inline constexpr std::array<const char*, 3> kSchemaVersionItems = {"1.0", "1.1", "1.2"};

// The "Game Type" item: 1 ("FPS") exactly for "fps", else 0 ("None").
int gameTypeIndex(const std::string& gameType);
// The game_type text of an item: the item in lower case.
std::string gameTypeText(const std::string& item);

// The "Game Mode" item of a game_mode text: freelook, dual_analog, hybrid,
// akimbo and two_controller have their own; anything else is Mouselook.
int gameModeIndex(const std::string& gameMode);
// The game_mode text of an item: lower case, "dual analog" as "dual_analog".
std::string gameModeText(const std::string& item);

// The "Requires Schema Version" item equal to the text; the last ("1.2")
// when none is.
int schemaVersionIndex(const std::string& version);

// The part of a path after its last '/' or '\' (the whole text without one).
std::string fileNameOfPath(const std::string& path);

}  // namespace velkaro::editor
