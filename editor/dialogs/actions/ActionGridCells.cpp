/*
 * Each Cell owns an editable clone of an action and keeps a plain pointer to the grid action it
 * came from. That pointer is null for a cell made here. copiesOf builds the cells; fillTo, replace
 * and truncate change only the copies; handOver settles everything with the grid in one step and
 * empties the cells. sameAction decides whether a copy is still unchanged.
 */
#include "editor/dialogs/actions/ActionGridCells.h"

#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"

#include <algorithm>
#include <typeinfo>

namespace velkaro::editor {
namespace {

// Actions are equal only when their dynamic types and their texts() match, so a key action and a
// type-string action with the same text differ.
bool sameAction(const CZVKAction& one, const CZVKAction& other) {
    return typeid(one) == typeid(other) && one.texts() == other.texts();
}

}  // namespace

ActionGridCells ActionGridCells::copiesOf(const ActionGridAction& grid) {
    ActionGridCells cells;
    // The source pointer is kept only so handOver can compare against it and reuse it; it is never
    // written through.
    for (CZVKAction* action : grid.getActionList()) cells.m_cells.push_back({action->clone(), action});
    return cells;
}

// New cells have no source, so handOver always hands them to the grid.
void ActionGridCells::fillTo(size_t count) {
    while (m_cells.size() < count) m_cells.push_back({std::make_unique<KeyPressAction>(), nullptr});
}

void ActionGridCells::replace(size_t index, std::unique_ptr<CZVKAction> action) {
    // An out-of-range index or a null action is ignored. A replaced cell loses its source, so even
    // an identical replacement is handed over as a new object.
    if (index >= m_cells.size() || !action) return;
    m_cells[index] = {std::move(action), nullptr};
}

// This never grows the cells; a count at or above size() changes nothing.
void ActionGridCells::truncate(size_t count) {
    if (count < m_cells.size()) m_cells.resize(count);
}

void ActionGridCells::handOver(ActionGridAction& grid) {
    const std::vector<CZVKAction*> before = grid.getActionList();
    std::vector<CZVKAction*> after;
    std::vector<std::unique_ptr<CZVKAction>> handed;
    for (Cell& cell : m_cells) {
        // A source no longer in the grid's list is not reused.
        const bool stillOwn = std::find(before.begin(), before.end(), cell.source) != before.end();
        // A source is reused at most once. For example, with grid [A, B] and cell 1 edited, after
        // becomes [A, B'], B' is handed over and B is deleted below.
        if (cell.source && stillOwn && sameAction(*cell.copy, *cell.source) &&
            std::find(after.begin(), after.end(), cell.source) == after.end()) {
            after.push_back(cell.source);
        } else {
            after.push_back(cell.copy.get());
            handed.push_back(std::move(cell.copy));
        }
    }
    grid.setActionList(after);
    // The grid owns what it was handed; what it let go of is ours to delete.
    for (auto& action : handed) (void)action.release();
    // Deletes only the old actions that are not in the new list; reused sources survive.
    for (CZVKAction* old : before) {
        if (std::find(after.begin(), after.end(), old) == after.end()) delete old;
    }
    // This destroys the copies whose source was kept, so a second call hands over nothing.
    m_cells.clear();
}

std::string cellCaption(const CZVKAction& action) {
    if (const auto* key = dynamic_cast<const KeyPressAction*>(&action)) return key->getWhich();
    if (const auto* button = dynamic_cast<const MouseButtonAction*>(&action)) {
        const std::string which = button->getWhich();
        // Any other value, including an unknown one, shows "LMB".
        if (which == "right") return "RMB";
        if (which == "middle") return "MMB";
        return "LMB";
    }
    if (const auto* wheel = dynamic_cast<const MouseWheelAction*>(&action)) {
        // Any direction other than "up" shows "Scroll Dwn".
        return wheel->getDirection() == "up" ? "Scroll Up" : "Scroll Dwn";
    }
    if (const auto* typing = dynamic_cast<const TypeStringAction*>(&action)) return typing->getString();
    return {};
}

bool isEditableCell(const CZVKAction& action) {
    // These are the same four types for which cellCaption has a caption.
    return dynamic_cast<const KeyPressAction*>(&action) || dynamic_cast<const MouseButtonAction*>(&action) ||
           dynamic_cast<const MouseWheelAction*>(&action) || dynamic_cast<const TypeStringAction*>(&action);
}

const std::vector<std::string>& cellActionTypes() {
    static const std::vector<std::string> kTypes = {"Key", "Mouse Button", "Mouse Wheel", "Type String"};
    return kTypes;
}

}  // namespace velkaro::editor
