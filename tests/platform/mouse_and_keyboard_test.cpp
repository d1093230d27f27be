// The mouseAndKeyboard facade and its recording and log backends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "platform/tavrin_utils/LogMouseAndKeyboard.h"
#include "platform/tavrin_utils/RecordingMouseAndKeyboard.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"

namespace {

using tavrinUtils::mouseAndKeyboard;
using tavrinUtils::RecordedInput;
using tavrinUtils::RecordingMouseAndKeyboard;

class MouseAndKeyboardTest : public ::testing::Test {
protected:
    // The tests install local backends that are destroyed when the test ends, so the facade is
    // handed nullptr after each test and keeps no pointer to a dead object into the next test.
    void TearDown() override { mouseAndKeyboard::setBackend(nullptr); }
};

// The recording backend keeps every forwarded call as one RecordedInput, in call order. The whole
// vector is compared at once, so a lost, doubled or reordered call fails the check.
TEST_F(MouseAndKeyboardTest, FacadeForwardsEveryCallToTheInstalledBackend) {
    RecordingMouseAndKeyboard recording;
    mouseAndKeyboard::setBackend(&recording);
    EXPECT_EQ(mouseAndKeyboard::getBackend(), &recording);

    mouseAndKeyboard::sendKeyState(0x1E, 1, 0);
    mouseAndKeyboard::sendVirtualKeyState(0x41, 0, 1);
    mouseAndKeyboard::sendCharacter(U'\u00e9', 1, 1);
    mouseAndKeyboard::sendMouseClick(1, 0);
    mouseAndKeyboard::sendMouseWheelMove(-2);
    mouseAndKeyboard::sendAbsoluteMouseMove(0.25f, 0.75f);
    mouseAndKeyboard::sendRelativeMouseMove(3.0f, -4.5f);
    EXPECT_EQ(recording.events(), (std::vector<RecordedInput>{
                                      RecordedInput::key(0x1E, 1, 0),
                                      RecordedInput::virtualKey(0x41, 0, 1),
                                      RecordedInput::character(U'\u00e9', 1, 1),
                                      RecordedInput::click(1, 0),
                                      RecordedInput::wheel(-2),
                                      RecordedInput::absoluteMove(0.25f, 0.75f),
                                      RecordedInput::relativeMove(3.0f, -4.5f),
                                  }));

    // The keys held: pressed and not released since.
    EXPECT_TRUE(mouseAndKeyboard::holdsKey(0x1E));
    // By these expectations, a key state call whose third argument is 1 ends the hold. The
    // extended code 0xE01D is tracked apart from 0x1D: holding one does not make the other count
    // as held.
    mouseAndKeyboard::sendKeyState(0x1E, 1, 1);
    mouseAndKeyboard::sendKeyState(0xE01D, 1, 0);
    EXPECT_FALSE(mouseAndKeyboard::holdsKey(0x1E));
    EXPECT_TRUE(mouseAndKeyboard::holdsKey(0xE01D));
    EXPECT_FALSE(mouseAndKeyboard::holdsKey(0x1D));

    // The -1 starting values show that the getters really wrote. The absolute move placed the
    // cursor at 0.25 * 1920 = 480 and (1 - 0.75) * 1080 = 270, and the relative move was then
    // added to that position.
    int x = -1, y = -1, w = -1, h = -1;
    mouseAndKeyboard::getMousePos(&x, &y);
    mouseAndKeyboard::getPrimaryScreenResolution(&w, &h);
    EXPECT_EQ(x, 483);  // 480 + 3
    EXPECT_EQ(y, 274);  // 270 + 4: y counts upwards, truncated toward zero
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

// Passing nullptr does not leave the facade empty: a stand-by backend takes over. It sends
// nothing, reports the cursor at 0, 0 on a 1920 by 1080 screen, and returns from null output
// pointers without writing through them.
TEST_F(MouseAndKeyboardTest, WithoutBackendNothingIsSentAndQueriesAreSafe) {
    mouseAndKeyboard::setBackend(nullptr);
    ASSERT_NE(mouseAndKeyboard::getBackend(), nullptr);
    mouseAndKeyboard::sendKeyState(0x1E, 1, 0);
    int x = -1, y = -1, w = -1, h = -1;
    mouseAndKeyboard::getMousePos(&x, &y);
    mouseAndKeyboard::getPrimaryScreenResolution(&w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    mouseAndKeyboard::getMousePos(nullptr, nullptr);
}

// The counter is read once before and once after the loop. Over 300 calls through the stand-by
// backend, even one allocation per call would make the two counts differ.
TEST_F(MouseAndKeyboardTest, FacadeAllocatesNothingPerCall) {
    mouseAndKeyboard::setBackend(nullptr);
    int x = 0, y = 0;
    const long before = velkarotest::allocationCount();
    for (int i = 0; i < 100; ++i) {
        mouseAndKeyboard::sendKeyState(0x1E, 1, 0);
        mouseAndKeyboard::sendRelativeMouseMove(1.5f, 2.5f);
        mouseAndKeyboard::getMousePos(&x, &y);
    }
    EXPECT_EQ(velkarotest::allocationCount(), before);
}

// start_x and start_y are where the cursor is placed first. absolute chooses whether a and b are
// screen fractions or pixel deltas. x and y are the expected final position.
struct CursorCase {
    const char* name;
    int start_x, start_y;
    bool absolute;
    float a, b;
    int x, y;
};

TEST_F(MouseAndKeyboardTest, RecordingCursorMovesLikeARealCursorAndStaysOnScreen) {
    // Traces: "beyond the screen" gives x = -0.5 * 1920 and y = (1 - 1.5) * 1080, and both clamp
    // to 0. "relative, y upwards" gives 100 + 15 = 115 and 100 - (-20) = 120. The NaN case drops
    // the whole move, including the valid 5.0.
    const CursorCase cases[] = {
        {"centre", 0, 0, true, 0.5f, 0.5f, 960, 540},
        {"y is measured from the bottom", 0, 0, true, 0.0f, 0.0f, 0, 1079},
        {"top right corner", 0, 0, true, 1.0f, 1.0f, 1919, 0},
        {"beyond the screen", 500, 500, true, -0.5f, 1.5f, 0, 0},
        {"relative, y upwards", 100, 100, false, 15.0f, -20.0f, 115, 120},
        {"relative past the left and top", 10, 10, false, -50.0f, 50.0f, 0, 0},
        {"relative past the right and bottom", 1900, 1070, false, 100.0f, -100.0f, 1919, 1079},
        {"relative truncates toward zero", 100, 100, false, 2.9f, -1.9f, 102, 101},
        {"relative fraction below a pixel", 100, 100, false, 0.75f, -0.75f, 100, 100},
        {"not a number is ignored", 100, 100, false, std::numeric_limits<float>::quiet_NaN(), 5.0f, 100, 100},
    };
    for (const CursorCase& c : cases) {
        // Each case gets its own backend, so no cursor position carries over from the case before.
        RecordingMouseAndKeyboard recording;
        recording.setCursor(c.start_x, c.start_y);
        if (c.absolute)
            recording.sendAbsoluteMouseMove(c.a, c.b);
        else
            recording.sendRelativeMouseMove(c.a, c.b);
        EXPECT_EQ(recording.cursor().x(), c.x) << c.name;
        EXPECT_EQ(recording.cursor().y(), c.y) << c.name;
    }
}

// The engine carries sub-pixel remainders into the values it sends: 0.4 px a
// frame arrives as 0.4, 0.8, 1.2, which must move the cursor by one pixel.
TEST_F(MouseAndKeyboardTest, CarriedValuesFromTheSenderMoveByTheirWholePixels) {
    RecordingMouseAndKeyboard recording;
    recording.setCursor(100, 100);
    // Each value is truncated on its own: 0.4 and 0.8 move nothing and 1.2 moves one pixel, so 100
    // becomes 101. The negated y, counted upwards, also ends at 101.
    for (float v : {0.4f, 0.8f, 1.2f}) recording.sendRelativeMouseMove(v, -v);
    EXPECT_EQ(recording.cursor().x(), 101);
    EXPECT_EQ(recording.cursor().y(), 101);
}

TEST_F(MouseAndKeyboardTest, SmallerScreenClampsTheCursor) {
    RecordingMouseAndKeyboard recording;
    // Shrinking the screen pulls the existing cursor in: 1900 becomes 799 and 1000 becomes 599.
    // The later absolute move gives 0.5 * 800 = 400 and (1 - 0.25) * 600 = 450.
    recording.setCursor(1900, 1000);
    recording.setScreenSize(800, 600);
    EXPECT_EQ(recording.cursor().x(), 799);
    EXPECT_EQ(recording.cursor().y(), 599);
    recording.sendAbsoluteMouseMove(0.5f, 0.25f);
    EXPECT_EQ(recording.cursor().x(), 400);
    EXPECT_EQ(recording.cursor().y(), 450);
    int w = 0, h = 0;
    recording.getPrimaryScreenResolution(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // A zero or negative size still leaves a screen at least one pixel wide, so the cursor is
    // pinned to column 0.
    recording.setScreenSize(0, -5);
    EXPECT_EQ(recording.cursor().width(), 1);
    EXPECT_EQ(recording.cursor().x(), 0);
}

// A stream buffer over a fixed array: writing to it never allocates.
class FixedBuffer : public std::streambuf {
public:
    // The put area is the whole array. Nothing here grows it, so output longer than 4096
    // characters does not fit.
    FixedBuffer() { setp(_data, _data + sizeof _data); }
    // Building the std::string may allocate, so text() is called only after the counted section.
    std::string text() const { return std::string(pbase(), pptr()); }

private:
    char _data[4096];
};

TEST_F(MouseAndKeyboardTest, LogBackendPrintsOneLinePerEventWithoutAllocating) {
    FixedBuffer buffer;
    std::ostream out(&buffer);
    tavrinUtils::LogMouseAndKeyboard log(out);
    mouseAndKeyboard::setBackend(&log);

    // The count is taken after the buffer, stream and backend exist, so only the forwarded calls
    // are measured.
    const long before = velkarotest::allocationCount();
    mouseAndKeyboard::sendKeyState(0xE01D, 1, 0);
    mouseAndKeyboard::sendVirtualKeyState(0x41, 0, 1);
    mouseAndKeyboard::sendCharacter(U'\u00e9', 1, 0);
    mouseAndKeyboard::sendCharacter(U'\U0001F600', 0, 1);
    mouseAndKeyboard::sendMouseClick(0, 2);
    mouseAndKeyboard::sendMouseWheelMove(3);
    mouseAndKeyboard::sendAbsoluteMouseMove(0.5f, 0.125f);
    mouseAndKeyboard::sendRelativeMouseMove(-1.25f, 2.0f);
    EXPECT_EQ(velkarotest::allocationCount(), before);

    // Key codes are printed in lowercase hex. Characters are printed as U+ with uppercase hex,
    // padded to four digits. Coordinates always get four decimals.
    EXPECT_EQ(buffer.text(),
              "key 0xe01d 1 0\n"
              "vkey 0x41 0 1\n"
              "char U+00E9 1 0\n"
              "char U+1F600 0 1\n"
              "click 0 2\n"
              "wheel 3\n"
              "abs 0.5000 0.1250\n"
              "rel -1.2500 2.0000\n");
    int x = 0, y = 0;
    log.getMousePos(&x, &y);
    // The log backend also tracks a cursor. The absolute move put it at 0.5 * 1920 = 960 and (1 -
    // 0.125) * 1080 = 945, and the relative move applied -1.25 and 2.0 from there.
    EXPECT_EQ(x, 959);  // 960 - 1, truncated toward zero
    EXPECT_EQ(y, 943);  // 945 - 2: y counts upwards
}

}  // namespace
