/*
 * Turns one action element into an action object by walking a table of keyword and reader pairs in
 * order and calling the reader of the first keyword equal to the element's name. The reader is the
 * class's own createFromXML, which gets the element and the error status. A name that matches no
 * keyword is reported, and the result is null.
 */
#include "engine/bindings/ActionFactory.h"

#include <string>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionReading.h"
#include "engine/bindings/ControlActions.h"
#include "engine/bindings/GridActions.h"
#include "engine/bindings/KeyActions.h"
#include "engine/bindings/PointerActions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace {

using Reader = Action* (*)(tavrinXML::Node*, GameParseErrorStatus&);

// Gives each class a plain function of the Reader type, so the table can hold one pointer per
// class with no hand-written wrapper.
template <typename T>
Action* read(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    return T::createFromXML(element, status);
}

struct ActionKeyword {
    const char* keyword;
    Reader reader;
};

// Action keywords in the order they are tried; the first equal one decides.
const ActionKeyword kActionKeywords[] = {
    {"key", read<KeyPressAction>},
    {"mouse_set_origin", read<MouseSetOriginAction>},
    {"mouse_button", read<MouseButtonAction>},
    {"mouse_enable", read<MouseEnableAction>},
    {"center_and_enable_mouse", read<CenterAndEnableMouseAction>},
    {"toggle_mouse_mode", read<ToggleMouseModeAction>},
    {"set_mouse_mode", read<SetMouseModeAction>},
    {"mouse_wheel", read<MouseWheelAction>},
    {"disable_binding", read<DisableByNameAction>},
    {"enable_binding", read<EnableByNameAction>},
    {"disable_binding_group", read<DisableBindingGroupAction>},
    {"enable_binding_group", read<EnableBindingGroupAction>},
    {"print_mouse_pos", read<PrintMousePosAction>},
    {"click_grid", read<ClickGridAction>},
    {"key_grid", read<KeyGridAction>},
    {"action_grid", read<ActionGridAction>},
    {"type_string", read<TypeStringAction>},
    {"adjust_filter", read<AdjustFilterAction>},
    {"mouse_toggle_absolute", read<MouseAbsoluteAction>},
    {"sensitivity_multiplier", read<SensitivityMultiplierAction>},
    {"force_freelook_blend", read<ForceFreeLookBlendAction>},
    {"disable_mouselook", read<DisableMouselookAction>},
    {"disable_freelook", read<DisableFreelookAction>},
    {"calibrate_spin_speed", read<CalibrateSpinAction>},
    {"reset_binding", read<ResetBindingAction>},
    {"set_joystick_mode", read<SetJoystickAction>},
    {"set_active_pixels", read<SetActivePixelsAction>},
    {"calibrate_relative_cursor", read<AutoCalibrateAction>},
    {"show_on_screen_keyboard", read<ShowOSKAction>},
    {"disable_active_game", read<DisableActiveGameAction>},
    {"spin_view", read<SpinViewAction>},
    {"sync_relative_cursor", read<SyncRelativeCursorAction>},
};

}  // namespace

Action* createAction(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (const ActionKeyword& entry : kActionKeywords) {
        // This is a std::string compared with a C string, so the match is exact and
        // case-sensitive: "Key" matches no entry.
        if (element->name == entry.keyword)
            return entry.reader(element, status);
    }
    // For example, "mouse_wheels" matches no keyword, so the status gets the text ERROR: unknown
    // action type "mouse_wheels" followed by a line end.
    actionreading::reportUnknown(status, "ERROR: unknown action type ", element->name);
    // Binding::parseActions treats null as no action, and it then checks whether the child is a
    // description element.
    return nullptr;
}
