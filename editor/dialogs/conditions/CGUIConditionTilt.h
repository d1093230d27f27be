// The tilt gesture condition's dialog: the controller, the direction it
// tilts or turns in, the angle, and for a turn (cw, ccw) whether the
// exclusive check is disabled.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QCheckBox;
class QComboBox;

namespace velkaro::editor {

class RuledNumberBox;
class TiltGestureCondition;

class CGUIConditionTilt : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionTilt(EditorContext& context, QWidget* parent);

    std::string controller = "P1L";
    std::string direction = "up";
    std::string angle = "35";
    std::string disableExclusiveCheck = "false";

    void readFrom(const TiltGestureCondition& condition);
    void writeTo(TiltGestureCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnDirectionChanged();

    QComboBox* m_direction;
    ControllerLists m_controllerLists;
    RuledNumberBox* m_angle;
    QCheckBox* m_disableExclusiveCheck;
};

}  // namespace velkaro::editor
