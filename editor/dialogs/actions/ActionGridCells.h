// The cells of an action grid while its editor is open: copies of the
// grid's cell actions, so that editing, replacing or adding a cell touches
// the grid only when the editor's OK hands the cells over; after Cancel the
// copies are simply dropped. No Qt here.
#pragma once

#include "editor/model/CZVKAction.h"

#include <memory>
#include <string>
#include <vector>

namespace velkaro::editor {

class ActionGridAction;

class ActionGridCells {
public:
    ActionGridCells() = default;
    // Copies of the grid's cells, in order.
    static ActionGridCells copiesOf(const ActionGridAction& grid);

    size_t size() const { return m_cells.size(); }
    CZVKAction& at(size_t index) { return *m_cells[index].copy; }
    const CZVKAction& at(size_t index) const { return *m_cells[index].copy; }

    // Appends a key action of "a" for every missing cell up to `count`.
    void fillTo(size_t count);
    // The cell's action becomes `action`.
    void replace(size_t index, std::unique_ptr<CZVKAction> action);
    // Drops the cells from `count` on.
    void truncate(size_t count);

    // Gives the grid these cells. A cell left as it was copied stays the
    // grid's own action (so an untouched grid is saved as it was read); the
    // grid's actions that are no longer cells are deleted.
    void handOver(ActionGridAction& grid);

private:
    struct Cell {
        std::unique_ptr<CZVKAction> copy;
        // The grid's action it was copied from; null for a new cell.
        CZVKAction* source = nullptr;
    };
    std::vector<Cell> m_cells;
};

// The caption of a cell's button: the key of a key action; "RMB", "MMB" or
// "LMB" for a mouse button; "Scroll Up" or "Scroll Dwn" for the wheel; the
// string of a type-string action; nothing for any other action.
std::string cellCaption(const CZVKAction& action);

// Whether the cell's own dialog edits it (key, mouse button, mouse wheel,
// type string); any other cell is replaced through the picker.
bool isEditableCell(const CZVKAction& action);

// The names the picker offers for a cell.
const std::vector<std::string>& cellActionTypes();

}  // namespace velkaro::editor
