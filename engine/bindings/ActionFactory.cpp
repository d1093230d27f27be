#include "engine/bindings/ActionFactory.h"

#include <string>

#include "engine/bindings/Action.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace {

// Action keywords in the order they are tried.
const char* const kActionKeywords[] = {
    "key",
    "mouse_set_origin",
    "mouse_button",
    "mouse_enable",
    "center_and_enable_mouse",
    "toggle_mouse_mode",
    "set_mouse_mode",
    "mouse_wheel",
    "disable_binding",
    "enable_binding",
    "disable_binding_group",
    "enable_binding_group",
    "print_mouse_pos",
    "click_grid",
    "key_grid",
    "action_grid",
    "type_string",
    "adjust_filter",
    "mouse_toggle_absolute",
    "sensitivity_multiplier",
    "force_freelook_blend",
    "disable_mouselook",
    "disable_freelook",
    "calibrate_spin_speed",
    "reset_binding",
    "set_joystick_mode",
    "set_active_pixels",
    "calibrate_relative_cursor",
    "show_on_screen_keyboard",
    "disable_active_game",
    "spin_view",
    "sync_relative_cursor",
};

}  // namespace

Action* createAction(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (const char* keyword : kActionKeywords) {
        if (element->name == keyword) {
            // The action classes join here; until then a known keyword
            // builds nothing.
            return nullptr;
        }
    }
    status.addError("ERROR: unknown action type \"" + element->name + "\"\n");
    return nullptr;
}
