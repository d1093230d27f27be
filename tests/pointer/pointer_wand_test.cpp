// The wand: absolute positions and relative motion from where the controller
// points (32 pixels per degree at sensitivity 1 on the 1920x1080 screen),
// regions, locks, clamps, re-synchronisation and calibration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PointerScene.h"

namespace pointertest {
namespace {

// Spliced into a case's body: kRelative switches the wand to relative motion, and kNoSlide turns
// slide_sides off, so the cursor stays pinned at an edge until the direction comes back inside.
const std::string kRelative = "<absolute>false</absolute>";
const std::string kNoSlide = "<slide_sides>false</slide_sides>";

// One parameter row: body configures the PointerScene, setup is script played before the frames,
// and expected lists the frames' events in order.
struct WandCase {
    const char* name;
    std::string body;
    std::string setup;
    std::string frames;
    std::vector<Event> expected;
};

// Makes gtest show a failing parameter by its name.
void PrintTo(const WandCase& c, std::ostream* os) { *os << c.name; }

class WandTest : public ::testing::TestWithParam<WandCase> {};

TEST_P(WandTest, MovesThePointerAsItPoints)
{
    const WandCase& c = GetParam();
    PointerScene scene(c.body);
    // Setup and frames run as one script, so client rectangles are set before the first frame;
    // 2e-3 is the comparison tolerance.
    expectEvents(scene.playEvents(c.setup + c.frames), c.expected, 2e-3, c.name);
}

// In relative mode the first frame jumps absolutely to the screen centre and then emits kStill,
// before any relative motion. A pause of over a second repeats the jump to where the wand points:
// abs(0.6, 0.5) for 6 degrees, which is 192 px of 1920.
const Event kResync{"abs", 0.5, 0.5};

const WandCase kWandCases[] = {
    {"absolute: centre, across and up", "", "",
     frame(0, p1r(0)) + frame(5, p1r(15)) + frame(10, p1r(0, 8.4375)) + frame(15, p1r(-6, -3.375)),
     {abs(0.5, 0.5), abs(0.75, 0.5), abs(0.5, 0.75), abs(0.4, 0.4)}},
    {"absolute: held inside the screen", "", "", frame(0, p1r(45)) + frame(5, p1r(0, -30)),
     {abs(1.0, 0.5), abs(0.5, 0.0)}},
    {"absolute: sensitivity", "<sensitivity>0.5</sensitivity>", "", frame(0, p1r(30)), {abs(0.75, 0.5)}},
    {"absolute: wand scale from the next frame", "", "call setWandSensitivityMultiplier 2\n",
     frame(0, p1r(0)) + frame(5, p1r(7.5)), {abs(0.5, 0.5), abs(0.75, 0.5)}},
    {"absolute: locked to the client area",
     "<lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window>"
     "<lock_absolute_client_bounds>true</lock_absolute_client_bounds>",
     "client 100 50 800 600\n", frame(0, p1r(45)) + frame(5, p1r(-45, -30)) + frame(10, p1r(0, 30)),
     {abs(900 / 1920.0, 0.5), abs(101 / 1920.0, 1 - 650 / 1080.0), abs(900 / 1920.0, 1 - 51 / 1080.0)}},
    {"absolute: locked to the window area", "<lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window>",
     "client 100 50 800 600\n", frame(0, p1r(45, 30)), {abs(900 / 1920.0, 1 - 50 / 1080.0)}},
    {"absolute: fixed width region", 
     "<lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window><fixed_pixel_width>800</fixed_pixel_width>",
     "", frame(0, p1r(45)) + frame(5, p1r(-45)), {abs(1360 / 1920.0, 0.5), abs(560 / 1920.0, 0.5)}},
    {"absolute: active pixels",
     "<lock_absolute_cursor_to_window>true</lock_absolute_cursor_to_window><active_horiz_pixels>400</active_horiz_pixels>",
     "", frame(0, p1r(45)) + frame(5, p1r(-45)), {abs(1161 / 1920.0, 0.5), abs(760 / 1920.0, 0.5)}},

    {"relative: slide follows past the screen edges", kRelative, "",
     frame(0, p1r(0)) + frame(5, p1r(3)) + frame(10, p1r(40)) + frame(15, p1r(45)),
     {kResync, kStill, rel(96), rel(37 * 32), rel(160)}},
    {"relative: no slide holds at the left edge", kRelative + kNoSlide, "",
     frame(0, p1r(0)) + frame(5, p1r(-45)) + frame(10, p1r(-50)) + frame(15, p1r(-40)),
     {kResync, kStill, rel(-960), kStill, kStill}},
    {"relative: vertical motion is upwards", kRelative, "", frame(0, p1r(0)) + frame(5, p1r(0, 2)),
     {kResync, kStill, rel(0, 64)}},
    {"relative: fixed width without lock", kRelative + kNoSlide + "<fixed_pixel_width>800</fixed_pixel_width>", "",
     frame(0, p1r(0)) + frame(5, p1r(10)) + frame(10, p1r(20)) + frame(15, p1r(15)) + frame(20, p1r(5)),
     {kResync, kStill, rel(320), rel(80), kStill, rel(-240)}},
    {"relative: window lock slides at the window's edge",
     kRelative + "<lock_relative_cursor_to_window>true</lock_relative_cursor_to_window>", "client 0 0 960 1080\n",
     frame(0, p1r(0)) + frame(5, p1r(10)) + frame(10, p1r(7)) + frame(15, p1r(-50)),
     {kResync, kStill, kStill, rel(-96), rel(-863)}},
    {"relative: window lock without slide holds at the edge",
     kRelative + kNoSlide + "<lock_relative_cursor_to_window>true</lock_relative_cursor_to_window>",
     "client 0 0 960 1080\n", frame(0, p1r(0)) + frame(5, p1r(10)) + frame(10, p1r(7)) + frame(15, p1r(-3)),
     {kResync, kStill, kStill, kStill, rel(-96)}},
    {"relative: a pause of more than a second re-synchronises", kRelative, "",
     frame(0, p1r(0)) + frame(5, p1r(3)) + frame(1505, p1r(6)) + frame(1510, p1r(7)),
     {kResync, kStill, rel(96), abs(0.6, 0.5), kStill, rel(32)}},
    {"relative: calibration parks the cursor, then centres it",
     kRelative + "<auto_calibrate>true</auto_calibrate><calibration_steps>1</calibration_steps>"
                 "<center_to_window>false</center_to_window>",
     "",
     frame(0, p1r(10)) + frame(5) + frame(10) + frame(15) + frame(20) + frame(25) + frame(30) + frame(35) +
         frame(40, p1r(13)),
     {abs(0.5 + 10 / 60.0, 0.5), kStill,                     // start: re-synchronise
      kStill,                                                // re-centre on the current direction
      abs(0, 1), kStill, abs(0, 1), kStill, abs(0, 1), kStill, abs(0, 1), kStill,  // four parking steps
      rel(960, -540), kStill,                                // to the middle of the region
      kStill, rel(96)}},
};

// Relative traces: with fixed width 800 and no slide, 10 degrees moves 320 px and 20 degrees only
// 80 more, to the band's edge at 400; 15 degrees is still outside, and 5 degrees comes back 240.
// With the window lock on the left half, the cursor starts at the window's right edge, 960. With
// slide, turning back from 10 to 7 degrees moves 96 px at once; without slide, nothing moves until
// the direction reaches -3 degrees.
INSTANTIATE_TEST_SUITE_P(Pointer, WandTest, ::testing::ValuesIn(kWandCases));

TEST(WandSyncTest, ASyncRequestMovesTheCursorOnceAndSendsNoMotion)
{
    PointerScene scene(kRelative);
    scene.play(frame(0, p1r(0)) + frame(5, p1r(2)));
    // Raised between frames, the request is served on the next frame: the 5-degree direction is
    // placed absolutely at 0.5 + 160/1920, with no relative event for the 3 degrees turned, and
    // the next degree is again 32 px of relative motion.
    scene.pointer().sync_requested = true;
    expectEvents(scene.playEvents(frame(10, p1r(5)) + frame(15, p1r(6))), {abs(0.5 + 5 / 60.0, 0.5), kStill, rel(32)},
                 2e-3, "sync");
    EXPECT_FALSE(scene.pointer().sync_requested);
}

TEST(WandCalibrationTest, CentresOnTheWindowWhenAskedTo)
{
    // With calibration_steps 0 and center_to_window unset, five frames at a fixed 10 degrees must
    // end with the cursor at the window's centre, about 0.2503 across.
    PointerScene scene("<auto_calibrate>true</auto_calibrate><calibration_steps>0</calibration_steps>");
    std::string script = "client 0 0 960 1080\n";
    for (int ms = 0; ms <= 20; ms += 5)
        script += frame(ms, p1r(10));
    const std::vector<Move> positions = moves(scene.play(script), "abs");
    // back() below needs at least one absolute event, and calibration must have finished within
    // the five frames.
    ASSERT_FALSE(positions.empty());
    EXPECT_FALSE(scene.pointer().calibrate_pending);
    // The window's centre: halfway between its first pixel and its right edge.
    EXPECT_NEAR(positions.back().x, (1 + 960) / 2.0 / 1920.0, 1e-3);
    EXPECT_NEAR(positions.back().y, 0.5, 1e-3);
}

}  // namespace
}  // namespace pointertest
