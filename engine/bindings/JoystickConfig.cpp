#include "engine/bindings/JoystickConfig.h"

#include "engine/bindings/Binding.h"
#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

JoystickConfig::JoystickConfig()
    : controller(tavrinUtils::P1L),
      mode(MODE_BLEND),
      diag_size(1.0f),
      auto_bind(AUTO_BIND_NONE),
      dead_zone(0.05f),
      mouse_move_motion_multiplier(6.0f),
      mouse_move_exponent(1.75f),
      mouse_move_quick_turn_start(0.0f),
      mouse_move_quick_turn_mult(1.75f),
      quick_turn_current(1.0f),
      mouse_move_quick_turn_accel(2.0f),
      mouse_move_horiz_sensitivity(1.0f),
      mouse_move_vert_sensitivity(1.0f),
      remainder_x(0.0f),
      remainder_y(0.0f),
      allow_mouse_move_test_conditions(false)
{
}

void JoystickConfig::parseXML(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    struct NumberKey {
        const char* key;
        float JoystickConfig::*field;
    };
    static const NumberKey kNumberKeys[] = {
        {"diag_size", &JoystickConfig::diag_size},
        {"dead_zone", &JoystickConfig::dead_zone},
        {"mouse_move_motion_multiplier", &JoystickConfig::mouse_move_motion_multiplier},
        {"mouse_move_exponent", &JoystickConfig::mouse_move_exponent},
        {"mouse_move_quick_turn_start", &JoystickConfig::mouse_move_quick_turn_start},
        {"mouse_move_quick_turn_mult", &JoystickConfig::mouse_move_quick_turn_mult},
        {"mouse_move_quick_turn_accel", &JoystickConfig::mouse_move_quick_turn_accel},
        {"mouse_move_horiz_sensitivity", &JoystickConfig::mouse_move_horiz_sensitivity},
        {"mouse_move_vert_sensitivity", &JoystickConfig::mouse_move_vert_sensitivity},
    };

    for (tavrinXML::Node* child : element->children) {
        const std::string& key = child->name;
        const std::string& text = child->text;
        if (key == "controller") {
            controller = tavrinUtils::controller_manager::controllerDescFromString(text);
        } else if (key == "name") {
            name = text;
        } else if (key == "description") {
            description = text;
        } else if (key == "mode") {
            mode = modeFromString(text, status);
        } else if (key == "auto_bind") {
            auto_bind = autoBindFromString(text, status);
        } else if (key == "allow_mouse_move_test_conditions") {
            allow_mouse_move_test_conditions = text == "true";
        } else {
            for (const NumberKey& number : kNumberKeys) {
                if (key == number.key) {
                    this->*(number.field) = tavrinUtils::textToFloat(text);
                    break;
                }
            }
        }
    }
}

// The generated key bindings join with the joystick condition and the key
// action; until then a key set generates nothing.
std::vector<Binding*> JoystickConfig::createAutoBindings(const std::string& group)
{
    return {};
}

// The mouse_move motion joins with the pointer output; until then the
// joystick moves nothing.
void JoystickConfig::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
}

std::string JoystickConfig::getJoystickLabel()
{
    if (mode != MODE_MOUSE_MOVE)
        return "";
    return controller == tavrinUtils::P1R ? "R_JOYSTICK" : "L_JOYSTICK";
}

int JoystickConfig::modeFromString(const std::string& text, GameParseErrorStatus& status)
{
    if (text == "4_way")
        return MODE_4_WAY;
    if (text == "blend")
        return MODE_BLEND;
    if (text == "8_way")
        return MODE_8_WAY;
    if (text == "mouse_move")
        return MODE_MOUSE_MOVE;
    status.addError("ERROR: unknown joystick config \"" + text + "\"\n");
    return MODE_4_WAY;
}

int JoystickConfig::autoBindFromString(const std::string& text, GameParseErrorStatus& status)
{
    if (text == "none")
        return AUTO_BIND_NONE;
    if (text == "wasd")
        return AUTO_BIND_WASD;
    if (text == "arrows")
        return AUTO_BIND_ARROWS;
    if (text == "ijkl")
        return AUTO_BIND_IJKL;
    if (text == "num_4way")
        return AUTO_BIND_NUM_4WAY;
    if (text == "num_8way")
        return AUTO_BIND_NUM_8WAY;
    status.addError("ERROR: unknown joystick auto bind mode \"" + text + "\"\n");
    return AUTO_BIND_WASD;
}
