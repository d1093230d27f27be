// Conditions on something other than a single input: binding_check
// (BindingCheckCondition: another binding of the game is on), mouse_enabled
// (MouseEnabledCondition: the game's pointer is on), distance_to_base
// (DistanceToBaseCondition) and distance_between_controllers
// (DistanceCondition). They keep the base's description and left-handed swap.
// All but mouse_enabled run their level through the input latch rule and the
// filter; mouse_enabled gives the level itself.
#pragma once

#include <string>

#include "engine/bindings/Condition.h"

class Binding;

enum DistanceAxis { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2, AXIS_MAGNITUDE = 3 };

class BindingCheckCondition : public Condition {
public:
    BindingCheckCondition();
    // Has no short form: an element without children gives the defaults.
    static BindingCheckCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The watched binding is on. Found by name on the first frame on which
    // the name resolves and kept; false until then (an empty name never
    // resolves).
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;

    // Name of the binding to watch.
    std::string name;
    // Stored only.
    int interval;
    // Looked up on first use; not owned.
    Binding* binding;
};

class MouseEnabledCondition : public Condition {
public:
    MouseEnabledCondition();
    static MouseEnabledCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The game's current pointer is on; false without one.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
};

class DistanceToBaseCondition : public Condition {
public:
    DistanceToBaseCondition();
    // The element's text (without children) is the distance.
    static DistanceToBaseCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // "x", "y", "z", "magnitude"; other texts are reported and give magnitude.
    static int axisFromString(const std::string& text, GameParseErrorStatus& status);

    // The controller's position (millimetres from the base) on the axis, or
    // its length, is greater than distance.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;

    // Millimetres.
    int distance;
    int axis;
};

class DistanceCondition : public Condition {
public:
    DistanceCondition();
    // The element's text (without children) is the distance.
    static DistanceCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // "x", "y", "z", "magnitude"; other texts are reported and give magnitude.
    static int axisFromString(const std::string& text, GameParseErrorStatus& status);

    // The player's right controller minus the left one, on the axis
    // (signed) or as a length, is greater than distance. The player is that
    // of the condition's controller; false for no valid controller.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;

    int axis;
    // Millimetres.
    int distance;
};
