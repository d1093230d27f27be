// What a host does with the device every 5 ms must not touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/ButtonStates.h"
#include "platform/tavrin_utils/Derivatives.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace {

TEST(PerFrame, ReadingAndTrackingAFrameAllocatesNothing) {
    tavrin::SimulatedDevice& device = tavrin::useSimulatedDevice();
    device.reset();
    auto* manager = tavrinUtils::controller_manager::getInstance();
    tavrinUtils::ButtonStates buttons;
    tavrinUtils::Derivatives velocity(0, 0, 0);
    _tavrinAllControllerData frame{};
    // Setup work done on the first update happens before the count is taken, so it does not count.
    manager->update(frame);  // first update reports the setup step

    // If counting is not live, an unchanged count would prove nothing, so the test stops here.
    ASSERT_TRUE(velkarotest::allocationCountingIsLive());
    const long before = velkarotest::allocationCount();
    for (int i = 0; i < 1000; ++i) {
        // The test clock advances 5 ms per frame from a fixed start.
        tavrinUtils::Time::setTestClock(1000000.0 + 5.0 * i);
        // The loop ends early if the device no longer reports two controllers.
        if (tavrinGetNumActiveControllers() != 2) break;
        tavrinGetAllNewestData(&frame);
        manager->update(frame);
        // The P1R record is found through the manager's slot index. The query results in the loop
        // are discarded, since only the allocation count is checked.
        const _tavrinControllerData& record = frame.controllers[manager->getIndex(tavrinUtils::P1R)];
        buttons.update(record);
        buttons.buttonJustPressed(TAVRIN_BUTTON_1);
        velocity.update(record);
        velocity.getVelocity();
    }
    EXPECT_EQ(velkarotest::allocationCount(), before);

    // The real clock and the default backend are restored so later tests do not see this test's
    // state.
    tavrinUtils::Time::useRealClock();
    tavrin::setBackend(nullptr);
}

}  // namespace
