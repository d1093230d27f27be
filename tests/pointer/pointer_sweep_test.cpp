// The controller swept through whole turns, around and through straight up
// and down, and handed over to the other hand, in the modes that follow it:
// relative motion stays in proportion to the wrist's, yaw stays continuous,
// and a position held on the screen comes back to where the controller points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PointerScene.h"
#include "engine/bindings/VectorMath.h"

namespace pointertest {
namespace {

using tavrinMath::Vector3;

// Wand and mouselook_plus pixels per degree on the 1920x1080 screen.
constexpr double kWand = 32.0;
// A frame's motion is at most this many times the angle the controller turned
// (a turn about the vertical axis close to straight up moves the view across
// by up to 1 / cos 70 degrees per degree).
constexpr double kMostPerDegree = 3.2;

Matrix3x3 turn(double degrees, const Vector3& axis)
{
    return Matrix3x3::rotation(static_cast<float>(degrees * kRadiansPerDegree), axis);
}

Matrix3x3 aim(double yawRight, double pitchUp)
{
    return Matrix3x3(orientation(yawRight, pitchUp).data());
}

std::string rotOf(const Matrix3x3& m)
{
    std::string text = "rot=";
    char number[32];
    for (int i = 0; i < 9; ++i) {
        std::snprintf(number, sizeof number, "%s%.9g", i == 0 ? "" : ",", static_cast<double>(m.m[i]));
        text += number;
    }
    return text;
}

// Degrees between two orientations.
double anglesApart(const Matrix3x3& a, const Matrix3x3& b)
{
    const Matrix3x3 r = b * a.transpose();
    const double cosine = (r.at(0, 0) + r.at(1, 1) + r.at(2, 2) - 1.0) * 0.5;
    return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) / kRadiansPerDegree;
}

// One orientation per 5 ms frame; every sweep starts and ends pointing ahead.
struct Sweep {
    const char* name;
    std::vector<Matrix3x3> poses;
    // The sweep turns the controller once around the vertical axis.
    bool wholeTurn;
};

void append(std::vector<Matrix3x3>& poses, double from, double to, double step,
            const std::function<Matrix3x3(double)>& pose)
{
    const int count = static_cast<int>(std::lround(std::fabs(to - from) / step));
    for (int i = 0; i <= count; ++i)
        poses.push_back(pose(from + (to - from) * i / count));
}

Sweep fullTurn(const char* name, double sign)
{
    Sweep sweep{name, {}, true};
    append(sweep.poses, 0, 360 * sign, 5, [](double yaw) { return aim(yaw, 0); });
    return sweep;
}

// Up to 80 degrees above (or below) ahead, a circle of 10 degrees around
// straight up (down) drawn with the wrist, and back.
Sweep circleAround(const char* name, double sign)
{
    Sweep sweep{name, {}, false};
    append(sweep.poses, 0, 80, 5, [sign](double pitch) { return aim(0, pitch * sign); });
    const Matrix3x3 pole = turn(90 * sign, Vector3(1, 0, 0));
    append(sweep.poses, 0, 360, 5, [&](double phase) {
        return turn(-phase, Vector3(0, 1, 0)) * turn(-10 * sign, Vector3(1, 0, 0)) * turn(phase, Vector3(0, 1, 0)) *
               pole;
    });
    append(sweep.poses, 80, 0, 5, [sign](double pitch) { return aim(0, pitch * sign); });
    return sweep;
}

// Up to 80 degrees above ahead, a whole turn about the vertical axis, and back.
Sweep turnPointingUp()
{
    Sweep sweep{"a whole turn pointing up", {}, true};
    append(sweep.poses, 0, 80, 5, [](double pitch) { return aim(0, pitch); });
    append(sweep.poses, 0, 360, 5, [](double yaw) { return aim(yaw, 80); });
    append(sweep.poses, 80, 0, 5, [](double pitch) { return aim(0, pitch); });
    return sweep;
}

// Slowly over the top (or under the bottom) to behind, and back; tilted, the
// path passes two degrees beside straight up.
Sweep passThroughVertical(const char* name, double sign, double tilt)
{
    Sweep sweep{name, {}, false};
    const Vector3 axis(static_cast<float>(std::cos(tilt * kRadiansPerDegree)),
                       static_cast<float>(std::sin(tilt * kRadiansPerDegree)), 0.0f);
    append(sweep.poses, 0, 180 * sign, 1, [&](double angle) { return turn(angle, axis); });
    append(sweep.poses, 180 * sign, 0, 1, [&](double angle) { return turn(angle, axis); });
    return sweep;
}

std::vector<Sweep> sweeps()
{
    return {
        fullTurn("a full turn to the right", 1),
        fullTurn("a full turn to the left", -1),
        circleAround("a circle around straight up", 1),
        circleAround("a circle around straight down", -1),
        turnPointingUp(),
        passThroughVertical("a slow pass over the top", 1, 0),
        passThroughVertical("a slow pass under the bottom", -1, 0),
        passThroughVertical("a slow pass beside straight up", 1, 2),
    };
}

std::string script(const Sweep& sweep)
{
    std::string text;
    for (size_t i = 0; i < sweep.poses.size(); ++i)
        text += frame(5.0 * i, "P1R " + rotOf(sweep.poses[i]));
    return text;
}

std::vector<Event> relativeMoves(const std::vector<Event>& events)
{
    std::vector<Event> moves;
    for (const Event& event : events) {
        if (event.kind == "rel")
            moves.push_back(event);
    }
    return moves;
}

struct RelativeMode {
    const char* name;
    std::string body;
    double pixelsPerDegree;
    // Held positions jump from one side to the other behind the user.
    bool wholeTurns;
};

const RelativeMode kRelativeModes[] = {
    {"mouselook", "<mode>mouselook</mode>", kLook, true},
    {"sliding wand", "<absolute>false</absolute>", kWand, true},
    {"mouselook_plus", "<mode>mouselook+</mode>", kWand, false},
};

TEST(PointerSweepTest, RelativeMotionStaysInProportionToTheWrist)
{
    for (const RelativeMode& mode : kRelativeModes) {
        for (const Sweep& sweep : sweeps()) {
            if (sweep.wholeTurn && !mode.wholeTurns)
                continue;
            SCOPED_TRACE(std::string(mode.name) + ", " + sweep.name);
            PointerScene scene(mode.body);
            const std::vector<Event> moves = relativeMoves(scene.playEvents(script(sweep)));
            ASSERT_EQ(moves.size(), sweep.poses.size());
            for (size_t i = 1; i < moves.size(); ++i) {
                const double most = kMostPerDegree * anglesApart(sweep.poses[i - 1], sweep.poses[i]) *
                                    mode.pixelsPerDegree;
                const double moved = std::hypot(moves[i].x, moves[i].y);
                if (moved > most + 0.01) {
                    ADD_FAILURE() << "frame " << i << " moves " << moved << " pixels, at most " << most;
                    break;
                }
            }
        }
    }
}

TEST(PointerSweepTest, AWholeTurnTurnsTheViewAWholeTurn)
{
    for (const Sweep& sweep : {fullTurn("right", 1), fullTurn("left", -1), turnPointingUp()}) {
        SCOPED_TRACE(sweep.name);
        PointerScene scene("<mode>mouselook</mode>");
        double across = 0.0;
        double up = 0.0;
        for (const Event& move : relativeMoves(scene.playEvents(script(sweep)))) {
            across += move.x;
            up += move.y;
        }
        const double expected = sweep.name == std::string("left") ? -360 * kLook : 360 * kLook;
        EXPECT_NEAR(across, expected, 1.0);
        EXPECT_NEAR(up, 0.0, 1.0);
    }
}

TEST(PointerSweepTest, AHeldPositionComesBackToWhereTheControllerPoints)
{
    struct HeldMode {
        const char* name;
        std::string body;
    };
    const HeldMode modes[] = {
        {"absolute wand", ""},
        {"relative wand without slide", "<absolute>false</absolute><slide_sides>false</slide_sides>"},
        {"mouselook_plus", "<mode>mouselook+</mode>"},
    };
    for (const HeldMode& mode : modes) {
        for (const Sweep& sweep : sweeps()) {
            SCOPED_TRACE(std::string(mode.name) + ", " + sweep.name);
            PointerScene scene(mode.body);
            scene.playEvents(script(sweep));
            // The position the grids read, and that the absolute wand sends.
            EXPECT_NEAR(scene.pointer().last_abs_x, 0.5, 1e-4);
            EXPECT_NEAR(scene.pointer().last_abs_y, 0.5, 1e-4);
            // One degree to the right moves on from the centre.
            const double end = 5.0 * sweep.poses.size();
            const std::vector<Event> after = scene.playEvents(frame(end, "P1R " + rot(1)));
            ASSERT_FALSE(after.empty());
            if (after.back().kind == "abs")
                EXPECT_NEAR(after.back().x, 0.5 + 1 / 60.0, 1e-4);
            else
                EXPECT_NEAR(after.back().x, kWand, 1e-3);
        }
    }
}

TEST(PointerSweepTest, AChangeOfHandResynchronisesInsteadOfMoving)
{
    struct HandCase {
        const char* name;
        std::string body;
        // The events of the frame after the change, and of the next one, in
        // which the new hand turns one degree to the right.
        std::vector<Event> atChange;
        std::vector<Event> after;
    };
    // The left hand points 10 degrees left of the right one.
    const double leftX = 0.5 - 10 / 60.0;
    const double leftY = 0.5;
    const Event still{"rel", 0, 0};
    const HandCase cases[] = {
        {"absolute wand", "", {{"abs", leftX, leftY}}, {{"abs", leftX + 1 / 60.0, leftY}}},
        {"sliding wand", "<absolute>false</absolute>", {{"abs", leftX, leftY}, still}, {{"rel", kWand, 0}}},
        {"wand without slide", "<absolute>false</absolute><slide_sides>false</slide_sides>",
         {{"abs", leftX, leftY}, still}, {{"rel", kWand, 0}}},
        {"mouselook", "<mode>mouselook</mode>", {still}, {{"rel", kLook, 0}}},
        {"mouselook_plus", "<mode>mouselook+</mode>", {still}, {{"rel", kWand, 0}}},
        // The freelook blend starts again from nothing.
        {"freelook", "<mode>freelook</mode>", {still}, {}},
        {"hybrid", "<mode>hybrid</mode>", {still}, {}},
        {"akimbo", "<mode>akimbo</mode>", {still}, {}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointerScene scene(c.body);
        scene.playEvents(frame(0, "P1R " + rot(0) + " P1L " + rot(-10)) + frame(5));
        const std::vector<Event> atChange = scene.playEvents("call setLeftHanded true\n" + frame(10));
        expectEvents(atChange, c.atChange, 2e-3, c.name);
        const std::vector<Event> after = scene.playEvents(frame(15, "P1L " + rot(-9)));
        if (!c.after.empty())
            expectEvents(after, c.after, 2e-3, c.name);
    }
}

}  // namespace
}  // namespace pointertest
