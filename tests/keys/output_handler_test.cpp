/*
 * Tests the output handler against a recording keyboard-and-mouse backend, installed before each
 * test and removed after it. Key names become scan codes (with the shift or control a US-layout
 * character needs), E0-prefixed codes or virtual keys, and unknown names send nothing. A text
 * character is sent as a Unicode character, except control characters that need a key combination.
 * Mouse calls, cursor position and screen size pass straight through. A second fixture reads the
 * foreground window title through a fake window system, within the caller's buffer capacity.
 */
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/FakeWindowSystem.h"
#include "platform/tavrin_utils/RecordingMouseAndKeyboard.h"

namespace {

using tavrinUtils::RecordedInput;

// The backend is removed in TearDown, before the members are destroyed. The handler is held
// through its base type, so the tests call the virtual interface.
class OutputHandlerTest : public testing::Test {
protected:
    void SetUp() override { tavrinUtils::mouseAndKeyboard::setBackend(&recording); }
    void TearDown() override { tavrinUtils::mouseAndKeyboard::setBackend(nullptr); }

    tavrinUtils::RecordingMouseAndKeyboard recording;
    std::unique_ptr<IOHandlerBase> handler = std::make_unique<IOHandlerTavrinUtilsImpl>();
};

RecordedInput key(int scanCode, int press, int release) { return RecordedInput::key(scanCode, press, release); }

// 0x2A is 42, the table's scan code for left_shift. 0x1D is 29, its code for left_ctrl.
const RecordedInput kShiftDown = key(0x2A, 1, 0);
const RecordedInput kShiftUp = key(0x2A, 0, 1);
const RecordedInput kCtrlDown = key(0x1D, 1, 0);
const RecordedInput kCtrlUp = key(0x1D, 0, 1);

// A name of one character is looked up by its US key and wrapped in that key's modifier, for a
// release as well as a press. Any other name goes through the scan-code table. For example, "a"
// gives 0x1E, which is 30 in the table, and num_enter's 156 gives 0xE01C.
TEST_F(OutputHandlerTest, KeyNamesReachTheKeyboardAsCodes) {
    const struct {
        const char* name;
        int press;
        int release;
        std::vector<RecordedInput> sent;
    } rows[] = {
        // single characters on the US layout
        {"a", 1, 0, {key(0x1E, 1, 0)}},
        {"A", 1, 0, {kShiftDown, key(0x1E, 1, 0), kShiftUp}},
        {"A", 0, 1, {kShiftDown, key(0x1E, 0, 1), kShiftUp}},
        {"!", 1, 1, {kShiftDown, key(0x02, 1, 1), kShiftUp}},
        {"~", 1, 0, {kShiftDown, key(0x29, 1, 0), kShiftUp}},
        {"?", 1, 0, {kShiftDown, key(0x35, 1, 0), kShiftUp}},
        {",", 1, 0, {key(0x33, 1, 0)}},
        {"7", 0, 1, {key(0x08, 0, 1)}},
        {" ", 1, 0, {key(0x39, 1, 0)}},
        {"\r", 1, 0, {key(0x1C, 1, 0)}},
        {"\n", 1, 0, {kCtrlDown, key(0x1C, 1, 0), kCtrlUp}},
        {"\x1e", 1, 0, {key(0x07, 1, 0)}},  // needs control and shift: no modifier
        {"\xe9", 1, 0, {}},                 // no key types it
        // names through the scan-code table
        {"left_shift", 1, 0, {key(0x2A, 1, 0)}},
        {"tilde", 1, 0, {key(0x29, 1, 0)}},
        {"F11", 0, 1, {key(0x57, 0, 1)}},
        {"num_multiply", 1, 0, {key(0x37, 1, 0)}},
        {"break", 1, 0, {key(0x7E, 1, 0)}},
        // extended keys carry the E0 prefix
        {"right_ctrl", 1, 0, {key(0xE01D, 1, 0)}},
        {"num_enter", 1, 0, {key(0xE01C, 1, 0)}},
        {"printscreen", 1, 0, {key(0xE037, 1, 0)}},
        {"up", 0, 1, {key(0xE048, 0, 1)}},
        // media keys as virtual keys
        {"volume_up", 1, 0, {RecordedInput::virtualKey(175, 1, 0)}},
        {"media_player_play", 0, 1, {RecordedInput::virtualKey(179, 0, 1)}},
        // unknown names send nothing
        {"", 1, 0, {}},
        {"f1", 1, 0, {}},
        {"Volume_up", 1, 0, {}},
        {"left shift", 1, 0, {}},
        {nullptr, 1, 0, {}},
    };
    // Captured only to keep the reports of unknown names out of the test log, then discarded.
    testing::internal::CaptureStdout();  // unknown names are reported there
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name ? row.name : "(null)");
        // Cleared per row, so each row is compared only with what it sent itself.
        recording.clear();
        handler->sendKeyState(row.name, row.press, row.release);
        EXPECT_EQ(recording.events(), row.sent);
    }
    testing::internal::GetCapturedStdout();
}

// A character of a typed text goes to the keyboard as that character (the
// layout in use finds its key there), and so do the control characters that
// are keys of their own; the others are their US key combinations.
TEST_F(OutputHandlerTest, TypedCharactersGoOutAsCharacters) {
    // The text must be exactly one well-formed UTF-8 character. Two characters, a truncated
    // sequence, a surrogate, an empty string or null all send nothing.
    const struct {
        const char* text;
        int press;
        int release;
        std::vector<RecordedInput> sent;
    } rows[] = {
        {"a", 1, 0, {RecordedInput::character(U'a', 1, 0)}},
        {"A", 0, 1, {RecordedInput::character(U'A', 0, 1)}},
        {"\xc3\xa9", 1, 0, {RecordedInput::character(U'\u00e9', 1, 0)}},
        {"\xd1\x84", 1, 1, {RecordedInput::character(U'\u0444', 1, 1)}},
        {"\xf0\x9f\x98\x80", 1, 0, {RecordedInput::character(U'\U0001F600', 1, 0)}},
        {"\xef\xbf\xbd", 1, 0, {RecordedInput::character(U'\ufffd', 1, 0)}},
        // Keys of their own are characters too; a line feed is a return.
        {"\r", 1, 0, {RecordedInput::character(U'\r', 1, 0)}},
        {"\n", 1, 0, {RecordedInput::character(U'\r', 1, 0)}},
        {"\t", 0, 1, {RecordedInput::character(U'\t', 0, 1)}},
        {"\x1b", 1, 1, {RecordedInput::character(U'\x1b', 1, 1)}},
        // Other control characters are their US key combinations.
        {"\x03", 1, 0, {kCtrlDown, key(0x2E, 1, 0), kCtrlUp}},
        {"\x7f", 1, 0, {kCtrlDown, key(0x0E, 1, 0), kCtrlUp}},
        // one character and no more, well formed
        {"ab", 1, 0, {}},
        {"\xc3", 1, 0, {}},
        {"\xe2\x98", 1, 0, {}},
        {"\xed\xa0\x80", 1, 0, {}},  // a surrogate
        {"", 1, 0, {}},
        {nullptr, 1, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "(null)");
        recording.clear();
        handler->sendTextCharacter(row.text, row.press, row.release);
        EXPECT_EQ(recording.events(), row.sent);
    }
}

// A modifier that a character needs is pressed only when no key that gives
// it is held through the output already (a sprint key on shift), and only
// what was pressed for it is released.
TEST_F(OutputHandlerTest, AModifierHeldByAnotherBindingStaysHeld) {
    // The held key is pressed through this same handler, so the handler knows it is down. Only the
    // matching modifier counts: held control or alt still needs a shift for "A" and "?", while
    // either shift covers a shifted character.
    const struct {
        const char* held;
        const char* name;
        bool typed;  // as a character of a text
        std::vector<RecordedInput> sent;
    } rows[] = {
        {"left_shift", "A", false, {key(0x1E, 1, 0)}},
        {"right_shift", "!", false, {key(0x02, 1, 0)}},
        {"left_ctrl", "\x03", true, {key(0x2E, 1, 0)}},
        {"right_ctrl", "\x03", true, {key(0x2E, 1, 0)}},
        {"left_ctrl", "A", false, {kShiftDown, key(0x1E, 1, 0), kShiftUp}},
        {"left_alt", "?", false, {kShiftDown, key(0x35, 1, 0), kShiftUp}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.held) + " held, " + row.name);
        handler->sendKeyState(row.held, 1, 0);
        // Clearing after the held press leaves only the typed key's events to compare.
        recording.clear();
        if (row.typed)
            handler->sendTextCharacter(row.name, 1, 0);
        else
            handler->sendKeyState(row.name, 1, 0);
        EXPECT_EQ(recording.events(), row.sent);
        // Releasing the held key lets the next row start with nothing held.
        handler->sendKeyState(row.held, 0, 1);
    }
}

TEST_F(OutputHandlerTest, MouseOutputPassesThroughUnchanged) {
    handler->sendMouseClick(1, 0);
    handler->sendMouseClick(0, 5);
    handler->sendMouseWheelMove(1);
    handler->sendMouseWheelMove(-1);
    handler->sendAbsoluteMouseMove(0.25f, 0.75f);
    handler->sendRelativeMouseMove(-3.5f, 2.0f);
    const std::vector<RecordedInput> expected = {
        RecordedInput::click(1, 0),
        RecordedInput::click(0, 5),
        RecordedInput::wheel(1),
        RecordedInput::wheel(-1),
        RecordedInput::absoluteMove(0.25f, 0.75f),
        RecordedInput::relativeMove(-3.5f, 2.0f),
    };
    EXPECT_EQ(recording.events(), expected);
}

// Both values come from the recording backend's settings.
TEST_F(OutputHandlerTest, CursorAndScreenComeFromTheKeyboardAndMouseLayer) {
    recording.setScreenSize(1280, 720);
    recording.setCursor(100, 200);
    int x = -1, y = -1, width = -1, height = -1;
    handler->getMousePos(&x, &y);
    handler->getPrimaryScreenResolution(&width, &height);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

// Unknown, empty and null names give 0. A lookup sends no input.
TEST_F(OutputHandlerTest, VirtualKeyCodesComeFromTheTableAndSendNothing) {
    const struct {
        const char* name;
        int code;
    } rows[] = {{"tilde", 192}, {"break", 19}, {"a", 65}, {"num_enter", 108},
                {"volume_up", 175}, {"A", 0}, {"", 0}, {nullptr, 0}};
    testing::internal::CaptureStdout();
    for (const auto& row : rows) {
        EXPECT_EQ(handler->virtualKeyCodeFromString(row.name), row.code) << (row.name ? row.name : "(null)");
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(recording.events().empty());
}

class ForegroundWindowTextTest : public testing::Test {
protected:
    void SetUp() override { velkaro::os::setWindowSystem(&windows); }
    void TearDown() override { velkaro::os::setWindowSystem(nullptr); }

    // The text and length that the handler gives for a buffer of `capacity`.
    std::pair<std::wstring, int> read(int capacity) {
        // The buffer is prefilled with '#' so anything the handler wrote past its terminator would
        // show in the string. The capacity passed in must not exceed the buffer's 16.
        std::vector<wchar_t> buffer(16, L'#');
        const int length = handler.getForegroundWindowText(buffer.data(), capacity);
        return {std::wstring(buffer.data()), length};
    }

    velkaro::os::FakeWindowSystem windows;
    IOHandlerTavrinUtilsImpl handler;
};

TEST_F(ForegroundWindowTextTest, NoForegroundWindowGivesEmptyText) {
    EXPECT_EQ(read(16), std::make_pair(std::wstring(), 0));
    windows.showWindow("game.exe", "Game");
    windows.clearForegroundWindow();
    EXPECT_EQ(read(16), std::make_pair(std::wstring(), 0));
}

// The capacity includes the terminator: 5 gives the four characters "Half", and 1 leaves only the
// terminator. The returned length equals the number of characters copied.
TEST_F(ForegroundWindowTextTest, TitleIsCopiedAsWideTextWithinTheCapacity) {
    const struct {
        std::string title;
        int capacity;
        std::wstring text;
    } rows[] = {
        {"Half-Life 2", 16, L"Half-Life 2"},
        {"Caf\xc3\xa9 \xe2\x98\x95", 16, L"Caf\u00e9 \u2615"},
        {"\xf0\x9f\x8e\xae Arena", 16, L"\U0001F3AE Arena"},
        {"Half-Life 2", 5, L"Half"},
        {"Half-Life 2", 1, L""},
        {"", 16, L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title + " / " + std::to_string(row.capacity));
        windows.showWindow("game.exe", row.title);
        EXPECT_EQ(read(row.capacity), std::make_pair(row.text, static_cast<int>(row.text.size())));
    }
}

// A capacity of 0 writes nothing, so the '#' stays. A null buffer gives 0.
TEST_F(ForegroundWindowTextTest, NoRoomLeavesTheBufferAlone) {
    windows.showWindow("game.exe", "Game");
    wchar_t buffer[2] = {L'#', L'\0'};
    EXPECT_EQ(handler.getForegroundWindowText(buffer, 0), 0);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(handler.getForegroundWindowText(nullptr, 8), 0);
}

}  // namespace
