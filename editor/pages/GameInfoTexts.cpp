/*
 * Converts the game's game_type, game_mode and schema-version texts to item positions in the Game
 * Information lists, and list items back to texts. Texts are matched exactly and case-sensitively.
 */
#include "editor/pages/GameInfoTexts.h"

#include <algorithm>
#include <cctype>

namespace velkaro::editor {
namespace {

std::string lowerCase(std::string text) {
    // Each byte goes through unsigned char, because std::tolower with a negative char value is
    // undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int gameTypeIndex(const std::string& gameType) { return gameType == "fps" ? 1 : 0; }

std::string gameTypeText(const std::string& item) { return lowerCase(item); }

int gameModeIndex(const std::string& gameMode) {
    if (gameMode == "freelook") return 1;
    if (gameMode == "dual_analog") return 2;
    if (gameMode == "hybrid") return 3;
    // Both texts map to item 4, so a two_controller game shows as Akimbo and is written back as
    // "akimbo".
    if (gameMode == "akimbo" || gameMode == "two_controller") return 4;
    return 0;
}

std::string gameModeText(const std::string& item) {
    const std::string mode = lowerCase(item);
    // Only "Dual Analog" needs more than lower case; every other mode item already matches its
    // text once lowered.
    return mode == "dual analog" ? "dual_analog" : mode;
}

int schemaVersionIndex(const std::string& version) {
    for (size_t i = 0; i < kSchemaVersionItems.size(); ++i) {
        if (version == kSchemaVersionItems[i]) return static_cast<int>(i);
    }
    // An unknown version such as "2.0" gives 3 - 1 = 2, the "1.2" item.
    return static_cast<int>(kSchemaVersionItems.size()) - 1;
}

std::string fileNameOfPath(const std::string& path) {
    // "a/b\\c.txt" gives "c.txt"; a path that ends in a separator, such as "dir/", gives an empty
    // name.
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace velkaro::editor
