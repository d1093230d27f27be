// Conditions on how a controller is moved: point_gesture
// (PointGestureCondition: hold a button, then move the controller's tip),
// tilt_gesture (TiltGestureCondition: point or roll the controller past an
// angle) and velocity_gesture (VelocityGestureCondition: swing it faster than
// a speed in a direction).
//
// Every test ends with the input latch rule and the filter state machine of
// Condition. The maths never produces NaN: inverse cosines take clamped
// arguments and a displacement of length 0 has no direction.
//
// Process-wide state, shared by all instances and never reset (it is only
// touched from the engine's update):
// - one point-gesture reference (a plane and a point): every point gesture
//   that starts a hold overwrites it, so all point gestures measure from the
//   last reference taken;
// - one tilt lock per hand (left for every controller but P1R, right for
//   P1R): a cw or ccw tilt gesture of a normal game that turns on takes its
//   hand's lock, which keeps every other tilt gesture of that hand in every
//   normal game from starting until the lock's owner turns off or 10 s pass.
#pragma once

#include <string>

#include "engine/bindings/Condition.h"
#include "platform/tavrin_utils/Derivatives.h"

class PointGestureCondition : public Condition {
public:
    enum Direction { DIR_LEFT = 0, DIR_RIGHT = 1, DIR_UP = 2, DIR_DOWN = 3 };

    PointGestureCondition();
    static PointGestureCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // "left", "right", "up", "down"; other texts are reported and give up.
    static int pointGestureFromString(const std::string& text, GameParseErrorStatus& status);

    // While the button of buttonController (or, with no button, the trigger of
    // the condition's controller at 0.04 or more) is held: true once the tip
    // of the condition's controller has moved more than deadZone millimetres
    // in the direction from where it was when the hold began, measured in the
    // plane facing the pointing direction at that moment. The tip is 400 mm
    // out along the pointing direction turned once more by the orientation,
    // so it swings through twice the controller's angle. Each direction spans 135 degrees; neighbours
    // share a diagonal. Not held: false, without running the filter.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Sets the condition's controller and its button controller.
    void setController(tavrinUtils::controller_desc value) override;
    // Swaps the hands of player 1 (both controllers), left and right, and the
    // buttons.
    void toggleHandedness() override;
    // Also ends a hold begun with the button.
    void restartInput() override;
    Game::_ConditionData getConditionData(Game* game) override;

    // The 45-degree sector of a signed angle (radians, 0 up, +pi/2 to the
    // right, -pi/2 to the left) in the plane: 0 down, 2 left, 4 up, 6 right,
    // odd sectors the diagonals. A sector's upper boundary belongs to it. An
    // angle that is not a number has no sector (-1).
    static int sectorOfAngle(double theta);
    // Whether a direction spans the sector (-1, no sector, belongs to none).
    static bool sectorInDirection(int sector, int direction);

    // Controller whose button starts the gesture.
    tavrinUtils::controller_desc buttonController;
    int direction;
    bool held;
    bool referenceSet;
    // Millimetres the tip must move.
    float deadZone;

private:
    // Reads the nested button element: which and controller.
    void parseButton(tavrinXML::Node* element, GameParseErrorStatus& status);
};

class TiltGestureCondition : public Condition {
public:
    enum Direction { DIR_LEFT = 0, DIR_RIGHT = 1, DIR_UP = 2, DIR_DOWN = 3, DIR_CW = 4, DIR_CCW = 5 };

    TiltGestureCondition();
    static TiltGestureCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The point words and "cw", "ccw"; other texts are reported and give up.
    static int tiltGestureFromString(const std::string& text, GameParseErrorStatus& status);

    // True while the condition's controller leans towards the direction by
    // more than angle / gesture_scale degrees: pitch for up and down, yaw for
    // left and right, roll for cw and ccw. tilt_gesture_pitch_offset is the
    // controller's pitch when held level: it is taken from the pitch. Subject
    // to the hand's tilt lock.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // The angle in radians by which a controller with this rotation matrix
    // leans towards the direction, with the given pitch offset (radians).
    static float tiltTowards(const float rotationMatrix[9], int direction, float pitchOffset);
    // Swaps left and right, clockwise and counter-clockwise, the buttons and
    // the hands of player 1.
    void toggleHandedness() override;
    Game::_ConditionData getConditionData(Game* game) override;

    int direction;
    // Key only_in_grid_cell: stored only.
    int gridCell[2];
    // Degrees.
    float angle;
    bool disableExclusiveCheck;
};

class VelocityGestureCondition : public Condition {
public:
    enum Direction {
        DIR_LEFT = 0,
        DIR_RIGHT = 1,
        DIR_UP = 2,
        DIR_DOWN = 3,
        DIR_FORWARD = 4,
        DIR_BACKWARD = 5,
        DIR_ANY = 6,
    };

    VelocityGestureCondition();
    static VelocityGestureCondition* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // The point words and "forward", "backward", "back", "any"; other texts
    // are reported and give up.
    static int velocityGestureFromString(const std::string& text, GameParseErrorStatus& status);

    // True while the velocity of the condition's controller (the tracker's,
    // in mm/s) along the direction, or its length for any, exceeds
    // velocity / gesture_scale. The tracker is fed only when the test runs.
    bool test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    Game::_ConditionData getConditionData(Game* game) override;

    tavrinUtils::Derivatives derivatives;
    int direction;
    float offset[3];
    // Speed to pass, in the tracker's units (mm/s).
    float velocity;
};
