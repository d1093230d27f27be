// Controller descriptors, slots and the setup steps the manager reports.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace {

using tavrinUtils::controller_desc;
using tavrinUtils::controller_manager;

// A descriptor text and the value parsing must give for it.
struct DescCase {
    const char* text;
    controller_desc expected;
};

TEST(ControllerDescriptor, OnlyTheFourExactTextsNameAController) {
    // Matching is exact: a change of case, a leading or trailing space, a missing or extra letter,
    // or a third player all give CONTROLLER_INVALID.
    const DescCase cases[] = {
        {"P1L", tavrinUtils::P1L}, {"P1R", tavrinUtils::P1R}, {"P2L", tavrinUtils::P2L},
        {"P2R", tavrinUtils::P2R}, {"p1l", tavrinUtils::CONTROLLER_INVALID},
        {"P1L ", tavrinUtils::CONTROLLER_INVALID}, {" P1R", tavrinUtils::CONTROLLER_INVALID},
        {"", tavrinUtils::CONTROLLER_INVALID}, {"P3L", tavrinUtils::CONTROLLER_INVALID},
        {"P1", tavrinUtils::CONTROLLER_INVALID}, {"P1LR", tavrinUtils::CONTROLLER_INVALID},
        {"left", tavrinUtils::CONTROLLER_INVALID},
    };
    for (const DescCase& c : cases) {
        EXPECT_EQ(controller_manager::controllerDescFromString(c.text), c.expected) << '"' << c.text << '"';
        // Only valid descriptors must round-trip; the invalid one converts to an empty string,
        // checked after the loop.
        if (c.expected != tavrinUtils::CONTROLLER_INVALID) {
            EXPECT_EQ(controller_manager::controllerDescToString(c.expected), c.text);
        }
    }
    EXPECT_EQ(controller_manager::controllerDescToString(tavrinUtils::CONTROLLER_INVALID), "");
}

TEST(ControllerDescriptor, SlotsAreIdentityAndNeverOutsideTheFrame) {
    const controller_manager* manager = controller_manager::getInstance();
    EXPECT_EQ(manager->getIndex(tavrinUtils::P1L), 0);
    EXPECT_EQ(manager->getIndex(tavrinUtils::P1R), 1);
    EXPECT_EQ(manager->getIndex(tavrinUtils::P2L), 2);
    EXPECT_EQ(manager->getIndex(tavrinUtils::P2R), 3);
    // Any raw value outside the four descriptors maps to slot 0, so an index into the frame's four
    // records can never go out of range.
    for (int raw : {-1, -100, 4, 99})
        EXPECT_EQ(manager->getIndex(static_cast<controller_desc>(raw)), 0) << raw;
}

// Steps in the order the manager reported them through recordStep.
std::vector<int> g_steps;
void recordStep(int step) { g_steps.push_back(step); }

// The manager comes from getInstance in every test, so SetUp and TearDown put back each piece of
// its state the tests change: backend, menu visibility and callback.
class SetupSteps : public ::testing::Test {
protected:
    void SetUp() override {
        device.reset();
        tavrin::setBackend(&device);
        manager->setMenuVisible(false);
        // Cleared before registering, so the log holds only what this test's updates report.
        g_steps.clear();
        manager->registerSetupCallback(&recordStep);
    }
    void TearDown() override {
        manager->registerSetupCallback(nullptr);
        manager->setMenuVisible(false);
        tavrin::setBackend(nullptr);
    }
    void update() { manager->update(frame); }

    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    controller_manager* manager = controller_manager::getInstance();
    _tavrinAllControllerData frame{};
};

// Trace: two updates with the reset device report Done once, so an unchanged step is not repeated;
// zero controllers brings NoControllers and a texture name; two controllers with the menu shown
// gives Setup; hiding the menu returns to Done with an empty step string.
TEST_F(SetupSteps, CallbackHearsTheFirstStateAndEveryChange) {
    update();
    update();
    EXPECT_EQ(g_steps, (std::vector<int>{controller_manager::Done}));
    EXPECT_FALSE(manager->isMenuVisible());
    EXPECT_EQ(manager->getTextureFileName(), "");
    EXPECT_EQ(manager->getStepString(), "");

    device.setActiveControllers(0);
    update();
    EXPECT_EQ(manager->getTextureFileName(), "1P2C/p1c2_power_up_0.tif");
    EXPECT_FALSE(manager->getStepString().empty());

    device.setActiveControllers(2);
    manager->setMenuVisible(true);
    update();
    EXPECT_TRUE(manager->isMenuVisible());
    EXPECT_FALSE(manager->getStepString().empty());

    manager->setMenuVisible(false);
    update();
    EXPECT_EQ(g_steps, (std::vector<int>{controller_manager::Done, controller_manager::NoControllers,
                                         controller_manager::Setup, controller_manager::Done}));
}

// Registering again makes the next update report the current step, even though the step has not
// changed.
TEST_F(SetupSteps, NewCallbackHearsTheCurrentStep) {
    update();
    g_steps.clear();
    manager->registerSetupCallback(&recordStep);
    update();
    EXPECT_EQ(g_steps, (std::vector<int>{controller_manager::Done}));
}

// With no backend the first update already reports NoControllers.
TEST_F(SetupSteps, NoDeviceMeansNoControllers) {
    tavrin::setBackend(nullptr);
    update();
    EXPECT_EQ(g_steps, (std::vector<int>{controller_manager::NoControllers}));
}

}  // namespace
