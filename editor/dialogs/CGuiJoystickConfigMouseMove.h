// The mouse-move panel of the joystick configuration dialog: the seven
// tuning numbers of the mouse-move mode (speed, exponent, the two
// multipliers, and the quick turn's speed, time and dead zone) and the
// "Allow Conditions " flag. Its getters return what the boxes show, so a
// value set with the arrows is taken on OK like a typed one.
#pragma once

#include "editor/dialogs/JoystickSettings.h"

#include <QWidget>
#include <string>

class QCheckBox;

namespace velkaro::editor {

class RuledNumberBox;

class CGuiJoystickConfigMouseMove : public QWidget {
    Q_OBJECT

public:
    // Shows the eight mouse-move texts of the settings as they stand.
    CGuiJoystickConfigMouseMove(const JoystickSettings& settings, QWidget* parent);

    std::string getMotionMultiplier() const;
    std::string getExponent() const;
    std::string getVertSensitivity() const;
    std::string getHorizSensitivity() const;
    std::string getAllowTestConditions() const { return m_allowTestConditions; }
    std::string getQuickTurnAccel() const;
    std::string getQuickTurnMult() const;
    std::string getQuickTurnStart() const;

    // The panel as laid down, in dialog units.
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 160;

private:
    RuledNumberBox* m_speed;
    RuledNumberBox* m_exponent;
    RuledNumberBox* m_horizontal;
    RuledNumberBox* m_vertical;
    RuledNumberBox* m_quickTurnSpeed;
    RuledNumberBox* m_quickTurnTime;
    RuledNumberBox* m_quickTurnDeadZone;
    QCheckBox* m_allow;
    std::string m_allowTestConditions;
};

}  // namespace velkaro::editor
