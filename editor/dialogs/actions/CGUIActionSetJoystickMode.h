// "Set Joystick Mode Action": the mode a joystick configuration switches to
// (4_way, 8_way, blend, mouse_move), the hand of the configuration's
// controller (Left or Right; the player stays the one of the stored text)
// and its dead zone ("-1": the configuration's own). Enter presses OK.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class RuledNumberBox;
class SetJoystickAction;

class CGUIActionSetJoystickMode : public CUIAction {
    Q_OBJECT

public:
    CGUIActionSetJoystickMode(EditorContext& context, QWidget* parent);

    std::string mode = "4_way";
    std::string controller = "P1L";
    std::string dead_zone = "-1";

    void readFrom(const SetJoystickAction& action);
    void writeTo(SetJoystickAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_mode;
    QComboBox* m_hand;
    RuledNumberBox* m_deadZone;
};

}  // namespace velkaro::editor
