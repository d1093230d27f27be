// Button edges between updates.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tavrin_utils/ButtonStates.h"

namespace {

// One scenario of two updates: before and after are the button bitmasks fed in order, mask is the
// set of bits asked about, and pressed and released are the expected answers.
struct EdgeCase {
    const char* name;
    uint32_t before;
    uint32_t after;
    uint32_t mask;
    bool pressed;
    bool released;
};

// The cases show edges are judged for the whole mask: 0x20 to 0x60 under mask 0x60 is a press
// because both bits are now held, while 0x00 to 0x20 under the same mask is neither, and mask 0
// never reports an edge whatever changes.
TEST(ButtonStates, EdgesBetweenTheLastTwoUpdates) {
    const EdgeCase cases[] = {
        {"press", 0x00, 0x20, 0x20, true, false},
        {"release", 0x20, 0x00, 0x20, false, true},
        {"held", 0x20, 0x20, 0x20, false, false},
        {"other button", 0x00, 0x40, 0x20, false, false},
        {"other button joins a held one", 0x20, 0x60, 0x20, false, false},
        {"mask zero watches nothing", 0x00, 0xFFFF, 0x00, false, false},
        {"chord completed", 0x20, 0x60, 0x60, true, false},
        {"chord broken", 0x60, 0x40, 0x60, false, true},
        {"chord half pressed", 0x00, 0x20, 0x60, false, false},
        {"joystick press", 0x000, 0x100, 0x100, true, false},
    };
    for (const EdgeCase& c : cases) {
        // A fresh object per case keeps one case's history from leaking into the next.
        tavrinUtils::ButtonStates states;
        _tavrinControllerData record{};
        record.buttons = c.before;
        states.update(record);
        record.buttons = c.after;
        states.update(record);
        EXPECT_EQ(states.buttonJustPressed(c.mask), c.pressed) << c.name;
        EXPECT_EQ(states.buttonJustReleased(c.mask), c.released) << c.name;
    }
}

// Trace of bit 0x8 over 0,8,8,0,8: only the updates where the bit goes from clear to set report a
// press, so holding it for a second update gives false.
TEST(ButtonStates, AnEdgeLastsOneUpdate) {
    tavrinUtils::ButtonStates states;
    _tavrinControllerData record{};
    std::vector<bool> pressed;
    for (uint32_t buttons : {0x0u, 0x8u, 0x8u, 0x0u, 0x8u}) {
        record.buttons = buttons;
        states.update(record);
        pressed.push_back(states.buttonJustPressed(0x8));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false, true}));
}

// One update with the bit already set counts as a press, so the state before any update behaves as
// all buttons up.
TEST(ButtonStates, FirstUpdateCountsFromNothingPressed) {
    tavrinUtils::ButtonStates states;
    _tavrinControllerData record{};
    record.buttons = 0x01;
    states.update(record);
    EXPECT_TRUE(states.buttonJustPressed(0x01));
}

}  // namespace
