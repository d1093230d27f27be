/*
 * Reads a joystick configuration from the children of an XML element, builds key bindings from
 * fixed direction-to-key tables, and in mouse_move mode turns stick deflection into relative
 * pointer motion. parseXML fills the fields. createAutoBindings reads auto_bind, mode, name,
 * description and controller and makes Binding objects, each holding one JoystickCondition and one
 * KeyPressAction. update reads the stick of the controller's slot from the frame and carries
 * quick_turn_current and the two remainders from call to call, so its output depends on being
 * called once per frame with that frame's delta time.
 */
#include "engine/bindings/JoystickConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/bindings/Binding.h"
#include "engine/bindings/InputConditions.h"
#include "engine/bindings/KeyActions.h"
#include "engine/core/Game.h"
#include "engine/core/GameParseErrorStatus.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

namespace {

// Pairs a key name, which becomes KeyPressAction::which, with the JoystickCondition direction that
// holds it down.
struct AutoKey {
    const char* key;
    int direction;
};

// Table order is the order of the generated bindings, and only the first binding can get a
// description, so the up key comes first.
const AutoKey kWasd[] = {
    {"w", JoystickCondition::DIR_UP},
    {"a", JoystickCondition::DIR_LEFT},
    {"d", JoystickCondition::DIR_RIGHT},
    {"s", JoystickCondition::DIR_DOWN},
};
const AutoKey kArrows[] = {
    {"up", JoystickCondition::DIR_UP},
    {"left", JoystickCondition::DIR_LEFT},
    {"right", JoystickCondition::DIR_RIGHT},
    {"down", JoystickCondition::DIR_DOWN},
};
const AutoKey kIjkl[] = {
    {"i", JoystickCondition::DIR_UP},
    {"j", JoystickCondition::DIR_LEFT},
    {"l", JoystickCondition::DIR_RIGHT},
    {"k", JoystickCondition::DIR_DOWN},
};
// The keypad sets press the keypad's own keys, not the digits of the main
// keyboard, so games that tell the two apart see the keypad.
const AutoKey kKeypad[] = {
    {"num_8", JoystickCondition::DIR_UP},
    {"num_4", JoystickCondition::DIR_LEFT},
    {"num_6", JoystickCondition::DIR_RIGHT},
    {"num_2", JoystickCondition::DIR_DOWN},
    {"num_7", JoystickCondition::DIR_UP_LEFT},
    {"num_9", JoystickCondition::DIR_UP_RIGHT},
    {"num_1", JoystickCondition::DIR_DOWN_LEFT},
    {"num_3", JoystickCondition::DIR_DOWN_RIGHT},
};

// count can be smaller than the table: num_4way uses only the first four keypad entries, the
// cardinal keys, while num_8way also uses the diagonals.
struct KeySet {
    const AutoKey* keys;
    int count;
    // Description of the first key action in blend mode; null: none.
    const char* blendLabel;
};

// AUTO_BIND_NONE and any unlisted value give a null table with count 0, so createAutoBindings
// makes no bindings and never reads keys.
KeySet keySetOf(int autoBind)
{
    switch (autoBind) {
    case JoystickConfig::AUTO_BIND_WASD: return {kWasd, 4, "WASD"};
    case JoystickConfig::AUTO_BIND_ARROWS: return {kArrows, 4, "ARROWS"};
    case JoystickConfig::AUTO_BIND_IJKL: return {kIjkl, 4, "IJKL"};
    case JoystickConfig::AUTO_BIND_NUM_4WAY: return {kKeypad, 4, nullptr};
    case JoystickConfig::AUTO_BIND_NUM_8WAY: return {kKeypad, 8, nullptr};
    default: return {nullptr, 0, nullptr};
    }
}

// The dead zone taken off a stick value's size and the rest stretched back to
// 0..1; 0 inside the dead zone.
float rescaled(float value, float deadZone)
{
    // Example with deadZone 0.05: a value of 0.5 gives 0.45 / 0.95 ≈ 0.474, and a value equal to
    // the dead zone gives 0.
    return value > deadZone ? (value - deadZone) / (1.0f - deadZone) : 0.0f;
}

}  // namespace

// The defaults are the left stick of player 1, blend mode and no generated keys;
// quick_turn_current starts at 1, which means no boost, and both remainders start at 0.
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
    // Pointers to float members let every numeric key share one parse path. A child whose name
    // matches nothing in either list is skipped without an error.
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
            // Only the exact text "true" enables this; any other text, such as "True" or "1",
            // disables it.
            allow_mouse_move_test_conditions = text == "true";
        } else {
            for (const NumberKey& number : kNumberKeys) {
                if (key == number.key) {
                    // A number that is not finite ("nan", "inf") counts as 0:
                    // it would turn the motion into no number and stop it.
                    const float value = tavrinUtils::textToFloat(text);
                    this->*(number.field) = std::isfinite(value) ? value : 0.0f;
                    break;
                }
            }
        }
    }
}

std::vector<Binding*> JoystickConfig::createAutoBindings(const std::string& group)
{
    const KeySet set = keySetOf(auto_bind);
    // The name is set before the loop, so every binding in the set gets "Movement". Other key sets
    // leave an empty name as it is.
    if (auto_bind == AUTO_BIND_WASD && name.empty())
        name = "Movement";

    // Only P1R gets "R_JOYSTICK"; every other controller is labelled "L_JOYSTICK".
    const char* const label = controller == tavrinUtils::P1R ? "R_JOYSTICK" : "L_JOYSTICK";
    std::vector<Binding*> bindings;
    for (int i = 0; i < set.count; ++i) {
        auto* binding = new Binding();
        binding->name = name;
        const char* actionDescription = nullptr;
        // Only the first binding carries a description. It uses the configuration's own
        // description when one is set; otherwise, in blend mode with a labelled set (WASD, ARROWS,
        // IJKL), the binding is described as "Movement" and its key action gets the set label.
        // Keypad sets have no label, so the first keypad binding gets no description.
        if (i > 0) {
            binding->setDescription("");
        } else if (!description.empty()) {
            binding->setDescription(description);
        } else if (mode == MODE_BLEND && set.blendLabel != nullptr) {
            binding->setDescription("Movement");
            actionDescription = set.blendLabel;
        }
        bindings.push_back(binding);

        auto* condition = new JoystickCondition();
        // A negative dead zone makes the condition use this configuration's dead_zone at test
        // time, so a later change to dead_zone also reaches the generated bindings.
        condition->deadZone = -1.0f;
        condition->setController(controller);
        condition->direction = set.keys[i].direction;
        condition->setDescription(label);

        auto* action = new KeyPressAction();
        action->which = set.keys[i].key;
        // This assignment replaces the constructor's bare prefix, giving for example
        // "KeyPressAction w".
        action->log_name = std::string("KeyPressAction ") + set.keys[i].key;
        if (actionDescription != nullptr)
            action->description = actionDescription;

        binding->addCondition(condition);
        binding->addAction(action);
        binding->binding_group_name = group;
    }
    return bindings;
}

void JoystickConfig::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // Returning early leaves quick_turn_current and both remainders unchanged, so an outside mode
    // or a missing handler never resets the carried state.
    if (mode != MODE_MOUSE_MOVE || game == nullptr || frame == nullptr || params == nullptr)
        return;
    IOHandlerBase* handler = game->getIOHandler();
    if (handler == nullptr)
        return;

    const int slot = tavrinUtils::controller_manager::getInstance()->getIndex(controller);
    const float rawX = frame->controllers[slot].joystickX;
    const float rawY = frame->controllers[slot].joystickY;
    const float dt = game->getDeltaTime();

    // The dead zone is taken off twice (with 0.05, values up to 0.0975 give
    // nothing), then the response curve; the sign is kept. A stick inside the
    // dead zone never moves the pointer, whatever the exponent, and a dead
    // zone of 1 or more lets nothing through; one below 0 counts as 0.
    const float deadZone = std::max(dead_zone, 0.0f);
    // Example with dead_zone 0.05 and exponent 1.75: v = -0.5 gives 0.474 after the first rescale,
    // 0.446 after the second, 0.446^1.75 ≈ 0.243 after the exponent, and -0.243 once the sign is
    // restored.
    auto shaped = [this, deadZone](float v) {
        if (deadZone >= 1.0f)
            return 0.0f;
        float a = rescaled(rescaled(std::fabs(v), deadZone), deadZone);
        if (a <= 0.0f)
            return 0.0f;
        a = std::pow(a, mouse_move_exponent);
        return v < 0.0f ? -a : a;
    };
    const float x = shaped(rawX);
    const float y = shaped(rawY);

    // With the default multiplier of 6, k is 24, so the example above becomes about -5.84 before
    // quick turn and scaling.
    const float k = mouse_move_motion_multiplier * 4.0f;
    float outX = x * k;
    float outY = y * k;
    // A multiplier of 0 or below turns quick turn off and freezes quick_turn_current. With the
    // default start of 0 every frame counts as pushed. Example with accel 2 and dt 0.016: m rises
    // by 0.032 per frame from 1 and reaches the cap of 1.75 after 24 frames. If the cap is lowered
    // below the current m, min pulls m down to the cap in one frame.
    if (mouse_move_quick_turn_mult > 0.0f) {
        // The horizontal speed grows while the stick is pushed past the start
        // and falls back towards 1 otherwise, both at the acceleration.
        float m = quick_turn_current;
        if (std::fabs(rawX) >= mouse_move_quick_turn_start)
            m = std::min(m + mouse_move_quick_turn_accel * dt, mouse_move_quick_turn_mult);
        else
            m = std::max(m - mouse_move_quick_turn_accel * dt, 1.0f);
        outX *= m;
        quick_turn_current = m;
    }

    outX *= mouse_move_horiz_sensitivity;
    outY *= mouse_move_vert_sensitivity;
    // A negative dual-analog scale means it is not set, and the mouselook scale is used in its
    // place.
    const float scale = params->dual_analog_scale < 0.0f ? params->mouselook_scale : params->dual_analog_scale;
    outX *= scale;
    outY *= scale;
    // Only the vertical axis can be inverted.
    if (params->invert_dual_analog_pitch)
        outY = -outY;

    // The fractions of earlier frames are added back; the whole value is sent
    // and its fraction kept for the next frame.
    outX += remainder_x;
    outY += remainder_y;
    // A motion that is not a number (an extreme setting) is dropped, so the
    // carried fractions stay usable.
    if (!std::isfinite(outX) || !std::isfinite(outY))
        return;
    // fmod keeps the sign of its input. Example: 5.84 carries 0.84, and -2.3 carries -0.3, so
    // motion in either direction builds up.
    remainder_x = std::fmod(outX, 1.0f);
    remainder_y = std::fmod(outY, 1.0f);
    handler->sendRelativeMouseMove(outX, outY);
}

std::string JoystickConfig::getJoystickLabel()
{
    if (mode != MODE_MOUSE_MOVE)
        return "";
    // Any mode other than mouse_move gives "", even though the stick still drives bindings in
    // those modes.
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
    // An unknown mode falls back to 4_way, while a configuration with no mode child keeps the
    // constructor's blend.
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
    // An unknown value falls back to wasd, while a configuration with no auto_bind child keeps
    // none, so a misspelled value still generates the WASD bindings.
    return AUTO_BIND_WASD;
}
