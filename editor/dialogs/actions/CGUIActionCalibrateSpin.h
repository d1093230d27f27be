// "Calibrate Spin Action": the spin multiplier that makes the view modes
// turn alike. An empty multiplier opens as "1.0". Enter presses OK.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

namespace velkaro::editor {

class CalibrateSpinAction;
class RuledNumberBox;

class CGUIActionCalibrateSpin : public CUIAction {
    Q_OBJECT

public:
    CGUIActionCalibrateSpin(EditorContext& context, QWidget* parent);

    std::string spin_mult = "1.0";

    void readFrom(const CalibrateSpinAction& action);
    void writeTo(CalibrateSpinAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RuledNumberBox* m_spinMult;
};

}  // namespace velkaro::editor
