/*
 * Fills the texts of a games-list row from an EditorGame.
 */
#include "editor/main/ListRows.h"

#include "editor/model/EditorGame.h"

namespace velkaro::editor {

GameListRow gameListRow(const EditorGame& game) {
    GameListRow row;
    row.name = game.getFullName();
    // Exact, case-sensitive compare: a type of "FPS" or "fps " leaves the mode empty.
    if (game.getGameType() == "fps") row.mode = game.getGameMode();
    return row;
}

}  // namespace velkaro::editor
