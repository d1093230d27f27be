// The event lines that velkaro-replay's printing parts write, and the virtual
// cursor behind its output handler.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "runtime/output/EventPrintingOutputHandler.h"
#include "tools/replay/DeviceEventPrinter.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/PrintingOnScreenKeyboardLauncher.h"

namespace {

using replay::EventLog;
using velkaro::output::EventPrintingOutputHandler;

// Everything written to an unnamed temporary file.
class CapturedLog {
public:
    // The log is built on the file, so _file is declared before _log and therefore opened first;
    // tmpfile's file is removed when it is closed.
    CapturedLog() : _file(std::tmpfile()), _log(_file) {}
    ~CapturedLog() { std::fclose(_file); }
    EventLog& log() { return _log; }
    // The flush sends buffered writes to the file before it is rewound and read from the start.
    std::string text() {
        std::fflush(_file);
        std::rewind(_file);
        std::string text;
        for (int c; (c = std::fgetc(_file)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* _file;
    EventLog _log;
};

// One case: the time set on the log, the call that prints, and the exact line it must produce.
struct LineCase {
    const char* name;
    double time;
    std::function<void(EventLog&)> emit;
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Times print without trailing zeros (5, 12.5, 1000.125, 3600000), while mouse moves always show
// four decimals, rounded: 0.123456 becomes 0.1235 and -3 becomes -3.0000. Filter values print in
// the short form, 350 and 0.5.
const LineCase kLines[] = {
    {"Key", 5, [](EventLog& l) { EventPrintingOutputHandler(l).sendKeyState("left_shift", 1, 0); },
     "5 key left_shift 1 0\n"},
    {"Click", 5, [](EventLog& l) { EventPrintingOutputHandler(l).sendMouseClick(0, 2); }, "5 click 0 2\n"},
    {"Wheel", 5, [](EventLog& l) { EventPrintingOutputHandler(l).sendMouseWheelMove(-1); }, "5 wheel -1\n"},
    {"AbsoluteMoveWithFourDecimals", 5,
     [](EventLog& l) { EventPrintingOutputHandler(l).sendAbsoluteMouseMove(0.5f, 0.123456f); },
     "5 abs 0.5000 0.1235\n"},
    {"RelativeMoveWithFourDecimals", 5,
     [](EventLog& l) { EventPrintingOutputHandler(l).sendRelativeMouseMove(-3.0f, 0.25f); },
     "5 rel -3.0000 0.2500\n"},
    {"Vibration", 5, [](EventLog& l) { replay::DeviceEventPrinter(l).onVibration(1, 100, 2); },
     "5 vibrate 1 100 2\n"},
    {"PositionFilter", 5,
     [](EventLog& l) { replay::DeviceEventPrinter(l).onPositionFilter({350.0f, 0.5f, 1066.0f, 0.9f}); },
     "5 filter 350 0.5 1066 0.9\n"},
    {"OnScreenKeyboard", 5, [](EventLog& l) { replay::PrintingOnScreenKeyboardLauncher(l).launch(); },
     "5 osk\n"},
    {"FractionalTime", 12.5, [](EventLog& l) { l.line("x"); }, "12.5 x\n"},
    {"TimeWithThreeDecimals", 1000.125, [](EventLog& l) { l.line("x"); }, "1000.125 x\n"},
    {"LargeWholeTime", 3600000, [](EventLog& l) { l.line("x"); }, "3600000 x\n"},
};

class EventLines : public ::testing::TestWithParam<LineCase> {};

// The time is set before the emitting call, so the line starts with the case's time.
TEST_P(EventLines, HaveTheFixedFormat) {
    const LineCase& c = GetParam();
    CapturedLog captured;
    captured.log().setTime(c.time);
    c.emit(captured.log());
    EXPECT_EQ(captured.text(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Replay, EventLines, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// One case: the screen, the cursor's start, the calls that move it, and where it must end up.
struct CursorCase {
    const char* name;
    int width, height;  // screen
    int startX, startY;
    std::function<void(EventPrintingOutputHandler&)> move;
    int x, y;  // where the cursor ends
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

// Absolute values are fractions of the screen with y measured from the bottom: 0.25 of 1920 is
// 480, and 0.75 up from the bottom of 1080 is row 1080 - 810 = 270. Values outside 0 to 1 are held
// at the last pixel, so x 1.5 gives 799 and y -0.5 gives 599 on an 800 by 600 screen.
const CursorCase kCursor[] = {
    {"AbsoluteMeasuresYFromTheBottom", 1920, 1080, 0, 0,
     [](EventPrintingOutputHandler& h) { h.sendAbsoluteMouseMove(0.25f, 0.75f); }, 480, 270},
    {"AbsoluteIsClampedToTheScreen", 800, 600, 0, 0,
     [](EventPrintingOutputHandler& h) { h.sendAbsoluteMouseMove(1.5f, -0.5f); }, 799, 599},
    // The engine sends its carried remainders inside the values (0.5, 1.0,
    // 1.5 ...): the cursor moves by whole pixels, truncated, y upwards.
    {"RelativeMovesByWholePixelsUpwards", 1920, 1080, 100, 100,
     [](EventPrintingOutputHandler& h) {
         // The truncated steps 0, 1 and 1 add up to 2: x goes from 100 to 102, and y, which counts
         // upwards, from 100 to 98.
         for (float v : {0.5f, 1.0f, 1.5f}) h.sendRelativeMouseMove(v, v);
     },
     102, 98},
    {"RelativeIsClampedToTheScreen", 800, 600, 10, 590,
     [](EventPrintingOutputHandler& h) { h.sendRelativeMouseMove(-50.0f, -50.0f); }, 0, 599},
    {"SmallerScreenPullsTheCursorIn", 1920, 1080, 1900, 1000,
     [](EventPrintingOutputHandler& h) { h.setScreenSize(1280, 720); }, 1279, 719},
};

// Relative clamping: from (10, 590), a move of (-50, -50) gives x -40, held at 0, and y 640,
// because negative y moves down the screen, held at 599. Shrinking the screen to 1280 by 720 pulls
// (1900, 1000) in to (1279, 719).
class Cursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(Cursor, MovesAsARealCursor) {
    const CursorCase& c = GetParam();
    CapturedLog captured;
    EventPrintingOutputHandler handler(captured.log());
    // The screen is set before the start position, so the cursor starts out on the case's screen.
    handler.setScreenSize(c.width, c.height);
    handler.setCursor(c.startX, c.startY);
    c.move(handler);

    // Starting from -1 makes it show if getMousePos writes nothing.
    int x = -1, y = -1;
    handler.getMousePos(&x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Replay, Cursor, ::testing::ValuesIn(kCursor),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST(EventPrintingOutputHandler, ReportsTheScreenItWasGiven) {
    CapturedLog captured;
    EventPrintingOutputHandler handler(captured.log());
    handler.setScreenSize(1280, 720);
    int width = 0, height = 0;
    // The handler reports the resolution it was given, so the test does not depend on any real
    // display.
    handler.getPrimaryScreenResolution(&width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

}  // namespace
