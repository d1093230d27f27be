/*
 * Gives the grid editor one action per cell and captions each cell button after its action. Each
 * rebuild of the buttons first lets the base lay them out, then grows the cell list to rows ×
 * columns and sets the captions. A click on a cell button, or "New" or "Edit" in a button's
 * context menu, goes through EditCell. EditCell either opens the action's own editor or has the
 * user pick a kind for a fresh action, and rebuilds the buttons afterwards. OK rebuilds once more,
 * asks before dropping cells beyond the stored counts, trims the list and leaves the rest to the
 * base.
 */
#include "editor/dialogs/actions/CGUIActionActionGrid.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/main/EditorContext.h"
#include "editor/model/CZVKAction.h"
#include "gui/ControlIdentity.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

namespace velkaro::editor {

CGUIActionActionGrid::CGUIActionActionGrid(EditorContext& context, QWidget* parent)
    : CGUIActionGrid(context, parent, QStringLiteral("ActionGrid Editor"),
                     QStringLiteral("ZVK_File_Actions_ActionGrid.htm")),
      m_buttonWidthSlider(identify(new QSlider(Qt::Horizontal), "buttonWidth", actionids::kButtonWidth)) {
    // The slider writes the base's m_buttonWidth, which the base passes on when it lays out the
    // cell buttons, so a move resizes them at once.
    m_buttonWidthSlider->setRange(24, 92);
    m_buttonWidthSlider->setSingleStep(2);
    m_buttonWidthSlider->setPageStep(10);
    m_buttonWidthSlider->setTickInterval(10);
    m_buttonWidthSlider->setTickPosition(QSlider::TicksBelow);
    // setValue runs before the connect below, so the opening value triggers no rebuild.
    m_buttonWidthSlider->setValue(m_buttonWidth);
    addSideRow("Button Width", "buttonWidth", m_buttonWidthSlider);
    connect(m_buttonWidthSlider, &QSlider::valueChanged, this, [this](int width) {
        m_buttonWidth = width;
        // A rebuild reapplies the width to every cell button.
        CreateCellButtons();
    });
}

void CGUIActionActionGrid::CreateCellButtons() {
    // The base rebuilds first, so cellButtons() below already holds the buttons for the current
    // counts.
    CGUIActionGrid::CreateCellButtons();
    // With a zero row or column count the cell list is left untouched, so a count cleared for a
    // moment loses no actions.
    if (shownRows() <= 0 || shownColumns() <= 0) return;
    // The product is taken in size_t: for example, 3 rows × 4 columns asks for 12 cells.
    cells.fillTo(static_cast<size_t>(shownRows()) * static_cast<size_t>(shownColumns()));
    const std::vector<QPushButton*>& buttons = cellButtons();
    // Both bounds are checked, since the cell list and the button list need not be the same
    // length.
    for (size_t i = 0; i < cells.size() && i < buttons.size(); ++i) {
        // A caption from the file is shown as it stands: an "&" in it is no
        // mnemonic.
        QString caption = shownText(cellCaption(cells.at(i)));
        buttons[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}

void CGUIActionActionGrid::OnCellClicked(int controlId) {
    // Only cell button ids map to cells; the offset from kFirstCell is the cell index, so
    // kFirstCell + 5 edits cell 5.
    if (controlId >= actionids::kFirstCell && controlId <= actionids::kLastCell) {
        EditCell(controlId - actionids::kFirstCell, false);
    }
}

void CGUIActionActionGrid::EditCell(int cell, bool isNew) {
    // An index outside the cell list, such as one from a button with no cell behind it, does
    // nothing.
    if (cell < 0 || static_cast<size_t>(cell) >= cells.size()) return;
    const auto index = static_cast<size_t>(cell);
    // The cell is edited in place only if no new action was asked for and its action is of a kind
    // the dialogs edit; otherwise it is replaced.
    if (!isNew && isEditableCell(cells.at(index))) {
        DialogFactory::standard().editAction(context(), this, cells.at(index), false);
    } else {
        replaceCell(index);
    }
    // The rebuild runs even after a cancelled edit, and refreshes the cell's caption.
    CreateCellButtons();
}

void CGUIActionActionGrid::replaceCell(size_t cell) {
    // The cell keeps its old action if the picker is cancelled, the picked name matches no type,
    // or the new action's editor is declined.
    CNewActionDlg picker(context().services(), this);
    picker.m_typeList = cellActionTypes();
    if (picker.exec() != QDialog::Accepted) return;
    const ActionType* type = findActionType(picker.GetTypeName());
    if (!type) return;
    std::unique_ptr<CZVKAction> action = type->create();
    if (!DialogFactory::standard().editAction(context(), this, *action, true)) return;
    // The new action goes into the cell only after its editor has accepted it.
    cells.replace(cell, std::move(action));
}

void CGUIActionActionGrid::contextMenuEvent(QContextMenuEvent* event) {
    const std::vector<QPushButton*>& buttons = cellButtons();
    QWidget* under = childAt(event->pos());
    // A right-click opens the menu only over a cell button; anywhere else it is ignored.
    const auto found = std::find(buttons.begin(), buttons.end(), under);
    if (found == buttons.end()) return;
    // A button's place in the list is its cell index, as in CreateCellButtons.
    m_selectedCell = static_cast<int>(found - buttons.begin());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("cellMenu"));
    QAction* newCell = menu.addAction(QStringLiteral("New"));
    newCell->setObjectName(QStringLiteral("cellNew"));
    newCell->setProperty(kControlIdProperty, actionids::kCellNew);
    QAction* editCell = menu.addAction(QStringLiteral("Edit"));
    editCell->setObjectName(QStringLiteral("cellEdit"));
    editCell->setProperty(kControlIdProperty, actionids::kCellEdit);
    QAction* chosen = menu.exec(event->globalPos());
    // A dismissed menu returns no action, so neither branch runs.
    if (chosen == newCell) EditCell(m_selectedCell, true);
    if (chosen == editCell) EditCell(m_selectedCell, false);
}

void CGUIActionActionGrid::OnOK() {
    // Every cell gets an action, also the cells of counts typed into the
    // boxes since the last rebuild: the engine wants one per cell.
    CreateCellButtons();
    // If the user declines, the dialog stays open and every cell stays as it was.
    if (!confirmDroppingCells(cells.size())) return;
    // For example, 12 cells with counts stored as 2 × 3 keep cells 0 to 5.
    cells.truncate(cellsToStore());
    // The base stores the controller and counts and accepts the dialog.
    CGUIActionGrid::OnOK();
}

}  // namespace velkaro::editor
