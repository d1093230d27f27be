/*
 * Holds the editor's fixed table of action kinds and answers lookups by display name or by an
 * action's class. Each entry pairs a display name and a help page with a help-text function, a
 * factory and the model's type_info. The entries are in alphabetical order of display name. Most
 * are built by the type helper, which takes the model's static getHelpText. Key Grid and Mouse
 * Toggle Absolute are written out because their help text comes from another function.
 */
#include "editor/dialogs/ActionTypes.h"

#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"

#include <array>

namespace velkaro::editor {
namespace {

// One factory per model class; it returns a default-constructed model through the base pointer, so
// callers get a fresh action of the chosen kind.
template <class Model>
std::unique_ptr<CZVKAction> create() {
    return std::make_unique<Model>();
}

// Builds an entry from the model class alone, so the name and the help page are the only per-entry
// data.
template <class Model>
constexpr ActionType type(const char* name, const char* topic) {
    return {name, topic, &Model::getHelpText, &create<Model>, &typeid(Model)};
}

// The model keeps no description for this kind.
std::string mouseToggleAbsoluteText() {
    return "A Mouse Toggle Absolute action switches the mouse pointer between absolute and relative positioning when "
           "the action turns on, or sets one of the two. \r\n\r\nPress F1 for more information.";
}

// Action Grid and Key Grid both create ActionGridAction and share its type_info. Two display names
// therefore map to one model class, and a lookup by class cannot tell them apart.
const std::array<ActionType, 32> kActionTypes = {{
    type<ActionGridAction>("Action Grid", "ZVK_File_Actions_ActionGrid.htm"),
    type<AdjustFilterAction>("Adjust Filter", "ZVK_File_Actions_AdjustFilter.htm"),
    type<AutoCalibrateAction>("Calibrate Cursor", "ZVK_File_Actions_CalibrateRelativeCursor.htm"),
    type<CalibrateSpinAction>("Calibrate Spin Speed", "ZVK_File_Actions_CalibrateSpin.htm"),
    type<CenterAndEnableMouseAction>("Center And Enable Mouse", "ZVK_File_Actions_CenterAndEnableMouse.htm"),
    type<MouseSetOriginAction>("Center Mouse", "ZVK_File_Actions_Mouse_SetOrigin.htm"),
    type<ClickGridAction>("Click Grid", "ZVK_File_Actions_ClickGrid.htm"),
    type<DisableActiveGameAction>("Disable Active Game", "ZVK_File_Actions_DisableActiveGame.htm"),
    type<DisableByNameAction>("Disable Binding", "ZVK_File_Actions_DisableBinding.htm"),
    type<DisableBindingGroupAction>("Disable Binding Group", "ZVK_File_Actions_DisableBindingGroup.htm"),
    type<DisableFreelookAction>("Disable Freelook", "ZVK_File_Actions_DisableFreelook.htm"),
    type<DisableMouselookAction>("Disable Mouselook", "ZVK_File_Actions_DisableMouselook.htm"),
    type<EnableByNameAction>("Enable Binding", "ZVK_File_Actions_EnableBinding.htm"),
    type<EnableBindingGroupAction>("Enable Binding Group", "ZVK_File_Actions_EnableBindingGroup.htm"),
    type<MouseEnableAction>("Enable Mouse", "ZVK_File_Actions_MouseEnable.htm"),
    type<ForceFreeLookBlendAction>("Freelook Blend", "ZVK_File_Actions_ForceFreelookBlend.htm"),
    type<KeyPressAction>("Key", "ZVK_File_Actions_Key.htm"),
    {"Key Grid", "ZVK_File_Actions_KeyGrid.htm", &ActionGridAction::getKeyGridHelpText, &create<ActionGridAction>,
     &typeid(ActionGridAction)},
    type<MouseButtonAction>("Mouse Button", "ZVK_File_Actions_MouseButton.htm"),
    {"Mouse Toggle Absolute", "ZVK_File_Actions_MouseToggleAbsolute.htm", &mouseToggleAbsoluteText,
     &create<MouseAbsoluteAction>, &typeid(MouseAbsoluteAction)},
    type<MouseWheelAction>("Mouse Wheel", "ZVK_File_Actions_MouseWheel.htm"),
    type<PrintMousePosAction>("Print Mouse Position", "ZVK_File_Actions_PrintMousePos.htm"),
    type<ResetBindingAction>("Reset Binding", "ZVK_File_Actions_ResetBinding.htm"),
    type<SensitivityMultiplierAction>("Sensitivity Multiplier", "ZVK_File_Actions_SensitivityMultiplier.htm"),
    type<SetActivePixelsAction>("Set Active Pixels", "ZVK_File_Actions_SetActivePixels.htm"),
    type<SetJoystickAction>("Set Joystick Mode", "ZVK_File_Actions_SetJoystickMode.htm"),
    type<SetMouseModeAction>("Set Mouse Mode", "ZVK_File_Actions_SetMouseMode.htm"),
    type<ShowOSKAction>("Show On Screen Keyboard", "ZVK_File_Actions_ShowOSK.htm"),
    type<SpinViewAction>("Spin View", "ZVK_File_Actions_SpinView.htm"),
    type<SyncronizeRelativeCursorAction>("Syncronize Relative Cursor", "ZVK_File_Actions_SyncronizeRelativeCursor.htm"),
    type<ToggleMouseModeAction>("Toggle Mouse Mode", "ZVK_File_Actions_ToggleMouseMode.htm"),
    type<TypeStringAction>("Type String", "ZVK_File_Actions_TypeString.htm"),
}};

}  // namespace

// The span views the static table, so it stays valid for the whole run and keeps the table's
// order.
std::span<const ActionType> actionTypes() { return kActionTypes; }

// Needs an exact, case-sensitive match of the whole name; an unknown name gives nullptr.
const ActionType* findActionType(std::string_view displayName) {
    for (const ActionType& entry : kActionTypes) {
        if (displayName == entry.displayName) return &entry;
    }
    return nullptr;
}

// Compares exact type_info, so only an entry registered for the very same class matches; a class
// absent from the table gives nullptr.
const ActionType* actionTypeOf(const CZVKAction& action) {
    for (const ActionType& entry : kActionTypes) {
        // The first match wins, so any ActionGridAction maps to "Action Grid", never to "Key
        // Grid".
        if (*entry.modelClass == typeid(action)) return &entry;
    }
    return nullptr;
}

}  // namespace velkaro::editor
