// The main window's game and binding-group commands: new, delete and
// duplicate games; new, rename (or merge) and delete binding groups.
#include "editor/main/CVelkaroEditorDlgg.h"

#include "editor/main/CGUIDeleteBindingGroupDlg.h"
#include "editor/main/CNameDlg.h"
#include "editor/main/EditorServices.h"
#include "editor/model/EditorGame.h"

#include <QTreeWidget>

namespace velkaro::editor {

// The new game starts with the default binding group (empty name, empty enabled value). It goes at
// the end of the list and becomes current. enterGameState is called so the pages and controls
// exist even when this is the first game.
void CVelkaroEditorDlgg::OnNewGame() {
    auto game = std::make_unique<EditorGame>();
    game->setFullName("**NEWGAME**");
    game->addBindingGroup("", "");
    m_games.push_back(std::move(game));
    m_currentGame = m_games.back().get();
    enterGameState();
    RefreshAll();
    m_gamesList->setFocus();
}

void CVelkaroEditorDlgg::OnDeleteGame() {
    // Deletion follows the selected row of the games list, not m_currentGame. The bounds check
    // stops a row the list shows but the vector lacks.
    const int row = selectedRow(m_gamesList);
    if (row < 0 || row >= static_cast<int>(m_games.size())) return;
    if (!m_services.askWarning(this, QStringLiteral("Are you sure you want to delete this game?"))) return;

    // Erasing the unique_ptr destroys the game, so the pages detach and m_currentGame is cleared
    // before that happens.
    detachPages();
    m_currentGame = nullptr;
    m_games.erase(m_games.begin() + row);
    if (m_games.empty()) {
        // The file path stays: Save As would start afresh anyway.
        enterNoGameState();
        syncGameRows();
        return;
    }
    // The game that moved into the deleted row becomes current, or the new last one when the last
    // was deleted. With three games, deleting row 2 gives min(2, 1) = 1, while deleting row 0
    // selects the former second game.
    m_currentGame = m_games[std::min(static_cast<size_t>(row), m_games.size() - 1)].get();
    RefreshAll();
    m_gamesList->setFocus();
}

void CVelkaroEditorDlgg::OnEditDuplicateGame() {
    if (!m_currentGame) return;
    // The copy is appended at the end and becomes current, and the original keeps its row.
    m_games.push_back(m_currentGame->clone());
    m_currentGame = m_games.back().get();
    RefreshAll();
    m_gamesList->setFocus();
}

void CVelkaroEditorDlgg::OnNewBindingGroup() {
    if (!m_currentGame) return;
    CNameDlg dialog(m_services, this);
    // m_showEnabled makes the dialog ask for the enabled value as well as the name.
    dialog.m_showEnabled = true;
    if (dialog.exec() == QDialog::Accepted) {
        if (dialog.m_name.isEmpty()) {
            m_services.showError(this, QStringLiteral("You must name the binding group"));
            return;
        }
        // An existing name is not refused: that group takes the new state.
        m_currentGroup = dialog.m_name.toStdString();
        // The enabled value is stored as typed. Elsewhere only the exact text "true" counts as
        // enabled.
        m_currentGame->addBindingGroup(m_currentGroup, dialog.m_enabled.toStdString());
    }
    // The index rebuild and refresh also run when the dialog was cancelled.
    m_currentGame->rebuildGroupIndex();
    RefreshAll();
    m_groupList->setFocus();
}

void CVelkaroEditorDlgg::OnBindingGroupListDblClick(int row) {
    // The row is checked against the group list's rows, and the name comes from that list.
    if (!m_currentGame || row < 0 || row >= m_groupList->topLevelItemCount()) return;
    const std::string oldName = groupNameAt(row);
    // The default group keeps its (empty) name.
    if (oldName.empty()) return;

    CNameDlg dialog(m_services, this);
    dialog.m_showEnabled = true;
    dialog.m_name = QString::fromStdString(oldName);
    // The dialog opens with the enabled value stored under the old name.
    dialog.m_enabled = QString::fromStdString(m_currentGame->getBindingGroups()[oldName]);
    if (dialog.exec() == QDialog::Accepted) {
        const std::string newName = dialog.m_name.toStdString();
        const std::string enabled = dialog.m_enabled.toStdString();
        // The question is asked only when the name changes to one the list already shows.
        // Answering No leaves everything as it was, with no rebuild or refresh. Unlike New, the
        // name is not checked for being empty here.
        if (newName != oldName && groupRowOf(newName) >= 0 &&
            !m_services.askWarning(this, QStringLiteral("Are you sure you want to merge bindings?"))) {
            return;
        }
        m_currentGroup = newName;
        // The target group is added or updated first. Only then is the old group renamed into it,
        // with the enabled text turned into a bool. When the name is unchanged, this line only
        // updates the enabled value.
        m_currentGame->addBindingGroup(newName, enabled);
        if (newName != oldName) m_currentGame->renameBindingGroup(oldName, newName, enabled == "true");
    }
    m_currentGame->rebuildGroupIndex();
    RefreshAll();
}

void CVelkaroEditorDlgg::OnDeleteBindingGroup() {
    const int row = selectedRow(m_groupList);
    // Only a negative row is refused here, and the name comes from the group list.
    if (!m_currentGame || row < 0) return;
    const std::string name = groupNameAt(row);

    CGUIDeleteBindingGroupDlg dialog(this);
    dialog.m_groupName = QString::fromStdString(name);
    if (dialog.exec() != QDialog::Accepted) return;

    // The empty-name check applies only to the delete choice, so the default group's contents can
    // still be moved to a target.
    if (dialog.m_choice == CGUIDeleteBindingGroupDlg::deleteChoice()) {
        if (name.empty()) {
            m_services.showError(this, QStringLiteral("You cannot delete the default binding group"));
            return;
        }
        m_currentGame->deleteBindingGroup(name);
    } else {
        // Everything of the group goes to the target, which takes the
        // group's enabled state; the target becomes the current group.
        const std::string target = dialog.m_targetGroup.toStdString();
        // The enabled state is read before the rename, because the rename moves the group away
        // under this name.
        const bool enabled = m_currentGame->getBindingGroups()[name] == "true";
        m_currentGame->renameBindingGroup(name, target, enabled);
        m_currentGroup = target;
    }
    // Both choices end with the index rebuilt and the lists refreshed.
    m_currentGame->rebuildGroupIndex();
    RefreshAll();
    m_groupList->setFocus();
}

}  // namespace velkaro::editor
