// "Mouse Enable Action": whether the action switches the pointer off
// instead of on (Inverted).
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QCheckBox;

namespace velkaro::editor {

class MouseEnableAction;

class CGUIActionMouseEnable : public CUIAction {
    Q_OBJECT

public:
    CGUIActionMouseEnable(EditorContext& context, QWidget* parent);

    std::string inverted;

    void readFrom(const MouseEnableAction& action);
    void writeTo(MouseEnableAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QCheckBox* m_inverted;
};

}  // namespace velkaro::editor
