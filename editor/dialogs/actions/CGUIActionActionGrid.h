// "ActionGrid Editor": edits an action grid action, which runs the action
// of the cell the pointer is in. On top of the grid editor base
// (CGUIActionGrid.h) it keeps one action per cell, captions each cell button
// after its action, lets the user set the width of the cell buttons, and
// edits a cell on a click, or through "New" and "Edit" of a cell's context
// menu. A cell holds a key, mouse button, mouse wheel or type-string action,
// edited in that kind's dialog; "New" (and a click on a cell of another
// kind) picks a new kind first.
//
// The editor works on copies of the cells (ActionGridCells.h): OK hands them
// to the grid, Cancel leaves every cell of the grid as it was.
#pragma once

#include "editor/dialogs/actions/ActionGridCells.h"
#include "editor/dialogs/actions/CGUIActionGrid.h"

class QSlider;

namespace velkaro::editor {

class CGUIActionActionGrid : public CGUIActionGrid {
    Q_OBJECT

public:
    CGUIActionActionGrid(EditorContext& context, QWidget* parent);

    // The cells, as copies; the caller fills them before exec() and hands
    // them to the grid after OK.
    ActionGridCells cells;

    // Edits the cell's action in its dialog, or (`isNew`, or a cell its
    // dialogs do not edit) replaces it by one of a kind the user picks.
    void EditCell(int cell, bool isNew);

protected:
    void OnCellClicked(int controlId) override;
    void CreateCellButtons() override;
    void OnOK() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void replaceCell(size_t cell);

    QSlider* m_buttonWidthSlider;
};

}  // namespace velkaro::editor
