// The action dialogs and grid editors, one registration line per kind
// (DialogFactory.h). A kind without a line is edited in the generic form.
#include "editor/dialogs/DialogFactory.h"

#include "editor/dialogs/actions/BindingTargetDialogs.h"
#include "editor/dialogs/actions/CGUIActionAdjustFilter.h"
#include "editor/dialogs/actions/CGUIActionCalibrateSpin.h"
#include "editor/dialogs/actions/CGUIActionMouseButton.h"
#include "editor/dialogs/actions/CGUIActionMouseEnable.h"
#include "editor/dialogs/actions/CGUIActionMouseWheel.h"
#include "editor/dialogs/actions/CGUIActionSensitivityMultiplier.h"
#include "editor/dialogs/actions/CGUIActionSetActivePixels.h"
#include "editor/dialogs/actions/CGUIActionSetJoystickMode.h"
#include "editor/dialogs/actions/CGUIActionSpinView.h"
#include "editor/dialogs/actions/CGUIActionTypeString.h"
#include "editor/dialogs/actions/GridEditors.h"
#include "editor/dialogs/actions/PlainActionDialogs.h"
#include "editor/dialogs/actions/PointerModeDialogs.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

// Each dialog line pairs a model action type with the dialog class that edits it, and each kind
// appears on exactly one line.
void registerActionDialogs(DialogFactory& factory) {
    factory.addActionDialog<MouseButtonAction, CGUIActionMouseButton>();
    factory.addActionDialog<MouseWheelAction, CGUIActionMouseWheel>();
    // A dialog's name need not echo its action's: MouseSetOriginAction opens
    // CGUIActionCenterMouse.
    factory.addActionDialog<MouseSetOriginAction, CGUIActionCenterMouse>();
    factory.addActionDialog<MouseEnableAction, CGUIActionMouseEnable>();
    factory.addActionDialog<CenterAndEnableMouseAction, CGUIActionCenterAndEnableMouse>();
    factory.addActionDialog<ToggleMouseModeAction, CGUIActionToggleMouse>();
    factory.addActionDialog<SetMouseModeAction, CGUIActionSetMouseMode>();
    // These four kinds and ResetBindingAction below all use dialogs built on BindingTargetDialog;
    // only the two disabling kinds show a Duration.
    factory.addActionDialog<DisableByNameAction, CGUIActionDisableBinding>();
    factory.addActionDialog<EnableByNameAction, CGUIActionEnableBinding>();
    factory.addActionDialog<DisableBindingGroupAction, CGUIActionDisableBindingGroup>();
    factory.addActionDialog<EnableBindingGroupAction, CGUIActionEnableBindingGroup>();
    factory.addActionDialog<PrintMousePosAction, CGUIActionPrintMousePos>();
    factory.addActionDialog<TypeStringAction, CGUIActionTypeString>();
    factory.addActionDialog<AdjustFilterAction, CGUIActionAdjustFilter>();
    // MouseAbsoluteAction opens the Toggle Mouse Absolute dialog, whose list is
    // absoluteModeChoices.
    factory.addActionDialog<MouseAbsoluteAction, CGUIActionToggleMouseAbsolute>();
    factory.addActionDialog<SensitivityMultiplierAction, CGUIActionSensitivityMultiplier>();
    factory.addActionDialog<ForceFreeLookBlendAction, CGUIActionFreelookBlend>();
    factory.addActionDialog<DisableMouselookAction, CGUIActionDisableMouselook>();
    factory.addActionDialog<DisableFreelookAction, CGUIActionDisableFreelook>();
    factory.addActionDialog<CalibrateSpinAction, CGUIActionCalibrateSpin>();
    factory.addActionDialog<ResetBindingAction, CGUIActionResetBinding>();
    // SetJoystickAction's dialog shows its controller through joystickHandIsLeft and stores it
    // through joystickControllerOf.
    factory.addActionDialog<SetJoystickAction, CGUIActionSetJoystickMode>();
    factory.addActionDialog<SetActivePixelsAction, CGUIActionSetActivePixels>();
    // AutoCalibrateAction is edited by CGUIActionCalibrateRelativeCursor.
    factory.addActionDialog<AutoCalibrateAction, CGUIActionCalibrateRelativeCursor>();
    factory.addActionDialog<ShowOSKAction, CGUIActionShowOSK>();
    factory.addActionDialog<DisableActiveGameAction, CGUIActionDisableActiveGame>();
    factory.addActionDialog<SpinViewAction, CGUIActionSpinView>();
    factory.addActionDialog<SyncronizeRelativeCursorAction, CGUIActionSyncRelativeCursor>();
    // The two grid kinds register a free editing function from GridEditors.h instead of a dialog
    // class.
    factory.addActionEditor<ClickGridAction>(&editClickGrid);
    factory.addActionEditor<ActionGridAction>(&editActionGrid);
}

}  // namespace velkaro::editor
