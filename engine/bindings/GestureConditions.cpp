/*
 * Implements three controller gesture conditions: point (the controller's tip leaves a dead zone
 * in a chosen screen-like direction while a button or the trigger is held), tilt (the controller
 * turns past an angle towards a direction) and velocity (the controller moves faster than a
 * limit). Each createFromXML reads either a bare direction keyword or child elements. Each test
 * call reads the frame record of its controller, works out a raw on/off value and passes it
 * through latchInput and GetActionState. The tilt and velocity limits are divided by the global
 * gesture scale. All point conditions share one reference plane, and all tilt conditions share one
 * lock per hand.
 */
#include "engine/bindings/GestureConditions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/bindings/ConditionReading.h"
#include "engine/bindings/NumberList.h"
#include "engine/bindings/VectorMath.h"
#include "engine/core/GlobalParams.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin_utils/NumberText.h"
#include "platform/tavrin_utils/Time.h"

using conditionreading::keywordValue;
using conditionreading::readChildren;
using tavrinMath::Vector3;
using tavrinXML::Node;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Picks the frame record at the index the controller manager gives for this controller; that index
// is assumed to be within frame->controllers.
const _tavrinControllerData& recordOf(_tavrinAllControllerData* frame, tavrinUtils::controller_desc controller)
{
    return frame->controllers[tavrinUtils::controller_manager::getInstance()->getIndex(controller)];
}

// A threshold divided by the gesture sensitivity. A scale that is not a
// positive number switches the gestures off: the limit cannot be passed.
float scaledLimit(float threshold, const GlobalParams* params)
{
    // A null params counts as scale 1. A NaN scale fails the `> 0` test, so it also gives
    // infinity. Example: threshold 35 with scale 2 gives 17.5.
    const float scale = params != nullptr ? params->gesture_scale : 1.0f;
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return std::numeric_limits<float>::infinity();
    return threshold / scale;
}

// The reference that all point gestures share: the plane facing the pointing
// direction through the tip, and the tip, both taken when a hold began.
struct PointReference {
    Plane plane;
    Vector3 point;
};

PointReference& pointReference()
{
    // A function-local static, so every PointGestureCondition reads and writes the same reference.
    // Whichever condition starts a hold overwrites what another condition set.
    static PointReference reference{defaultPlane(), Vector3(0.0f, 0.0f, 0.0f)};
    return reference;
}

// The tilt lock of one hand: set, and the clock value at which it was set.
struct TiltLock {
    bool set = false;
    double time = 0.0;
};

enum Hand { LEFT_HAND = 0, RIGHT_HAND = 1 };

// Indexed by Hand. Every TiltGestureCondition shares these, so a lock set by one condition blocks
// the others on that hand.
TiltLock tiltLocks[2];

// The lock's log lines, built once so that logging allocates nothing.
enum LockEvent { LOCK_TIMED_OUT, LOCK_SET };

const std::string& lockText(LockEvent event, int hand)
{
    static const std::string texts[2][2] = {
        {"Left TiltGestureCondition::test: lock timed out", "Right TiltGestureCondition::test: lock timed out"},
        {"Left TiltGestureCondition::test: lock set", "Right TiltGestureCondition::test: lock set"},
    };
    // Both event and hand must be 0 or 1.
    return texts[event][hand];
}

const std::string& lockReleasedText()
{
    static const std::string text = "TiltGestureCondition::test: lock released";
    return text;
}

// The position of each keyword is the direction value it parses to, and keywordOf maps a value
// back by the same position. The point, tilt and velocity code indexes its own tables by these
// same values.
const char* const kPointDirections[] = {"left", "right", "up", "down"};
const char* const kTiltDirections[] = {"left", "right", "up", "down", "cw", "ccw"};
const char* const kVelocityDirections[] = {"left", "right", "up", "down", "forward", "backward", "any"};

tavrinUtils::controller_desc swapHand(tavrinUtils::controller_desc controller)
{
    // Only P1L and P1R are exchanged; any other controller is returned unchanged.
    if (controller == tavrinUtils::P1L)
        return tavrinUtils::P1R;
    if (controller == tavrinUtils::P1R)
        return tavrinUtils::P1L;
    return controller;
}

// A number truncated to an int; values beyond int's range are held at its
// ends, so a wild number in a file is never converted out of range.
int wholeNumber(float value)
{
    // NaN is the only value that is not equal to itself, so it becomes 0. Other values are
    // clamped, then truncated toward zero: -2.7 gives -2, and 3e10 gives INT_MAX.
    if (!(value == value))
        return 0;
    const double held = std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(held);
}

// Swaps the two values of a pair of directions; others stay.
int swapPair(int direction, int a, int b)
{
    if (direction == a)
        return b;
    if (direction == b)
        return a;
    return direction;
}

// The keyword of a direction value, "" outside the table.
template <std::size_t N>
std::string keywordOf(int value, const char* const (&keywords)[N])
{
    // Negative values and values at or past N both give "".
    return value >= 0 && static_cast<std::size_t>(value) < N ? keywords[value] : "";
}

}  // namespace

// point_gesture

PointGestureCondition::PointGestureCondition()
    : buttonController(tavrinUtils::P1L), direction(DIR_UP), held(false), referenceSet(false), deadZone(100.0f)
{
}

int PointGestureCondition::pointGestureFromString(const std::string& text, GameParseErrorStatus& status)
{
    const int value = keywordValue(text, kPointDirections);
    if (value >= 0)
        return value;
    conditionreading::reportUnknown(status, "PointGestureCondition::pointGestureFromString: invalid string ", text);
    // An unknown keyword is reported to status and falls back to up.
    return DIR_UP;
}

void PointGestureCondition::parseButton(Node* element, GameParseErrorStatus& status)
{
    // "which" sets the button mask, and "controller" chooses whose buttons are watched. That
    // controller may differ from the one whose pointing is measured.
    for (Node* child : element->children) {
        if (child->name == "which")
            buttonMask = buttonMaskFromString(child->text, status);
        else if (child->name == "controller")
            buttonController = tavrinUtils::controller_manager::controllerDescFromString(child->text);
        else
            conditionreading::reportUnknown(status, "ERROR: unknown point_gesture condition button argument ", child->name);
    }
}

PointGestureCondition* PointGestureCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new PointGestureCondition();
    // An element with no children holds only the direction keyword, so every other field keeps its
    // constructor default (dead zone 100, button controller P1L).
    if (element->children.empty()) {
        condition->direction = pointGestureFromString(element->text, status);
        return condition;
    }
    readChildren(*condition, element, status, "ERROR: unknown point_gesture condition argument ", [&](Node* child) {
        if (child->name == "button")
            condition->parseButton(child, status);
        else if (child->name == "dead_zone")
            condition->deadZone = tavrinUtils::textToFloat(child->text);
        else if (child->name == "direction")
            condition->direction = pointGestureFromString(child->text, status);
        else
            return false;
        // Returning false for other names leaves the child to readChildren, which is given the
        // unknown-argument message.
        return true;
    });
    return condition;
}

int PointGestureCondition::sectorOfAngle(double theta)
{
    if (!std::isfinite(theta))
        return -1;
    // Maps an angle in -pi..pi onto eight 45-degree sectors, rounding to the nearest one (an exact
    // half rounds down). theta 0 gives x = 4, so sector 4. pi/2 gives 6. Both pi and -pi give 0,
    // because 8 wraps to 0. A non-finite angle gives -1, which matches no direction.
    const double x = (theta / (2.0 * kPi) + 0.5) * 8.0;
    const double whole = std::floor(x);
    int sector = static_cast<int>(whole);
    if (x - whole > 0.5)
        ++sector;
    return sector == 8 ? 0 : sector;
}

bool PointGestureCondition::sectorInDirection(int sector, int direction)
{
    // Each direction covers three sectors (135 degrees), so neighbouring directions share sectors
    // 1, 3, 5 and 7. Sector 4 is a movement along the plane's up, and positive angles run through
    // 5..7, which count as right.
    switch (direction) {
    case DIR_UP:
        return sector >= 3 && sector <= 5;
    case DIR_DOWN:
        return sector == 7 || sector == 0 || sector == 1;
    case DIR_LEFT:
        return sector >= 1 && sector <= 3;
    case DIR_RIGHT:
        return sector >= 5 && sector <= 7;
    default:
        return false;
    }
}

bool PointGestureCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    const _tavrinControllerData& record = recordOf(frame, controller);
    // The button record comes from buttonController, while the pointing comes from controller.
    buttonStates.update(recordOf(frame, buttonController));
    // With a mask, held changes only on press and release edges. Without one, it follows the
    // trigger being at or above 0.04.
    if (buttonMask != 0) {
        if (buttonStates.buttonJustPressed(buttonMask))
            held = true;
        if (buttonStates.buttonJustReleased(buttonMask))
            held = false;
    } else {
        held = record.trigger >= 0.04f;
    }
    if (!held) {
        // Clearing referenceSet makes the next hold take a fresh plane. This path returns false
        // before state or latchInput are touched.
        referenceSet = false;
        return false;
    }

    // The tip: the pointing direction turned by the orientation once more, so
    // it swings through twice the controller's angle.
    const Matrix3x3 orientation(record.rotationMatrix);
    const Vector3 pointing = orientation * Vector3(0.0f, 0.0f, -1.0f);
    const Vector3 position(record.position[0], record.position[1], record.position[2]);
    const Vector3 tip = position + orientation * (pointing * 400.0f);

    PointReference& reference = pointReference();
    // Set only on the first frame of a hold, so the gesture measures how far the tip has moved
    // since the hold began.
    if (!referenceSet) {
        referenceSet = true;
        reference.plane = Plane(tip, pointing);
        reference.point = tip;
    }

    // The tip's projection onto the reference plane, taken relative to the starting tip. Its
    // length is compared with deadZone, in the same units as the controller position.
    Vector3 moved = reference.plane.projectPoint(tip) - reference.point;
    const float distance = moved.length();
    int sector = -1;
    // A displacement of length 0 has no direction, whatever the dead zone.
    if (distance > deadZone && normalize(moved)) {
        // A point 10 units above the start, projected into the plane, gives the plane's own up
        // direction.
        Vector3 up = reference.plane.projectPoint(reference.point + Vector3(0.0f, 10.0f, 0.0f)) - reference.point;
        // A horizontal plane (the hold began pointing straight up or down)
        // has no up.
        if (normalize(up)) {
            // The unsigned angle from up to the movement. Its sign comes from which side of up the
            // movement lies, measured against the plane normal, so theta runs from -pi to pi.
            float theta = clampedAcos(up.dot(moved));
            if (up.cross(moved).dot(reference.plane.normal) < 0.0f)
                theta = -theta;
            sector = sectorOfAngle(theta);
        }
    }
    // Inside the dead zone, or with no up direction, the sector stays -1, so state is false.
    state = sectorInDirection(sector, direction);
    return GetActionState(latchInput(state, prevInput));
}

void PointGestureCondition::setController(tavrinUtils::controller_desc value)
{
    controller = value;
    // Button presses are then read from the same controller that is measured.
    buttonController = value;
}

void PointGestureCondition::toggleHandedness()
{
    // Mirrors the condition: it swaps the hands, swaps left and right, and swaps the mask.
    // restartInput then drops any hold or reference taken with the old hand.
    buttonController = swapHand(buttonController);
    direction = swapPair(direction, DIR_LEFT, DIR_RIGHT);
    toggleButtonMask();
    controller = swapHand(controller);
    restartInput();
}

void PointGestureCondition::restartInput()
{
    Condition::restartInput();
    held = false;
    referenceSet = false;
}

Game::_ConditionData PointGestureCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = "point";
    std::string button = getKeyStringFromMask(game);
    // A mask with no key gives "NULL", which is shown as the trigger. Example: a left-hand default
    // condition shows "left_button_trigger AND " followed by the action type.
    if (button == "NULL")
        button = "button_trigger";
    data.action = std::string(buttonController == tavrinUtils::P1R ? "right" : "left") + "_" + button + " AND " +
                  getCondtionActionType();
    data.direction = keywordOf(direction, kPointDirections);
    return data;
}

// tilt_gesture

TiltGestureCondition::TiltGestureCondition()
    : direction(DIR_UP), gridCell{-1, -1}, angle(35.0f), disableExclusiveCheck(false)
{
}

int TiltGestureCondition::tiltGestureFromString(const std::string& text, GameParseErrorStatus& status)
{
    const int value = keywordValue(text, kTiltDirections);
    if (value >= 0)
        return value;
    conditionreading::reportUnknown(status, "TiltGestureCondition::tiltGestureFromString: invalid string ", text);
    // An unknown keyword is reported to status and falls back to up.
    return DIR_UP;
}

TiltGestureCondition* TiltGestureCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new TiltGestureCondition();
    if (element->children.empty()) {
        condition->direction = tiltGestureFromString(element->text, status);
        return condition;
    }
    readChildren(*condition, element, status, "ERROR: unknown tilt_gesture condition argument ", [&](Node* child) {
        if (child->name == "only_in_grid_cell") {
            // The current cell, -1 -1 by default, is passed in as the starting values. The floats
            // that are read are then converted safely to ints.
            float cell[2] = {static_cast<float>(condition->gridCell[0]), static_cast<float>(condition->gridCell[1])};
            numberlist::readNumbers(child->text, cell, 2);
            condition->gridCell[0] = wholeNumber(cell[0]);
            condition->gridCell[1] = wholeNumber(cell[1]);
        } else if (child->name == "direction") {
            condition->direction = tiltGestureFromString(child->text, status);
        } else if (child->name == "angle") {
            condition->angle = tavrinUtils::textToFloat(child->text);
        } else if (child->name == "disable_exclusive_check") {
            // Only the exact text "true" turns the check off; any other text leaves it on.
            condition->disableExclusiveCheck = child->text == "true";
        } else {
            return false;
        }
        return true;
    });
    return condition;
}

float TiltGestureCondition::tiltTowards(const float rotationMatrix[9], int direction, float pitchOffset)
{
    struct Axis {
        bool fromUp;  // measured from the up direction (roll), else from the pointing direction
        Vector3 target;
        bool flip;  // sign -1: the angle is folded back past a right angle
        int component;
    };
    static const Axis kAxes[] = {
        {false, Vector3(-1.0f, 0.0f, 0.0f), false, 1},  // left
        {false, Vector3(1.0f, 0.0f, 0.0f), true, 1},    // right
        {false, Vector3(0.0f, 1.0f, 0.0f), false, 0},   // up
        {false, Vector3(0.0f, -1.0f, 0.0f), true, 0},   // down
        {true, Vector3(1.0f, 0.0f, 0.0f), true, 2},     // cw
        {true, Vector3(-1.0f, 0.0f, 0.0f), false, 2},   // ccw
    };
    // A direction outside left..ccw is measured as up.
    const Axis& axis = kAxes[direction >= DIR_LEFT && direction <= DIR_CCW ? direction : DIR_UP];

    // Level ahead or up, turned by the pitch offset, then by the controller.
    const Matrix3x3 offset = Matrix3x3::rotation(pitchOffset, Vector3(-1.0f, 0.0f, 0.0f));
    const Vector3 reference = offset * (axis.fromUp ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(0.0f, 0.0f, -1.0f));
    // For left, up, right and down, the controller's forward direction is used; for cw and ccw,
    // its up direction is used. Both are first turned about -x by pitchOffset.
    Vector3 v = Matrix3x3(rotationMatrix) * reference;
    normalize(v);
    float a = clampedAcos(v.dot(axis.target));
    const Vector3 across = v.cross(axis.target);
    const float component = axis.component == 0 ? across.x : axis.component == 1 ? across.y : across.z;
    // The sign of one cross-product component tells which side of the target the vector lies on.
    // Angles below -pi/2 are then wrapped up by 2pi.
    if (component < 0.0f)
        a = -a;
    if (a < -static_cast<float>(kPi / 2.0))
        a += static_cast<float>(2.0 * kPi);
    // A level controller gives 0. Example for left: turned 40 degrees to the left, a = 50 degrees
    // and tilt = 40 degrees (0.698 rad). The flipped axes fold a positive result past a right
    // angle, so tilting towards right or cw also gives a positive angle.
    float tilt = static_cast<float>(kPi / 2.0) - a;
    if (axis.flip && tilt > 0.0f)
        tilt = static_cast<float>(kPi) - tilt;
    return tilt;
}

bool TiltGestureCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    const double now = tavrinUtils::Time::getTimeInMilliseconds();
    for (int hand = LEFT_HAND; hand <= RIGHT_HAND; ++hand) {
        // Every call expires a lock on either hand once it is more than 10000 ms old, whichever
        // condition set it.
        if (tiltLocks[hand].set && now - tiltLocks[hand].time > 10000.0) {
            tiltLocks[hand].set = false;
            VelkaroEngine::DebugLog(lockText(LOCK_TIMED_OUT, hand), 1);
        }
    }

    const bool globalGame = game != nullptr && game->isGlobalGame();
    // Only cw and ccw conditions set or release a lock, and only outside the global game and when
    // the check is enabled.
    const bool usesLock = !disableExclusiveCheck && (direction == DIR_CW || direction == DIR_CCW) && !globalGame;
    const int hand = controller == tavrinUtils::P1R ? RIGHT_HAND : LEFT_HAND;

    const float pitchOffset = params != nullptr ? params->tilt_gesture_pitch_offset : 0.0f;
    const float tilt = tiltTowards(recordOf(frame, controller).rotationMatrix, direction, pitchOffset);
    // The limit is in degrees and is converted to radians. Example: angle 35 at scale 1 gives
    // 0.611 rad, so the 0.698 rad tilt above counts as beyond.
    const bool beyond = scaledLimit(angle, params) * static_cast<float>(kPi / 180.0) < tilt;

    if (beyond && !state) {
        // A set lock on this hand stops every non-global tilt condition from turning on, including
        // the other roll direction. The global game ignores the lock.
        if (globalGame || !tiltLocks[hand].set) {
            state = true;
            if (usesLock) {
                tiltLocks[hand].set = true;
                tiltLocks[hand].time = now;
                VelkaroEngine::DebugLog(lockText(LOCK_SET, hand), 1);
            }
        }
    } else if (!beyond && state) {
        state = false;
        // Only a lock-using condition releases the lock when it turns off.
        if (usesLock) {
            tiltLocks[hand].set = false;
            VelkaroEngine::DebugLog(lockReleasedText(), 1);
        }
    }
    return GetActionState(latchInput(state, prevInput));
}

void TiltGestureCondition::toggleHandedness()
{
    direction = swapPair(direction, DIR_LEFT, DIR_RIGHT);
    // Mirroring swaps both left/right and cw/ccw.
    direction = swapPair(direction, DIR_CW, DIR_CCW);
    toggleButtonMask();
    controller = swapHand(controller);
    restartInput();
}

Game::_ConditionData TiltGestureCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = "tilt";
    data.action = getCondtionActionType();
    data.direction = keywordOf(direction, kTiltDirections);
    return data;
}

// velocity_gesture

VelocityGestureCondition::VelocityGestureCondition()
    : derivatives(0.0f, 0.0f, 0.0f), direction(DIR_UP), offset{0.0f, 0.0f, 0.0f}, velocity(900.0f)
{
}

int VelocityGestureCondition::velocityGestureFromString(const std::string& text, GameParseErrorStatus& status)
{
    // "back" is accepted as another spelling of backward.
    if (text == "back")
        return DIR_BACKWARD;
    const int value = keywordValue(text, kVelocityDirections);
    if (value >= 0)
        return value;
    conditionreading::reportUnknown(status, "VelocityGestureCondition::velocityGestureFromString: invalid string ", text);
    return DIR_UP;
}

VelocityGestureCondition* VelocityGestureCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new VelocityGestureCondition();
    if (element->children.empty()) {
        condition->direction = velocityGestureFromString(element->text, status);
        return condition;
    }
    readChildren(*condition, element, status, "ERROR: unknown velocity_gesture condition argument ",
                 [&](Node* child) {
                     if (child->name == "direction") {
                         condition->direction = velocityGestureFromString(child->text, status);
                     } else if (child->name == "velocity") {
                         condition->velocity = tavrinUtils::textToFloat(child->text);
                     } else if (child->name == "offset") {
                         // Missing or unreadable numbers are 0.
                         float values[3] = {0.0f, 0.0f, 0.0f};
                         numberlist::readNumbers(child->text, values, 3);
                         for (int i = 0; i < 3; ++i)
                             condition->offset[i] = values[i];
                         // The offset is kept in the condition and also passed to the derivative
                         // tracker.
                         condition->derivatives.setOffset(values[0], values[1], values[2]);
                     } else {
                         return false;
                     }
                     return true;
                 });
    return condition;
}

bool VelocityGestureCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // Indexed by direction from left to backward. Forward is -z, matching the pointing direction
    // used by the point gesture.
    static const Vector3 kDirections[] = {
        Vector3(-1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f),  Vector3(0.0f, 1.0f, 0.0f),
        Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, 1.0f),
    };
    derivatives.update(recordOf(frame, controller));
    // An invalid gesture scale makes the limit infinite, so the gesture never fires.
    const float limit = scaledLimit(velocity, params);
    const Vector3 measured = derivatives.getVelocity();
    bool beyond = false;
    // "any" compares the speed. Every other direction compares only the velocity component along
    // its axis. Example: velocity 900 at scale 1.5 gives a limit of 600, and a measured (0, 700,
    // 0) is beyond for up.
    if (direction == DIR_ANY)
        beyond = measured.length() > limit;
    else if (direction >= DIR_LEFT && direction < DIR_ANY)
        beyond = measured.dot(kDirections[direction]) > limit;
    // A direction outside the table leaves beyond false.
    return GetActionState(latchInput(beyond, prevInput));
}

Game::_ConditionData VelocityGestureCondition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = getControllerString();
    data.input = "velocity";
    data.action = getCondtionActionType();
    data.direction = keywordOf(direction, kVelocityDirections);
    return data;
}
