/*
 * Fills the New Condition picker with every condition type, with Button Press selected, and
 * resolves a name to its display name, description and help topic.
 */
#include "editor/dialogs/CNewConditionDlg.h"

#include "editor/dialogs/ConditionTypes.h"

namespace velkaro::editor {

CNewConditionDlg::CNewConditionDlg(EditorServices& services, QWidget* parent)
    : TypePickerDlg(services, parent, 1091, 1017) {
    setObjectName(QStringLiteral("NewConditionDialog"));
    setWindowTitle(QStringLiteral("New Condition"));
    m_typeName = "Button Press";
}

void CNewConditionDlg::OnInitDialog() {
    std::vector<std::string> names;
    for (const ConditionType& type : conditionTypes()) names.emplace_back(type.displayName);
    setNames(std::move(names), "Button Press");
}

std::optional<TypePickerDlg::Entry> CNewConditionDlg::entryOf(const std::string& name) const {
    const ConditionType* type = findConditionType(name);
    // A name that is not among the condition types gives no entry at all.
    if (!type) return std::nullopt;
    return Entry{type->displayName, type->description(), type->helpTopic};
}

}  // namespace velkaro::editor
