// The New Condition picker ("New Condition"): every condition type, "Button
// Press" first shown.
#pragma once

#include "editor/dialogs/TypePickerDlg.h"

namespace velkaro::editor {

class CNewConditionDlg : public TypePickerDlg {
    Q_OBJECT

public:
    CNewConditionDlg(EditorServices& services, QWidget* parent);

protected:
    std::optional<Entry> entryOf(const std::string& name) const override;
    void OnInitDialog() override;
};

}  // namespace velkaro::editor
