// The point gesture condition's dialog: the controller, the direction it
// points in, how far (the dead zone) and the button that starts the gesture,
// which is always on the same player's controllers.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class PointGestureCondition;
class RuledNumberBox;

class CGUIConditionPoint : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionPoint(EditorContext& context, QWidget* parent);

    std::string controller;
    std::string direction = "up";
    std::string distance = "100";
    std::string activateButton = "trigger";
    std::string activateButtonController;

    void readFrom(const PointGestureCondition& condition);
    void writeTo(PointGestureCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_direction;
    ControllerLists m_controllerLists;
    RuledNumberBox* m_distance;
    QComboBox* m_activateHand;
    QComboBox* m_activateButton;
};

}  // namespace velkaro::editor
