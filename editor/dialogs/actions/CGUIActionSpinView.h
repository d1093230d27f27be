// "Spin View Action": how fast the view spins (Speed; "-1": not set), how
// far (Degrees) and for how long (Duration, ms, digits only).
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

namespace velkaro::editor {

class RuledNumberBox;
class SpinViewAction;

class CGUIActionSpinView : public CUIAction {
    Q_OBJECT

public:
    CGUIActionSpinView(EditorContext& context, QWidget* parent);

    std::string speed = "-1";
    std::string degrees = "180";
    std::string duration = "1000";

    void readFrom(const SpinViewAction& action);
    void writeTo(SpinViewAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RuledNumberBox* m_speed;
    RuledNumberBox* m_degrees;
    RuledNumberBox* m_duration;
};

}  // namespace velkaro::editor
