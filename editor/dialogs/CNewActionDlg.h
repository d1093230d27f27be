// The New Action picker ("New Action"): every action type, "Key" first
// shown; or only the names of a caller's list (the action grid offers four),
// the first of them shown.
#pragma once

#include "editor/dialogs/TypePickerDlg.h"

namespace velkaro::editor {

class CNewActionDlg : public TypePickerDlg {
    Q_OBJECT

public:
    CNewActionDlg(EditorServices& services, QWidget* parent);

    // Filled before exec() to offer only these names.
    std::vector<std::string> m_typeList;

protected:
    std::optional<Entry> entryOf(const std::string& name) const override;
    void OnInitDialog() override;
};

}  // namespace velkaro::editor
