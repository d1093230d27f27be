#include "editor/dialogs/ControllerChoice.h"

#include <algorithm>
#include <cctype>

namespace velkaro::editor {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int playerEntryOf(const std::string& controller) { return controller == "P2L" || controller == "P2R" ? 1 : 0; }

int handEntryOf(const std::string& controller) { return controller == "P1R" || controller == "P2R" ? 1 : 0; }

std::string controllerOf(const std::string& playerCaption, const std::string& handCaption) {
    std::string text = lowered(playerCaption) == "player 1" ? "P1" : "P2";
    text += lowered(handCaption) == "left" ? "L" : "R";
    return text;
}

}  // namespace velkaro::editor
