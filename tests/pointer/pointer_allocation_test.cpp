// The pointer runs 200 times a second: once running, its update must not
// touch the heap in any mode. Counts every allocation of the process while
// the updates run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PointerScene.h"
#include "platform/tavrin_utils/Time.h"
#include "tests/support/AllocationCounter.h"

namespace pointertest {
namespace {

TEST(PointerAllocationTest, UpdatesAllocateNothingInAnyMode)
{
    struct Case {
        const char* name;
        std::string body;
        std::string extras;
        int spin;  // 0 none, 1 spin view, 2 spin calibration
    };
    // Relative output with both relative locks and auto calibration, so the locked and calibrating
    // paths run inside the counted updates.
    const std::string lockedRelative = "<absolute>false</absolute><lock_relative_cursor_to_window>true"
                                       "</lock_relative_cursor_to_window><lock_relative_client_bounds>true"
                                       "</lock_relative_client_bounds><auto_calibrate>true</auto_calibrate>";
    const Case cases[] = {
        {"wand", "<acceleration>0.2</acceleration>", "", 0},
        {"relative wand, locked and calibrating", lockedRelative, "", 0},
        {"mouselook", "<mode>mouselook</mode><fps_stick_enabled>true</fps_stick_enabled>", "<game_mode>hybrid</game_mode>", 0},
        {"mouselook_plus", "<mode>mouselook_plus</mode>", "", 0},
        {"flight stick", "<mode>flight_stick</mode>", "", 0},
        {"wheel", "<mode>wheel</mode>", "", 0},
        {"direct angle", "<mode>direct_angle</mode><angle_mode_offset>5 10 15</angle_mode_offset>", "", 0},
        {"freelook", "<mode>freelook</mode>", "<game_mode>freelook</game_mode>", 0},
        {"hybrid", "<mode>hybrid</mode>", "", 0},
        {"akimbo", "<mode>akimbo</mode><use_mouselook_plus>true</use_mouselook_plus>", "", 0},
        {"debug", "<mode>debug</mode>", "", 0},
        {"position", "<mode>position</mode>", "", 0},
        {"spin view", "<mode>mouselook</mode>", "", 1},
        {"spin calibration", "<mode>freelook</mode>", "", 2},
    };
    for (const Case& c : cases) {
        PointerScene scene(c.body, c.extras);
        // A client rectangle and one frame with both hands turned start the pointer before any
        // counting.
        scene.play("client 10 20 1000 700\n" + frame(0, "P1R " + rot(5) + " P1L " + rot(-20)));
        MousePointer& pointer = scene.pointer();
        if (c.spin == 1) {
            pointer.spin_end_ms = tavrinUtils::Time::getTimeInMilliseconds() + 1e9;
            pointer.startSpinView(&scene.game(), 90, 500);
        } else if (c.spin == 2) {
            // Whatever the calibration start prints to stdout is captured and dropped.
            testing::internal::CaptureStdout();
            pointer.startSpinCalibration(1.0f);
            testing::internal::GetCapturedStdout();
        }

        // Orientations prepared beforehand.
        std::vector<std::array<float, 9>> turns;
        // push_back allocates as the vector grows, so all 40 turns are built before the counter
        // starts; run() reuses them with i modulo 40.
        for (int i = 0; i < 40; ++i)
            turns.push_back(orientation(-30 + 1.5 * i, 20 - i, 3 * i));
        // A copy of the frame the player holds; run() edits it in place, so no frame is built per
        // update.
        _tavrinAllControllerData frameData = scene.heldFrame();
        GlobalParams* params = scene.engine().getGlobalParams();

        auto run = [&](int first, int count) {
            for (int i = first; i < first + count; ++i) {
                const std::array<float, 9>& m = turns[static_cast<size_t>(i) % turns.size()];
                // Both controllers get the same turn, so a mode that reads either hand sees
                // motion.
                std::copy(m.begin(), m.end(), frameData.controllers[1].rotationMatrix);
                std::copy(m.begin(), m.end(), frameData.controllers[0].rotationMatrix);
                // i % 3 cycles 0, 1, 2, so joystickX cycles -1, 0, 1: deflection both ways and
                // none.
                frameData.controllers[1].joystickX = (i % 3) - 1.0f;
                // Update i runs at kClockBase + 5 i ms, 5 ms apart.
                tavrinUtils::Time::setTestClock(tavrin::FrameScriptPlayer::kClockBase + 5.0 * i);
                pointer.update(&frameData, &scene.game(), params);
            }
        };
        run(1, 20);  // warm up: first output lines, calibration

        // Counting starts only after the warm-up, so first output lines and calibration work are
        // not counted.
        velkarotest::AllocationCounter allocationCounter;
        allocationCounter.start();
        // Updates 21 to 420 continue the clock and the turn sequence from where the warm-up
        // stopped.
        run(21, 400);
        allocationCounter.stop();
        // The check runs after stop(), so the assertion's own work is not counted.
        EXPECT_EQ(allocationCounter.count(), 0) << c.name;
    }
}

}  // namespace
}  // namespace pointertest
