// How one controller's joystick is used in a game: four or eight directions
// or a blend of both (with an optional generated key set such as WASD), or a
// pointer that moves the mouse (mode mouse_move).
#pragma once

#include <string>
#include <vector>

#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace tavrinXML {
class Node;
}

class Binding;
class Game;
class GameParseErrorStatus;
class GlobalParams;

class JoystickConfig {
public:
    enum Mode {
        MODE_4_WAY = 0,
        MODE_BLEND = 1,
        MODE_8_WAY = 2,
        MODE_MOUSE_MOVE = 3,
    };

    enum AutoBind {
        AUTO_BIND_NONE = 0,
        AUTO_BIND_WASD = 1,
        AUTO_BIND_ARROWS = 2,
        AUTO_BIND_IJKL = 3,
        AUTO_BIND_NUM_4WAY = 4,
        AUTO_BIND_NUM_8WAY = 5,
    };

    JoystickConfig();

    // Reads the children of a joystick_config element; unknown ones are
    // skipped.
    void parseXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The bindings of the key set, one per key in the set's order, each
    // holding a key while the stick is in the key's direction (a joystick
    // condition on this configuration's controller that takes its dead zone
    // from here) and filed under the given binding group; the caller owns
    // them. The wasd set names an unnamed configuration "Movement"; the
    // keypad sets press keypad keys (num_8 up, num_4 left, ...).
    std::vector<Binding*> createAutoBindings(const std::string& group);
    // Mode mouse_move: the stick's deflection (dead zone, exponent, quick turn
    // on the horizontal axis, sensitivities and the engine's dual-analog
    // scale and pitch inversion) becomes one relative pointer move per frame
    // through the game's output handler; fractions of earlier frames are
    // added back and the new fraction is carried. Other modes do nothing.
    void update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    // "R_JOYSTICK" or "L_JOYSTICK" in mode mouse_move, else "".
    std::string getJoystickLabel();

    // "4_way", "blend", "8_way", "mouse_move"; other texts are reported and
    // give 4_way.
    static int modeFromString(const std::string& text, GameParseErrorStatus& status);
    // "none", "wasd", "arrows", "ijkl", "num_4way", "num_8way"; other texts
    // are reported and give wasd.
    static int autoBindFromString(const std::string& text, GameParseErrorStatus& status);

    tavrinUtils::controller_desc controller;
    int mode;
    float diag_size;
    int auto_bind;
    float dead_zone;
    float mouse_move_motion_multiplier;
    float mouse_move_exponent;
    float mouse_move_quick_turn_start;
    float mouse_move_quick_turn_mult;
    // The current quick-turn multiplier, kept between frames.
    float quick_turn_current;
    float mouse_move_quick_turn_accel;
    float mouse_move_horiz_sensitivity;
    float mouse_move_vert_sensitivity;
    std::string name;
    std::string description;
    // Fractions of a pixel carried to the next frame.
    float remainder_x;
    float remainder_y;
    bool allow_mouse_move_test_conditions;
};
