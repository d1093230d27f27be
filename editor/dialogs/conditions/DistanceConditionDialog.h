// What the two distance conditions' dialogs share (distance to the base,
// distance between the controllers): the controller, the distance in
// millimetres and the axis it is measured along.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class RuledNumberBox;

class DistanceConditionDialog : public CUICondition {
    Q_OBJECT

public:
    std::string controller = "P1L";
    std::string distance = "250";
    std::string axis = "magnitude";

    // The model is DistanceToBaseCondition or
    // DistanceBetweenControllersCondition, which name these texts alike.
    template <class Model>
    void readFrom(const Model& condition) {
        controller = condition.getController();
        distance = condition.getDistance();
        axis = condition.getAxis();
    }
    template <class Model>
    void writeTo(Model& condition) const {
        condition.setController(controller);
        condition.setDistance(distance);
        condition.setAxis(axis);
    }

protected:
    DistanceConditionDialog(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);

    void OnInitDialog() override;
    void OnOK() override;

private:
    ControllerLists m_controllerLists;
    RuledNumberBox* m_distance;
    QComboBox* m_axis;
};

class CGUIConditionDistanceToBase : public DistanceConditionDialog {
    Q_OBJECT

public:
    CGUIConditionDistanceToBase(EditorContext& context, QWidget* parent);
};

class CGUIConditionDistanceBetweenControllers : public DistanceConditionDialog {
    Q_OBJECT

public:
    CGUIConditionDistanceBetweenControllers(EditorContext& context, QWidget* parent);
};

}  // namespace velkaro::editor
