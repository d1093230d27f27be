// createEditorAction: the action keywords of the file and the reader of each.
#include "editor/model/CZVKAction.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "xml/tavrinXML.h"

#include <string_view>

namespace velkaro::editor {

namespace {

using Reader = std::unique_ptr<CZVKAction> (*)(const tavrinXML::Node&);

// Adapts each action class's static createFromXML to the common Reader pointer type, so the table
// holds one reader per keyword.
template <class Kind>
std::unique_ptr<CZVKAction> read(const tavrinXML::Node& element) {
    return Kind::createFromXML(element);
}

// "key_grid" has no class of its own: it builds an ActionGridAction through a separate reader.
std::unique_ptr<CZVKAction> readKeyGrid(const tavrinXML::Node& element) {
    return ActionGridAction::createFromKeyGridXML(element);
}

// One table row: the element name as it appears in the file, and the function that builds the
// action from that element.
struct ActionKeyword {
    std::string_view keyword;
    Reader reader;
};

// In the order in which the keywords are compared.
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
    {"key_grid", readKeyGrid},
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
    {"sync_relative_cursor", read<SyncronizeRelativeCursorAction>},
};

}  // namespace

// Linear search comparing the element's name exactly and case-sensitively; the first matching
// keyword's reader builds the action, and whatever that reader returns, null included, is passed
// back as is.
std::unique_ptr<CZVKAction> createEditorAction(const tavrinXML::Node& node) {
    for (const ActionKeyword& entry : kActionKeywords) {
        if (node.name == entry.keyword) return entry.reader(node);
    }
    // An unknown element name gives null, not an error; the caller decides what to do with it.
    return nullptr;
}

}  // namespace velkaro::editor
