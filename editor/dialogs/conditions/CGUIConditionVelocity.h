// The velocity gesture condition's dialog: the controller, the direction it
// is thrust in and the speed (millimetres a second) it must pass.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class RuledNumberBox;
class VelocityGestureCondition;

class CGUIConditionVelocity : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionVelocity(EditorContext& context, QWidget* parent);

    std::string controller;
    std::string direction = "up";
    std::string velocity = "900";

    void readFrom(const VelocityGestureCondition& condition);
    void writeTo(VelocityGestureCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_direction;
    ControllerLists m_controllerLists;
    RuledNumberBox* m_velocity;
};

}  // namespace velkaro::editor
