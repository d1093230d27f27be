// Frame scripts played through the engine on the real output chain (engine ->
// IOHandlerTavrinUtilsImpl -> tavrinUtils::mouseAndKeyboard -> XTest) against
// a focused window of the test's own: controller buttons bound to keys, mouse
// buttons, the wheel and a typed text reach the window as X events, the
// pointer moves by the relative motion of a mouselook pointer, and whatever is
// still held is released when the engine exits. A shift that one binding
// holds stays down, without a release or a second press, while another one
// taps a capital letter or types a text; so does any key or button that two
// bindings hold (or nine), until the last lets go, whatever an action that
// holds nothing lets go of.
#include <gtest/gtest.h>  // before the X11 headers, whose macros it trips over

#include "RealChainHost.h"
#include "TestWindow.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// A private folder for the configuration file, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-e2e-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string file = path_ + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::string path_;
};

// Frame lines every 5 ms from 0 to endMs: P1L button 1 (mask 0x20) is down
// during [down, up).
std::string buttonFrames(int down, int up, int endMs)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5)
        script << "frame " << ms << " P1L buttons=" << (ms >= down && ms < up ? 0x20 : 0) << "\n";
    return script.str();
}

// Frame lines every 5 ms from 0 to endMs: P1R's joystick is pushed to each
// step's position from the step's time on (at rest before the first).
std::string joystickFrames(const std::vector<std::pair<int, const char*>>& steps, int endMs)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5) {
        const char* position = "0,0";
        for (const auto& step : steps) {
            if (ms >= step.first)
                position = step.second;
        }
        script << "frame " << ms << " P1R joy=" << position << "\n";
    }
    return script.str();
}

// Frame lines every 5 ms from 0 to endMs: P1L button 1 (mask 0x20) is down
// during [holdDown, holdUp), button 2 (mask 0x40) during [tapDown, tapUp).
std::string twoButtonFrames(int holdDown, int holdUp, int tapDown, int tapUp, int endMs)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5) {
        const int buttons = (ms >= holdDown && ms < holdUp ? 0x20 : 0) | (ms >= tapDown && ms < tapUp ? 0x40 : 0);
        script << "frame " << ms << " P1L buttons=" << buttons << "\n";
    }
    return script.str();
}

// Frame lines every 5 ms from 0 to endMs: each hold's P1L button mask is
// down during [down, up).
struct ButtonHold {
    int mask;
    int down;
    int up;
};
std::string heldButtonFrames(const std::vector<ButtonHold>& holds, int endMs)
{
    std::ostringstream script;
    for (int ms = 0; ms <= endMs; ms += 5) {
        int buttons = 0;
        for (const ButtonHold& hold : holds)
            buttons |= ms >= hold.down && ms < hold.up ? hold.mask : 0;
        script << "frame " << ms << " P1L buttons=" << buttons << "\n";
    }
    return script.str();
}

std::string buttonBinding(const std::string& actions, int button = 1)
{
    return "<binding><conditions><button>" + std::to_string(button) + "</button></conditions><actions>" + actions +
           "</actions></binding>";
}

struct ChainCase {
    const char* name;
    std::string gameBody;  // children of the game element besides its names
    std::string script;
    std::vector<std::string> beforeExit;  // X events while the script plays
    std::vector<std::string> atExit;      // X events of the engine's exit()
    int pointerDx = 0;                    // pointer motion in pixels
    int pointerDy = 0;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

using Events = std::vector<std::string>;
constexpr int kButton1 = 0x20;
constexpr int kButton2 = 0x40;
constexpr int kButton3 = 0x08;
const Events kShiftedH = {"press Shift_L", "press h", "release Shift_L"};

std::vector<ChainCase> chainCases()
{
    // A typed capital letter has Shift around its press only.
    Events typed = kShiftedH;
    typed.insert(typed.end(), {"release h", "press i", "release i", "press Return", "release Return"});
    const std::string sprint = buttonBinding("<key>left_shift</key>");
    const std::string walk = buttonBinding("<key>w</key><mouse_button>left</mouse_button>");
    const std::string walk2 = buttonBinding("<key>w</key><mouse_button>left</mouse_button>", 2);
    const std::string tapX = buttonBinding("<key>x</key>", 3);
    std::string eightOnW;
    for (int i = 0; i < 8; ++i)
        eightOnW += buttonBinding("<key>w</key>");
    return {
        {"ButtonPressesKey", buttonBinding("<key>a</key>"), buttonFrames(10, 40, 60), {"press a", "release a"}, {}},
        {"HeldKeyIsReleasedAtExit", buttonBinding("<key>a</key>"), buttonFrames(10, 1000, 40), {"press a"},
         {"release a"}},
        {"ButtonClicksMouseButton", buttonBinding("<mouse_button>right</mouse_button>"), buttonFrames(10, 40, 60),
         {"button-press 3", "button-release 3"}, {}},
        {"HeldMouseButtonIsReleasedAtExit", buttonBinding("<mouse_button>left</mouse_button>"),
         buttonFrames(10, 1000, 40), {"button-press 1"}, {"button-release 1"}},
        {"WheelStepsDown", buttonBinding("<mouse_wheel>down</mouse_wheel>"), buttonFrames(10, 40, 60),
         {"button-press 5", "button-release 5"}, {}},
        {"TextIsTyped", buttonBinding("<type_string>Hi</type_string>"), buttonFrames(10, 20, 200), typed, {}},
        {"TypingStopsAtExit", buttonBinding("<type_string>Hi</type_string>"), buttonFrames(10, 20, 20), kShiftedH,
         {"release h"}},
        // With shift held, the capital takes no shift of its own, and the
        // lowercase b comes on a spare keycode that types b with or without
        // shift.
        {"HeldShiftStaysDownWhileACapitalIsTapped", sprint + buttonBinding("<key>A</key>", 2),
         twoButtonFrames(10, 100, 40, 60, 120), {"press Shift_L", "press a", "release a", "release Shift_L"}, {}},
        {"HeldShiftStaysDownWhileATextIsTyped", sprint + buttonBinding("<type_string>Ab</type_string>", 2),
         twoButtonFrames(10, 300, 40, 50, 320),
         {"press Shift_L", "press a", "release a", "press b", "release b", "press Return", "release Return",
          "release Shift_L"},
         {}},
        // A key held by two actions goes up when the last lets go: a text
        // typing the w that a key action holds, a combination's Ctrl while a
        // crouch key holds Ctrl, a mouse button clicked while another
        // binding holds it.
        {"AKeyActionKeepsTheKeyATextTyped", buttonBinding("<key>w</key>") + buttonBinding("<type_string>w</type_string>", 2),
         twoButtonFrames(15, 300, 10, 20, 320), {"press w", "press Return", "release Return", "release w"}, {}},
        {"ACombinationLetsGoOfItsOwnCtrlOnly",
         buttonBinding("<key>left_ctrl</key>") + buttonBinding("<key>left_ctrl</key><key>c</key>", 2),
         twoButtonFrames(10, 100, 40, 60, 120), {"press Control_L", "press c", "release c", "release Control_L"}, {}},
        {"AButtonHeldByTwoBindings",
         buttonBinding("<mouse_button>left</mouse_button>") + buttonBinding("<mouse_button>left</mouse_button>", 2),
         twoButtonFrames(10, 100, 40, 60, 120), {"button-press 1", "button-release 1"}, {}},
        // A text's Return while a binding holds Enter comes on the keypad's
        // Enter: a press and a release of its own, Enter held throughout.
        {"AHeldEnterStaysDownWhileATextTypesItsReturn",
         buttonBinding("<key>enter</key>") + buttonBinding("<type_string>a</type_string>", 2),
         twoButtonFrames(10, 300, 40, 50, 320),
         {"press Return", "press a", "release a", "press KP_Enter", "release KP_Enter", "release Return"}, {}},
        // Two texts whose Returns come at once: the second takes the keypad's
        // Enter, and both arrive.
        {"TwoTextsTypeBothTheirReturns",
         buttonBinding("<type_string>a</type_string>") + buttonBinding("<type_string>b</type_string>", 2),
         twoButtonFrames(10, 20, 10, 20, 300),
         {"press b", "press a", "release b", "release a", "press Return", "press KP_Enter", "release Return",
          "release KP_Enter"},
         {}},
        // A release from an action that holds nothing lets go of nothing: a
        // binding whose button was down when its game started (it never
        // pressed), a reset of an on-only action never turned on, the ninth
        // of nine bindings on w. The tap of x in between shows that w (and
        // the button) stay down until their last holder lets go.
        {"AGameStartedWithItsButtonHeldLetsGoOfNothing", walk + walk2 + tapX,
         heldButtonFrames({{kButton1, 0, 100}, {kButton2, 40, 200}, {kButton3, 130, 150}}, 220),
         {"press w", "button-press 1", "press x", "release x", "release w", "button-release 1"}, {}},
        {"AResetOfAnOnOnlyActionNeverOnLetsGoOfNothing",
         buttonBinding("<key>w</key>") +
             "<binding><name>Latch</name><conditions><button>4</button></conditions><actions><key><on_only>true"
             "</on_only><which>w</which></key></actions></binding>" +
             buttonBinding("<reset_binding>Latch</reset_binding>", 2) + tapX,
         heldButtonFrames({{kButton1, 10, 200}, {kButton2, 60, 80}, {kButton3, 130, 150}}, 220),
         {"press w", "press x", "release x", "release w"}, {}},
        // A release-only action lets go of the key and button whoever holds
        // them.
        {"AReleaseOnlyActionLetsGoOfWhatAnotherHolds",
         walk + buttonBinding("<key><off_only>true</off_only><which>w</which></key><mouse_button><off_only>true"
                              "</off_only><which>left</which></mouse_button>",
                              2) +
             tapX,
         heldButtonFrames({{kButton1, 10, 200}, {kButton2, 40, 60}, {kButton3, 130, 150}}, 220),
         {"press w", "button-press 1", "release w", "button-release 1", "press x", "release x"}, {}},
        {"NineBindingsHoldOneKey", eightOnW + buttonBinding("<key>w</key>", 2) + tapX,
         heldButtonFrames({{kButton1, 10, 200}, {kButton2, 40, 80}, {kButton3, 130, 150}}, 220),
         {"press w", "press x", "release x", "release w"}, {}},
        // 10 pixels a frame while the stick is pushed, after the pointer's
        // first frame: five frames right, then five frames down.
        {"MouselookMovesPointer",
         "<mouse_pointer><mode>mouselook</mode><fps_stick_enabled>true</fps_stick_enabled></mouse_pointer>",
         joystickFrames({{5, "1,0"}, {30, "0,-1"}, {55, "0,0"}}, 80), {}, {}, 50, 50},
    };
}

class RealChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RealChain, WindowReceivesTheEvents)
{
    const ChainCase& c = GetParam();
    TestWindow window;
    ASSERT_TRUE(window.ok()) << "no X display";
    RealChainHost host;
    ASSERT_TRUE(host.ok()) << "no XTest";

    TempFolder folder;
    const std::string config = folder.write(
        "e2e.zvk", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game><full_name>E2E</full_name>"
                   "<exe_name>" + host.ownExecutableName() + "</exe_name>" + c.gameBody + "</game></game_list>\n");
    ASSERT_EQ(host.loadAndSelect(config, window.id()), "E2E");

    window.warpPointer(960, 540);
    window.discardEvents();
    std::string problem;
    ASSERT_TRUE(host.play(c.script, problem)) << problem;
    EXPECT_EQ(window.takeEvents(c.beforeExit.size()), c.beforeExit);

    if (c.pointerDx != 0 || c.pointerDy != 0) {
        int x = 0;
        int y = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window.pointer(x, y);
        } while ((x != 960 + c.pointerDx || y != 540 + c.pointerDy) && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(x, 960 + c.pointerDx);
        EXPECT_EQ(y, 540 + c.pointerDy);
    }

    host.exitEngine();
    EXPECT_EQ(window.takeEvents(c.atExit.size()), c.atExit);
    EXPECT_TRUE(window.nothingHeld());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, RealChain, ::testing::ValuesIn(chainCases()),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

}  // namespace
