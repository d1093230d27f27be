// The texts of the main window's list rows, taken from the model.
#pragma once

#include <string>

namespace velkaro::editor {

class EditorGame;

// A games row: "Name" is the full name; "Mode" the game mode, shown only
// when the game type is exactly "fps".
struct GameListRow {
    std::string name;
    std::string mode;
};

GameListRow gameListRow(const EditorGame& game);

}  // namespace velkaro::editor
