// The mouse pointer modes as the pointer dialog, the default mode dialog and
// the Mouse Pointer page see them: the Mode list, the Mode Filter, which
// parameter panel a mode shows, and the game type and mode a pointer's mode
// gives its game.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

// The Mode list's items; an item's mode text is its caption in lower case.
inline constexpr std::array<const char*, 12> kPointerModeItems = {
    "Wand",    "Mouselook",   "Mouselook+",   "Freelook",     "Hybrid",       "Akimbo",
    "Wheel",   "Position",    "Orientation",  "Flight_Stick", "Direct_Angle", "Debug"};
// The Mode Filter's entries: the Mode list's items but "Debug".
inline constexpr int kModeFilterEntryCount = 11;

enum class PointerPanel { None, Wand, Mouselook, Freelook, Hybrid };

// The Mode list item a mode text selects on opening: its own item, "fps"
// Mouselook, "mouselook_plus" Mouselook+, "two_controller" Akimbo, and Wand
// for any other text.
int pointerModeItem(const std::string& mode);
// The mode text an item writes: its caption in lower case ("wand" for an
// index outside the list).
std::string pointerModeText(int item);

// The Mode Filter entry selected on opening (-1 for none): the entry of the
// mode's item, but Mouselook for "debug" and for a text the list lacks.
int openingFilterEntry(const std::string& mode);
// The panel shown on opening: by the mode's item, but the mouselook panel for
// a text the list lacks.
PointerPanel openingPanel(const std::string& mode);
// The panel a Mode Filter entry shows (-1: a click beside the entries, which
// shows the mouselook panel).
PointerPanel filterEntryPanel(int entry);

// What a pointer's mode makes of its game: the game type ("fps" or "") and
// game mode.
struct GameTypeAndMode {
    std::string type;
    std::string mode;
};
GameTypeAndMode gameTypeAndModeOf(const std::string& pointerMode);

}  // namespace velkaro::editor
