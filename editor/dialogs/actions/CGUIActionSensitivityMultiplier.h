// "Sensitivity Multiplier Action": the factor the pointer's sensitivity is
// multiplied by while the action is on.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

namespace velkaro::editor {

class RuledNumberBox;
class SensitivityMultiplierAction;

class CGUIActionSensitivityMultiplier : public CUIAction {
    Q_OBJECT

public:
    CGUIActionSensitivityMultiplier(EditorContext& context, QWidget* parent);

    std::string multiplier = "1.000";

    void readFrom(const SensitivityMultiplierAction& action);
    void writeTo(SensitivityMultiplierAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RuledNumberBox* m_multiplier;
};

}  // namespace velkaro::editor
