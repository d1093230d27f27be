// The joystick condition's dialog: the controller, the direction the stick
// is pushed in, and an optional dead zone of its own. While it is open,
// pushing a stick of player 1's left or right controller past 0.9 selects
// that controller and the direction.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QCheckBox;
class QComboBox;

namespace velkaro::editor {

class JoystickCondition;
class RuledNumberBox;

class CGUIConditionJoystick : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionJoystick(EditorContext& context, QWidget* parent);

    std::string controller = "P1L";
    std::string direction = "up";
    // "-1": no dead zone of its own.
    std::string deadZone = "-1";

    void readFrom(const JoystickCondition& condition);
    void writeTo(JoystickCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnControllerData(const _tavrinAllControllerData& frame) override;

private:
    void OnCustomDeadZone();

    ControllerLists m_controllerLists;
    QComboBox* m_direction;
    QCheckBox* m_customDeadZone;
    RuledNumberBox* m_deadZone;
};

}  // namespace velkaro::editor
