/*
 * Carries a grid action into its editor and back. Each function casts the generic action to its
 * grid kind and fills the editor's public texts only for an existing action. It then runs the
 * editor modally and writes everything back only after OK, returning whether the editor was
 * accepted.
 */
#include "editor/dialogs/actions/GridEditors.h"

#include "editor/dialogs/actions/CGUIActionActionGrid.h"
#include "editor/dialogs/actions/CGUIActionClickGrid.h"
#include "editor/model/GridActions.h"

namespace velkaro::editor {
namespace {

// Copies the three settings both grid kinds share into the editor; storeGrid writes them back
// after OK.
void seedGrid(CGUIActionGrid& editor, const GridAction& grid) {
    editor.controller = grid.getController();
    editor.num_cols = grid.storedNumCols();
    editor.num_rows = grid.storedNumRows();
}

void storeGrid(const CGUIActionGrid& editor, GridAction& grid) {
    grid.setController(editor.controller);
    grid.setNumCols(editor.num_cols);
    grid.setNumRows(editor.num_rows);
}

}  // namespace

bool editClickGrid(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) {
    // The caller must pass a click grid, because static_cast does not check the kind.
    auto& grid = static_cast<ClickGridAction&>(action);
    CGUIActionClickGrid editor(context, parent);
    if (!isNew) {
        seedGrid(editor, grid);
        editor.referenceWidth = grid.getHorizontalResolution();
        editor.referenceHeight = grid.getVerticalResolution();
        editor.change_aspect_mode = grid.getChangeAspectMode();
        editor.pin = grid.getPin();
        editor.mouse_button = grid.getMouseButton();
        editor.positions = grid.getClickPositions();
    }
    if (editor.exec() != QDialog::Accepted) return false;
    storeGrid(editor, grid);
    grid.setHorizontalResolution(editor.referenceWidth);
    grid.setVerticalResolution(editor.referenceHeight);
    grid.setChangeAspectMode(editor.change_aspect_mode);
    grid.setPin(editor.pin);
    grid.setMouseButton(editor.mouse_button);
    grid.setClickPositions(editor.positions);
    return true;
}

bool editActionGrid(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) {
    auto& grid = static_cast<ActionGridAction&>(action);
    CGUIActionActionGrid editor(context, parent);
    if (!isNew) {
        seedGrid(editor, grid);
        // The editor gets copies of the cells. Cancel returns before any write, so the grid keeps
        // its own cells, and handOver passes the edited ones on only after OK.
        editor.cells = ActionGridCells::copiesOf(grid);
    }
    if (editor.exec() != QDialog::Accepted) return false;
    storeGrid(editor, grid);
    editor.cells.handOver(grid);
    return true;
}

}  // namespace velkaro::editor
