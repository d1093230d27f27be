// The condition dialogs, one registration line per kind (DialogFactory.h). A
// kind without a line is edited in the generic form.
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/conditions/CButtonConditionDlg.h"
#include "editor/dialogs/conditions/CGUIConditionCheckBinding.h"
#include "editor/dialogs/conditions/CGUIConditionJoystick.h"
#include "editor/dialogs/conditions/CGUIConditionMouseEnabled.h"
#include "editor/dialogs/conditions/CGUIConditionPoint.h"
#include "editor/dialogs/conditions/CGUIConditionTilt.h"
#include "editor/dialogs/conditions/CGUIConditionTrigger.h"
#include "editor/dialogs/conditions/CGUIConditionVelocity.h"
#include "editor/dialogs/conditions/DistanceConditionDialog.h"
#include "editor/model/Conditions.h"

namespace velkaro::editor {

// Each call ties one model condition type to the dialog class that edits it, ten pairs in all.
// Each dialog shown here offers readFrom and writeTo for exactly the condition type it is listed
// with, so its fields round-trip through that type. Mouse Enabled is listed even though its
// readFrom and writeTo do nothing, so it still opens its own dialog with the shared settings.
void registerConditionDialogs(DialogFactory& factory) {
    factory.addConditionDialog<ButtonCondition, CButtonConditionDlg>();
    factory.addConditionDialog<JoystickCondition, CGUIConditionJoystick>();
    factory.addConditionDialog<TriggerCondition, CGUIConditionTrigger>();
    factory.addConditionDialog<TiltGestureCondition, CGUIConditionTilt>();
    factory.addConditionDialog<PointGestureCondition, CGUIConditionPoint>();
    factory.addConditionDialog<VelocityGestureCondition, CGUIConditionVelocity>();
    factory.addConditionDialog<BindingCheckCondition, CGUIConditionCheckBinding>();
    factory.addConditionDialog<MouseEnabledCondition, CGUIConditionMouseEnabled>();
    factory.addConditionDialog<DistanceToBaseCondition, CGUIConditionDistanceToBase>();
    factory.addConditionDialog<DistanceBetweenControllersCondition, CGUIConditionDistanceBetweenControllers>();
}

}  // namespace velkaro::editor
