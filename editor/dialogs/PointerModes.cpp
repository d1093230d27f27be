/*
 * Maps pointer mode texts to Mode list items, Mode Filter entries and parameter panels, and maps a
 * pointer mode to its game type and mode. knownItem is the shared lookup: it matches the
 * lower-case captions first, then the aliases. The public functions differ only in what they make
 * of an unknown text (-1) or of the Debug item.
 */
#include "editor/dialogs/PointerModes.h"

#include <algorithm>
#include <cctype>

namespace velkaro::editor {
namespace {

// Mode texts of a file that select another item than their own.
struct ModeAlias {
    const char* text;
    int item;
};
// Checked only after the list's own texts, so an alias never shadows a caption; "two_controller"
// selects item 5, Akimbo.
constexpr ModeAlias kAliases[] = {{"fps", 1}, {"mouselook_plus", 2}, {"two_controller", 5}};

// The item of a known mode text, -1 for an unknown one.
int knownItem(const std::string& mode) {
    // Compared with pointerModeText, so the match is against the lower-case caption and is
    // case-sensitive: "wand" is item 0, but "Wand" is unknown.
    for (int item = 0; item < static_cast<int>(kPointerModeItems.size()); ++item) {
        if (mode == pointerModeText(item)) return item;
    }
    for (const ModeAlias& alias : kAliases) {
        if (mode == alias.text) return alias.item;
    }
    return -1;
}

constexpr int kDebugItem = 11;
constexpr int kMouselookItem = 1;

}  // namespace

// knownItem gives -1 for an unknown text, and max turns that into 0, the Wand item.
int pointerModeItem(const std::string& mode) { return std::max(knownItem(mode), 0); }

std::string pointerModeText(int item) {
    // An index outside the list falls back to 0, so pointerModeText(-1) and pointerModeText(12)
    // both give "wand".
    const size_t index = item >= 0 && item < static_cast<int>(kPointerModeItems.size()) ? static_cast<size_t>(item) : 0;
    std::string text = kPointerModeItems[index];
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int openingFilterEntry(const std::string& mode) {
    const int item = knownItem(mode);
    // Example: "debug" (item 11) and an unknown text (-1) both select entry 1, Mouselook; "wheel"
    // keeps its own entry 6.
    return item < 0 || item == kDebugItem ? kMouselookItem : item;
}

PointerPanel openingPanel(const std::string& mode) {
    const int item = knownItem(mode);
    if (item < 0 || item == kDebugItem) return PointerPanel::Mouselook;
    // Items 6 to 10 (Wheel to Direct_Angle) have no parameter panel; Debug has already returned
    // above.
    if (item >= 6) return PointerPanel::None;
    return filterEntryPanel(item);
}

PointerPanel filterEntryPanel(int entry) {
    // Entries 1 and 2, the -1 of a click beside the entries, and entries 6 and up all fall to the
    // mouselook panel; Akimbo (5) shares the hybrid panel.
    switch (entry) {
    case 0:
        return PointerPanel::Wand;
    case 3:
        return PointerPanel::Freelook;
    case 4:
    case 5:
        return PointerPanel::Hybrid;
    default:
        return PointerPanel::Mouselook;
    }
}

GameTypeAndMode gameTypeAndModeOf(const std::string& pointerMode) {
    // "mouselook+" still gives the game mode "mouselook"; any text outside these six gives an
    // empty type and mode.
    if (pointerMode == "mouselook" || pointerMode == "mouselook+") return {"fps", "mouselook"};
    for (const char* mode : {"freelook", "dual_analog", "hybrid", "akimbo"}) {
        if (pointerMode == mode) return {"fps", mode};
    }
    return {"", ""};
}

}  // namespace velkaro::editor
