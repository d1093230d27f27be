/*
 * Fills the New Action picker from the caller's m_typeList or, when that list is empty, from every
 * action type. It also answers the base's lookups of a name.
 */
#include "editor/dialogs/CNewActionDlg.h"

#include "editor/dialogs/ActionTypes.h"

namespace velkaro::editor {

CNewActionDlg::CNewActionDlg(EditorServices& services, QWidget* parent) : TypePickerDlg(services, parent, 1094, 1262) {
    setObjectName(QStringLiteral("NewActionDialog"));
    setWindowTitle(QStringLiteral("New Action"));
    m_typeName = "Key";
}

void CNewActionDlg::OnInitDialog() {
    std::vector<std::string> names = m_typeList;
    std::string selected;
    // Only the full list names a selection, Key. A caller's list is passed with an empty
    // selection.
    if (names.empty()) {
        for (const ActionType& type : actionTypes()) names.emplace_back(type.displayName);
        selected = "Key";
    }
    setNames(std::move(names), selected);
}

std::optional<TypePickerDlg::Entry> CNewActionDlg::entryOf(const std::string& name) const {
    const ActionType* type = findActionType(name);
    if (!type) return std::nullopt;
    return Entry{type->displayName, type->description(), type->helpTopic};
}

}  // namespace velkaro::editor
