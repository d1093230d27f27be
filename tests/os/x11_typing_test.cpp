// Characters typed through the XTest backend reach a real client (an xterm
// that passes on each character at once) as written, under the keyboard
// layout set on the server with setxkbmap: the layout's own keys and shift
// levels, AltGr, a second group, Caps Lock, and spare keycodes for what the
// layout lacks (or has only as a dead key). Each character is waited for
// before the next is typed. Afterwards no key is down and the keyboard
// mapping is what it was: spare keycodes are given back a while after their
// last use and at the close. A Shift held by another binding stays down
// throughout.
#include <X11/XKBlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/SpareKeycodes.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "tests/support/ServerKeyboard.h"
#include "tests/support/XtermReader.h"
#include "x11_test_client.h"

namespace velkaro::os {
namespace {

constexpr int kLeftShiftScanCode = 0x2A;

// The test's client holds the server meanwhile: the server gives up a
// layout when its last client leaves.
class X11TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.ok()) << "no X display";
        output_ = X11MouseAndKeyboard::open();
        ASSERT_TRUE(output_);
    }
    void TearDown() override {
        if (client_.ok()) {
            XkbLockModifiers(client_.display(), XkbUseCoreKbd, LockMask, 0);
            XkbLockGroup(client_.display(), XkbUseCoreKbd, 0);
            setKeyboardLayout("us");
        }
    }

    // Types each character, then waits until the xterm has it; `between`
    // runs after each one.
    void type(XtermReader& reader, const std::u32string& text, const std::function<void()>& between = [] {}) {
        std::string typed;
        for (char32_t character : text) {
            output_->sendCharacter(character, 1, 0);
            output_->flush();
            output_->sendCharacter(character, 0, 1);
            output_->flush();
            typed += utf8(std::u32string(1, character));
            ASSERT_TRUE(reader.waitForText(typed)) << "typed " << typed << ", the xterm read " << reader.text();
            between();
        }
    }

    X11TestClient client_;
    std::unique_ptr<X11MouseAndKeyboard> output_;
};

const std::u32string kText =
    U"Hello, World! yz 1+1=2 (ok?) @#/-`^~ \u00e9 \u00df \u041f\u0440\u0438\u0432\u0435\u0442 "
    U"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u2603";

struct LayoutCase {
    const char* layout;
    int group;  // the group in use
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.layout << " group " << c.group; }

class TypedText : public X11TypingTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TypedText, ArrivesAsWrittenAndLeavesNothingBehind) {
    ASSERT_TRUE(setKeyboardLayout(GetParam().layout));
    XkbLockGroup(client_.display(), XkbUseCoreKbd, static_cast<unsigned>(GetParam().group));
    client_.sync();
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    XtermReader reader(XtermReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));

    ASSERT_NO_FATAL_FAILURE(type(reader, kText));
    EXPECT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }))
        << ::testing::PrintToString(keysDown(client_.display()));
    output_->letGoForClose();
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypedText,
                         ::testing::Values(LayoutCase{"us", 0}, LayoutCase{"de", 0}, LayoutCase{"fr", 0},
                                           LayoutCase{"ru", 0}, LayoutCase{"gr", 0}, LayoutCase{"us,ru", 1}),
                         [](const auto& info) {
                             std::string name = info.param.layout;
                             for (char& c : name) c = c == ',' ? '_' : c;
                             return name + "_group" + std::to_string(info.param.group);
                         });

// Caps Lock on changes no typed letter: a lowercase one is typed with Shift,
// also one that the layout lacks (Cyrillic on a German keyboard).
TEST_F(X11TypingTest, CapsLockChangesNothing) {
    ASSERT_TRUE(setKeyboardLayout("de"));
    XkbLockModifiers(client_.display(), XkbUseCoreKbd, LockMask, LockMask);
    client_.sync();
    XtermReader reader(XtermReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));
    ASSERT_NO_FATAL_FAILURE(type(reader, U"aB1!\u00e4\u00c4@\u0444\u0424\u0444"));
}

// Another binding holds Shift (a sprint key): a character that needs Shift
// does not press it again, one that must not have it comes on a spare
// keycode, and Shift is down after every character.
TEST_F(X11TypingTest, AShiftHeldByAnotherBindingStaysDown) {
    ASSERT_TRUE(setKeyboardLayout("de"));
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    XtermReader reader(XtermReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));
    output_->sendKeyState(kLeftShiftScanCode, 1, 0);
    output_->flush();
    ASSERT_TRUE(eventually([&] { return keysDown(client_.display()) == std::vector<std::string>{"Shift_L"}; }));

    const std::vector<std::string> shiftAlone = {"Shift_L"};
    ASSERT_NO_FATAL_FAILURE(type(reader, U"Ab1!@\u00e9", [&] {
        const std::vector<std::string> down = keysDown(client_.display());
        EXPECT_NE(std::find(down.begin(), down.end(), "Shift_L"), down.end()) << ::testing::PrintToString(down);
        // The character's own key may still be on its way up.
        EXPECT_TRUE(eventually([&] { return keysDown(client_.display()) == shiftAlone; }));
    }));
    output_->sendKeyState(kLeftShiftScanCode, 0, 1);
    output_->flush();
    EXPECT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }))
        << ::testing::PrintToString(keysDown(client_.display()));
    output_.reset();  // the backend gives its spare keycodes back as it goes
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
}

// A spare keycode stays mapped a while after its last use, so that a client
// that reads the mapping late still finds the character; then it is given
// back without a close.
TEST_F(X11TypingTest, ASpareKeycodeIsGivenBackAWhileAfterItsLastUse) {
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    XtermReader reader(XtermReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(type(reader, U"\u2603"));
    EXPECT_NE(keyboardMapping(client_.display()), before);
    EXPECT_TRUE(eventually(
        [&] {
            output_->flush();
            return keyboardMapping(client_.display()) == before;
        },
        SpareKeycodes::kKeptFor + std::chrono::seconds(5)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, SpareKeycodes::kKeptFor);
}

}  // namespace
}  // namespace velkaro::os
