// The Bindings page's condition and action commands: New asks the picker for
// a type, makes a model object of it and has its dialog (through the dialog
// factory) fill it; a double click has the dialog of the object's kind edit
// it. After OK the object is stored, the page refreshed, and the binding and
// the last row of the list marked. Cancel anywhere changes nothing.
#include "editor/pages/CBindingsDlg.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/ConditionTypes.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/main/EditorContext.h"
#include "editor/model/Conditions.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/PageLists.h"

#include <QTreeWidget>

namespace velkaro::editor {

void CBindingsDlg::OnNewCondition() {
    const int bindingRow = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding) return;
    CNewConditionDlg picker(context().services(), this);
    if (picker.exec() != QDialog::Accepted) return;
    const ConditionType* type = findConditionType(picker.GetTypeName());
    if (!type) return;
    std::unique_ptr<CZVKCondition> condition = type->create();
    if (!m_factory->editCondition(context(), this, *condition, true)) return;
    CZVKCondition* stored = condition.get();
    StoreCondition(*binding, std::move(condition), bindingRow);
    // A new joystick condition may want a joystick configuration. A
    // configuration made there refreshes every page, so the binding and its
    // new condition are marked again afterwards.
    if (dynamic_cast<JoystickCondition*>(stored)) {
        context().CheckJoystickConfig(stored);
        finishEdit(bindingRow, m_conditionsList);
    }
}

void CBindingsDlg::OnEditCondition(int row) {
    const int bindingRow = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding) return;
    const std::vector<CZVKCondition*> conditions = binding->getConditions();
    if (row < 0 || row >= static_cast<int>(conditions.size())) return;
    if (!m_factory->editCondition(context(), this, *conditions[static_cast<size_t>(row)], false)) return;
    StoreCondition(*binding, nullptr, bindingRow);
}

void CBindingsDlg::OnNewAction() {
    const int bindingRow = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding) return;
    CNewActionDlg picker(context().services(), this);
    if (picker.exec() != QDialog::Accepted) return;
    const ActionType* type = findActionType(picker.GetTypeName());
    if (!type) return;
    std::unique_ptr<CZVKAction> action = type->create();
    if (!m_factory->editAction(context(), this, *action, true)) return;
    CommitAction(*binding, std::move(action), bindingRow);
}

void CBindingsDlg::OnEditAction(int row) {
    const int bindingRow = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding) return;
    const std::vector<CZVKAction*> actions = binding->getActions();
    if (row < 0 || row >= static_cast<int>(actions.size())) return;
    if (!m_factory->editAction(context(), this, *actions[static_cast<size_t>(row)], false)) return;
    CommitAction(*binding, nullptr, bindingRow);
}

void CBindingsDlg::StoreCondition(EditorBinding& binding, std::unique_ptr<CZVKCondition> created, int bindingRow) {
    if (created) {
        binding.addCondition(std::move(created));
        m_game->rebuildGroupIndex();
    }
    finishEdit(bindingRow, m_conditionsList);
}

void CBindingsDlg::CommitAction(EditorBinding& binding, std::unique_ptr<CZVKAction> created, int bindingRow) {
    if (created) {
        binding.addAction(std::move(created));
        m_game->rebuildGroupIndex();
    }
    finishEdit(bindingRow, m_actionsList);
}

void CBindingsDlg::finishEdit(int bindingRow, QTreeWidget* list) {
    context().RefreshAll();
    selectBindingRow(bindingRow);
    // The last row, also after editing a row above it.
    selectRow(list, list->topLevelItemCount() - 1);
    list->setFocus();
}

}  // namespace velkaro::editor
