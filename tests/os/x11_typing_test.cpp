// Characters typed through the XTest backend reach real clients (an xterm, a
// Qt field and Chromium, which pass on each character at once) as written,
// under the keyboard layout set on the server with setxkbmap: the layout's
// own keys and shift levels, AltGr, a second group, Caps Lock, and spare
// keycodes for what the layout lacks (or has only as a dead key, or would
// change the case of under Caps Lock). Each character is readied as the
// engine readies it. Every press comes far enough from a change of its
// keycode's mapping that a client reading the mapping late reads it right.
// Afterwards no key is down and the keyboard mapping is what it was: spare
// keycodes are given back a while after their last use and at the close. A
// Shift held by another binding stays down throughout; a keymap loaded anew
// while a text is typed loses nothing; a Return typed while a binding holds
// Enter arrives in every client; what a killed process held and mapped is
// undone by the next output that opens, but not what a live copy holds, and
// the user's mouse settings come back; the record of what is held is written
// at a pace that spares the clients that watch the root window.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/SpareKeycodes.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "platform/os/X11MouseSettings.h"
#include "platform/os/X11WindowProperties.h"
#include "tests/support/KeymapTimingWatch.h"
#include "tests/support/LateKeyReader.h"
#include "tests/support/ServerKeyboard.h"
#include "tests/support/ServerPulse.h"
#include "tests/support/ServerRepeats.h"
#include "tests/support/TextReader.h"
#include "x11_test_client.h"

namespace velkaro::os {
namespace {

constexpr int kLeftShiftScanCode = 0x2A;
// How late the strictest client we know reads a changed mapping (Chromium
// needs 10 to 20 ms, the more the busier the machine). The output keeps
// more room than that, of which a busy X server may take some before it
// takes the change.
constexpr std::chrono::milliseconds kLateReader{15};

using Client = TextReader::Client;

// Readies the character as the engine does (waiting as long as the output
// asks, asked again after each wait) and presses it, with its release too
// when `releaseToo`: a press the output refuses (what it readied is not
// ready after all) is readied again and tried again, for up to 10 s; whether
// it went out.
bool pressWhenReady(X11MouseAndKeyboard& output, char32_t character, bool releaseToo = false) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        for (int wait = output.prepareCharacter(character); wait > 0; wait = output.prepareCharacter(character))
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        if (output.sendCharacter(character, 1, releaseToo ? 1 : 0)) return true;
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

// The test's client holds the server meanwhile: the server gives up a
// layout when its last client leaves.
class X11TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.ok()) << "no X display";
        ASSERT_TRUE(timing_.ok()) << "no raw key events";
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

    // Readies each character as the engine does (and waits as long as the
    // output asks), types it, then waits until the reader has it; `between`
    // runs after each one. A Return reads as a line end.
    void type(TextReader& reader, const std::u32string& text, const std::function<void()>& between = [] {}) {
        for (char32_t character : text) {
            ASSERT_TRUE(pressWhenReady(*output_, character));
            output_->flush();
            output_->sendCharacter(character, 0, 1);
            output_->flush();
            typed_ += character == U'\r' ? std::string("\n") : utf8(std::u32string(1, character));
            ASSERT_TRUE(reader.waitForText(typed_)) << "typed " << typed_ << ", the reader read " << reader.text();
            between();
        }
    }

    // Types the text at the pace of a text with the default interval, as the
    // engine does: each character readied before its press (waiting as long
    // as the output asks, asked again after each wait), the next two while
    // it is held for 10 ms, then 10 ms of pause. Notes when each press and
    // release left.
    void typeAtPace(const std::u32string& text) {
        keyEventsBefore_ = timing_.keyEvents().size();
        typedBefore_ = typed_;
        sentAtPace_.clear();
        pulse_ = std::make_unique<ServerPulse>();
        for (std::size_t i = 0; i < text.size(); ++i) {
            SentAtPace sent;
            EXPECT_TRUE(pressWhenReady(*output_, text[i]));
            output_->flush();
            sent.pressed = Clock::now();
            for (std::size_t next = i + 1; next < std::min(i + 3, text.size()); ++next)
                output_->prepareCharacter(text[next]);
            sent.holdEnds = std::max(Clock::now(), sent.pressed + kHeldAtPace);
            std::this_thread::sleep_until(sent.holdEnds);
            sent.releaseAsked = Clock::now();
            output_->sendCharacter(text[i], 0, 1);
            output_->flush();
            sent.released = Clock::now();
            sentAtPace_.push_back(sent);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            typed_ += text[i] == U'\r' ? std::string("\n") : utf8(std::u32string(1, text[i]));
        }
    }

    // Under the us layout another client maps every spare keycode but
    // `free` (leaveSpareKeycodesFree), and the output opens anew to lend
    // only those.
    void openWithSpareKeycodesFree(int free) {
        ASSERT_TRUE(setKeyboardLayout("us"));
        leaveSpareKeycodesFree(client_.display(), free);
        output_ = X11MouseAndKeyboard::open();
        ASSERT_TRUE(output_);
    }

    // The reader reads what the last typeAtPace typed, each character once.
    // But a busy machine may hold a release up (the test's thread, or the
    // server's take of it) past the server's key repeat delay: the server
    // repeats that key meanwhile, and a reader reads its character more than
    // once. Such a key is told from the server's record and written out, the
    // repeats it can have brought let pass; a key that the output held that
    // long, or any other character read more or less often, fails. Then
    // typed_ goes on from what was read.
    void expectReadAsTypedAtPace(TextReader& reader, const char* readerName) {
        const std::vector<std::string> typed = utf8Characters(typed_.substr(typedBefore_.size()));
        const auto readSince = [&] {
            const std::string text = reader.text();
            return text.rfind(typedBefore_, 0) == 0 ? text.substr(typedBefore_.size()) : "\n(before) " + text;
        };
        const bool arrived = eventually([&] { return readsInOrder(readSince(), typed); }, std::chrono::seconds(10));
        std::vector<int> repeats(typed.size(), 0);
        std::vector<std::vector<std::string>> repeatsReadAs(typed.size());
        if (arrived) {
            repeats = repeatsOfHeldUpKeys(typed, repeatsReadAs);
            if (std::any_of(repeats.begin(), repeats.end(), [](int n) { return n > 0; })) {
                reader.waitUntilSettled();
            }
        }
        EXPECT_TRUE(readWithRepeats(readSince(), typed, repeats, repeatsReadAs))
            << "typed " << ::testing::PrintToString(typed_.substr(typedBefore_.size())) << ", " << readerName
            << " read " << ::testing::PrintToString(readSince());
        typed_ = reader.text();
        pulse_.reset();
    }

    // For each character of the last typeAtPace, how many repeats of its key
    // the server can have made because the machine held its release up, and
    // what else than the character they may read as.
    std::vector<int> repeatsOfHeldUpKeys(const std::vector<std::string>& typed,
                                         std::vector<std::vector<std::string>>& readAs) {
        unsigned delay = 0;
        unsigned interval = 0;
        XkbGetAutoRepeatRate(client_.display(), XkbUseCoreKbd, &delay, &interval);
        std::vector<int> repeats(typed.size(), 0);
        // The characters' own keys: no modifier (which the output presses
        // and lets go of around a character's press).
        std::set<int> modifiers;
        if (XModifierKeymap* map = XGetModifierMapping(client_.display())) {
            for (int i = 0; i < 8 * map->max_keypermod; ++i)
                modifiers.insert(map->modifiermap[i]);
            XFreeModifiermap(map);
        }
        struct Held {
            KeymapTimingWatch::KeyEvent down;
            KeymapTimingWatch::KeyEvent up;
        };
        std::vector<Held> held;
        std::map<int, std::size_t> open;
        // The server takes the last release a little after it was sent.
        eventually([&] {
            held.clear();
            open.clear();
            const std::vector<KeymapTimingWatch::KeyEvent> events = timing_.keyEvents();
            for (std::size_t i = keyEventsBefore_; i < events.size(); ++i) {
                if (modifiers.count(events[i].keycode) > 0)
                    continue;
                if (events[i].down) {
                    open[events[i].keycode] = held.size();
                    held.push_back({events[i], {}});
                } else if (const auto found = open.find(events[i].keycode); found != open.end()) {
                    held[found->second].up = events[i];
                    open.erase(found);
                }
            }
            return held.size() >= typed.size() && open.empty();
        });
        EXPECT_EQ(held.size(), typed.size()) << "a press of each character's key";
        EXPECT_TRUE(open.empty()) << "each character's key released";
        if (held.size() != typed.size() || held.size() != sentAtPace_.size() || !open.empty())
            return repeats;
        for (std::size_t i = 0; i < held.size(); ++i) {
            const long serverHeld = static_cast<long>(held[i].up.time - held[i].down.time);
            if (serverRepeats(serverHeld, static_cast<int>(delay), static_cast<int>(interval)) == 0)
                continue;
            // How late the release left the test (its sleep ran long), and
            // how long after it left the server took it while it answered
            // no one at once.
            const SentAtPace& sent = sentAtPace_[i];
            const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
            const double testLate = std::max(0.0, ms(sent.releaseAsked - sent.holdEnds));
            const Clock::time_point taken = std::max(sent.released, timing_.steadyTime(held[i].up.time));
            const double serverLate = ms(taken - sent.released);
            const double serverSilent = pulse_ != nullptr ? ms(pulse_->silentFrom(sent.released, taken)) : 0.0;
            std::ostringstream release;
            release << "its release left the test " << testLate << " ms late, the server took it " << serverLate
                    << " ms after it left (silent " << serverSilent << " ms of it)";
            const long heldUpMs = static_cast<long>(testLate + std::min(serverLate, serverSilent));
            const bool heldUpLong =
                serverRepeats(serverHeld - heldUpMs, static_cast<int>(delay), static_cast<int>(interval)) == 0;
            EXPECT_TRUE(heldUpLong) << "character " << i << " (" << typed[i] << ") held " << serverHeld
                                    << " ms by the server under a " << delay << " ms repeat delay; " << release.str();
            if (!heldUpLong)
                continue;
            repeats[i] = serverRepeats(serverHeld, static_cast<int>(delay), static_cast<int>(interval));
            readAs[i] = keyAloneCharacters(client_.display(), held[i].down.keycode);
            std::cout << "character " << i << " (" << typed[i] << ") held " << serverHeld
                      << " ms by the server under a " << delay << " ms repeat delay, not judged: a busy machine held "
                      << "its release up; " << release.str() << "; read as often as the server repeated the key\n";
        }
        return repeats;
    }

    // Readies the character as the engine does, waiting as long as the
    // output asks.
    void ready(char32_t character) {
        for (int wait = output_->prepareCharacter(character); wait > 0; wait = output_->prepareCharacter(character))
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }

    // Readies the character, has `grabber` hold the server, then types it:
    // its press and release wait behind the hold.
    void typeBehindAGrab(X11TestClient& grabber, char32_t character) {
        ready(character);
        XGrabServer(grabber.display());
        grabber.sync();
        EXPECT_TRUE(output_->sendCharacter(character, 1, 1));
        output_->flush();
        typed_ += utf8(std::u32string(1, character));
    }

    void expectNoKeyDownAndEveryPressReadRight() {
        EXPECT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }))
            << ::testing::PrintToString(keysDown(client_.display()));
        EXPECT_EQ(timing_.tooClose(kLateReader), std::vector<std::string>{});
    }

    using Clock = std::chrono::steady_clock;
    // How long typeAtPace holds each key.
    static constexpr std::chrono::milliseconds kHeldAtPace{10};
    struct SentAtPace {
        Clock::time_point pressed;       // flushed
        Clock::time_point holdEnds;      // 10 ms on, or once the next ones are readied
        Clock::time_point releaseAsked;  // the test's sleep over
        Clock::time_point released;      // flushed
    };

    X11TestClient client_;
    KeymapTimingWatch timing_;
    std::unique_ptr<X11MouseAndKeyboard> output_;
    std::string typed_;
    // Of the last typeAtPace: the server's key events before it, what was
    // typed before it, and each character's press and release.
    std::size_t keyEventsBefore_ = 0;
    std::string typedBefore_;
    std::vector<SentAtPace> sentAtPace_;
    // Asks the server from the last typeAtPace on.
    std::unique_ptr<ServerPulse> pulse_;
};

const std::u32string kText =
    U"Hello, World! yz 1+1=2 (ok?) @#/-`^~ \u00e9 \u00df \u041f\u0440\u0438\u0432\u0435\u0442 "
    U"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u2603\t\r";
// Symbols whose keysyms of their own clients read each their own way, and
// enough others to lend every spare keycode three times over.
const std::u32string kSymbolText =
    U"\u2030 \u21d4 \u2261 \u27e8x\u27e9 \u2200\u2202\u2203\u2205\u2207\u2208\u2209\u220b\u220f\u2211\u2212"
    U"\u2213\u2217\u221a\u221d\u221e\u2220\u2227\u2228\u2229\u222a\u222b\u2234\u223c\u2245\u2248\u2260"
    U"\u2264\u2265\u2282\u2283\u2286\u2287\u2295\u2297\u22a5\u22c5\u2308\u2309\u230a\u230b\u25ca\u2660"
    U"\u2663\u2665\u2666 \u2030\u21d4";
// Lowercase letters whose capitals lie outside Latin-1 or that a layout has
// on keys that leave Caps Lock to the client, a capital, digits.
const std::u32string kCapsLockText = U"\u00b5\u00ff\u00df \u00e8\u00e7\u00e9\u00e0 aB1! \u0444\u0424 \u00e4";

struct LayoutCase {
    const char* layout;
    int group;  // the group in use
    bool capsLock;
    Client client;
    const std::u32string* text;
};

std::string caseName(const LayoutCase& c) {
    std::string name = c.layout;
    std::replace(name.begin(), name.end(), ',', '_');
    name += "_group" + std::to_string(c.group);
    if (c.capsLock) name += "_CapsLock";
    if (c.text == &kSymbolText) name += "_symbols";
    return name + (c.client == Client::QtField ? "_Qt" : "_xterm");
}

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << caseName(c); }

class TypedText : public X11TypingTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TypedText, ArrivesAsWrittenAndLeavesNothingBehind) {
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(setKeyboardLayout(c.layout));
    XkbLockGroup(client_.display(), XkbUseCoreKbd, static_cast<unsigned>(c.group));
    XkbLockModifiers(client_.display(), XkbUseCoreKbd, LockMask, c.capsLock ? LockMask : 0);
    client_.sync();
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    TextReader reader(TextReader::Reads::EachCharacter, c.client);
    ASSERT_TRUE(reader.focus(client_.display()));

    ASSERT_NO_FATAL_FAILURE(type(reader, *c.text));
    expectNoKeyDownAndEveryPressReadRight();
    output_->letGoForClose();
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypedText,
                         ::testing::Values(LayoutCase{"us", 0, false, Client::Xterm, &kText},
                                           LayoutCase{"de", 0, false, Client::Xterm, &kText},
                                           LayoutCase{"fr", 0, false, Client::Xterm, &kText},
                                           LayoutCase{"ru", 0, false, Client::Xterm, &kText},
                                           LayoutCase{"gr", 0, false, Client::Xterm, &kText},
                                           LayoutCase{"us,ru", 1, false, Client::Xterm, &kText},
                                           LayoutCase{"us", 0, false, Client::Xterm, &kSymbolText},
                                           LayoutCase{"de", 0, false, Client::QtField, &kText},
                                           LayoutCase{"ru", 0, false, Client::QtField, &kText},
                                           LayoutCase{"us", 0, true, Client::Xterm, &kCapsLockText},
                                           LayoutCase{"de", 0, true, Client::Xterm, &kCapsLockText},
                                           LayoutCase{"fr", 0, true, Client::Xterm, &kCapsLockText},
                                           LayoutCase{"us", 0, true, Client::QtField, &kCapsLockText},
                                           LayoutCase{"fr", 0, true, Client::QtField, &kCapsLockText}),
                         [](const auto& info) { return caseName(info.param); });

// Another binding holds Shift (a sprint key): a character that needs Shift
// does not press it again, one that must not have it comes on a spare
// keycode, and Shift is down after every character.
TEST_F(X11TypingTest, AShiftHeldByAnotherBindingStaysDown) {
    ASSERT_TRUE(setKeyboardLayout("de"));
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    TextReader reader(TextReader::Reads::EachCharacter);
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
    expectNoKeyDownAndEveryPressReadRight();
    output_.reset();  // the backend gives its spare keycodes back as it goes
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
}

// Chromium reads a changed keyboard mapping late: a character on a spare
// keycode mapped just before its press arrives as what the keycode was
// before, or as nothing. Texts typed at a text's pace under several layouts,
// with and without Caps Lock, arrive as written all the same (but for the
// server's repeats of a key whose release a busy machine held up).
TEST_F(X11TypingTest, ChromiumReadsTextsTypedAtTheirPaceAsWritten) {
    const struct {
        const char* layout;
        bool capsLock;
        std::u32string text;
    } cases[] = {
        {"de", false, U"x^y^z\u00b4w\u00b4v`u`t~s~END\r"},
        {"fr", false, U"\u00c0 \u00f4 \u00a8 \u00ea \u00e2 \u00fb \u00eb \u00ef\r"},
        {"us", false,
         U"\u0421\u044a\u0435\u0448\u044c \u0436\u0435 \u0435\u0449\u0451 \u044d\u0442\u0438\u0445 "
         U"\u0444\u0440\u0430\u043d\u0446\u0443\u0437\u0441\u043a\u0438\u0445 \u0431\u0443\u043b\u043e\u043a\r"},
        {"us", true, kCapsLockText + U"\r"},
        {"fr", true, kCapsLockText + U"\r"},
        // A tab would move Chromium's focus on from the text area.
        {"gr", false, kText.substr(0, kText.find(U'\t')) + U"\r"},
        {"us", false, kSymbolText + U"\r"},
    };
    TextReader reader(TextReader::Reads::EachCharacter, Client::Chromium);
    ASSERT_TRUE(reader.focus(client_.display(), std::chrono::seconds(60))) << "Chromium did not show its page";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.capsLock ? " with Caps Lock" : ""));
        ASSERT_TRUE(setKeyboardLayout(c.layout));
        XkbLockModifiers(client_.display(), XkbUseCoreKbd, LockMask, c.capsLock ? LockMask : 0);
        client_.sync();
        // The output hears of the new layout and locks as events, which the
        // server sent before it answered: the first character's readying
        // takes them (a press it readied by the old ones would be refused).
        typeAtPace(c.text);
        expectReadAsTypedAtPace(reader, "Chromium");  // the next case goes on from what arrived
    }
    expectNoKeyDownAndEveryPressReadRight();
}

// A binding holds Enter while a text types two lines: the text's Return
// comes on a key of its own that every client reads as a Return (Chromium
// first, before any keycode is mapped anew: it reads a key by the keymap it
// loaded), and Enter stays down. Enter's own press reads as a leading line
// end, which the reader leaves out.
TEST_F(X11TypingTest, AReturnTypedWhileABindingHoldsEnterArrivesInEveryClient) {
    constexpr int kEnterScanCode = 0x1C;
    for (const Client client : {Client::Chromium, Client::Xterm, Client::QtField}) {
        SCOPED_TRACE(client == Client::Chromium ? "Chromium" : client == Client::Xterm ? "xterm" : "Qt");
        TextReader reader(TextReader::Reads::EachCharacter, client);
        ASSERT_TRUE(reader.focus(client_.display(), std::chrono::seconds(60)));
        typed_.clear();
        output_->sendKeyState(kEnterScanCode, 1, 0);
        output_->flush();
        typeAtPace(U"one\rtwo");
        EXPECT_EQ(keysDown(client_.display()), std::vector<std::string>{"Return"});
        output_->sendKeyState(kEnterScanCode, 0, 1);
        output_->flush();
        EXPECT_TRUE(reader.waitForText(typed_))
            << "typed " << ::testing::PrintToString(typed_) << ", read " << ::testing::PrintToString(reader.text());
    }
    expectNoKeyDownAndEveryPressReadRight();
}

// A keymap loaded anew while a text is typed (setxkbmap, a desktop's layout
// switch) empties the spare keycodes: the characters typed on them after it
// arrive all the same.
TEST_F(X11TypingTest, AKeymapLoadedAnewWhileTypingLosesNothing) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));
    ASSERT_NO_FATAL_FAILURE(type(reader, U"\u0430\u0431\u0432 xyz \u00e9 "));
    ASSERT_TRUE(setKeyboardLayout("us"));
    // Even a character on a key of the layout waits until clients that read
    // the new keymap late have read it (the output hears of it after this).
    const auto loaded = std::chrono::steady_clock::now();
    for (int wait = output_->prepareCharacter(U'd'); wait > 0; wait = output_->prepareCharacter(U'd'))
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    EXPECT_GE(std::chrono::steady_clock::now() - loaded, SpareKeycodes::kReadAhead);
    ASSERT_NO_FATAL_FAILURE(type(reader, U"\u0430\u0431\u0432 \u0436\u0443\u043a \u00e9 dog"));
    // The next layout types what the text says by its own keys.
    ASSERT_TRUE(setKeyboardLayout("de"));
    ASSERT_NO_FATAL_FAILURE(type(reader, U"yz\u00fc"));
    expectNoKeyDownAndEveryPressReadRight();
}

// A spare keycode stays mapped a while after its last use, so that a client
// that reads the mapping late still finds the character; then it is given
// back without a close.
TEST_F(X11TypingTest, ASpareKeycodeIsGivenBackAWhileAfterItsLastUse) {
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    TextReader reader(TextReader::Reads::EachCharacter);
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

// A process killed while it holds a key and a character on a spare keycode
// leaves both down and the keycode mapped (the server undoes nothing for
// it); the next output that opens on the display lets them go and gives the
// keycode back.
TEST_F(X11TypingTest, WhatAKilledProcessHeldIsUndoneByTheNextStart) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    output_.reset();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::unique_ptr<X11MouseAndKeyboard> output = X11MouseAndKeyboard::open();
        if (output) {
            output->sendKeyState(kLeftShiftScanCode, 1, 0);
            pressWhenReady(*output, U'\u0436');
            output->flush();
        }
        [[maybe_unused]] const ssize_t written = write(ready[1], "x", 1);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_TRUE(eventually([&] { return keysDown(client_.display()).size() == 2; }))
        << ::testing::PrintToString(keysDown(client_.display()));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    client_.sync();
    EXPECT_EQ(keysDown(client_.display()).size(), 2u) << "the server let go by itself";
    EXPECT_NE(keyboardMapping(client_.display()), before);

    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }))
        << ::testing::PrintToString(keysDown(client_.display()));
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
}

// Characters the US layout lacks: each goes out on a spare keycode.
const std::u32string kSpareText = U"\u00e9\u20ac\u00f1\u00df\u2026\u00e4\u00f6\u00fc\u00e7\u00e0\u00e8\u00f8";

// A stop of the process comes at another moment after the press of each
// character on a spare keycode (0 to 35 ms; before 10 ms, while the key is
// still down), and the close right after the last one's. Keys go up at once,
// but the keycode goes back only once its press is as far behind as a client
// that reads a press late needs: the let-go's end waits for that (the stop's
// thread and the close's, never a sender), so a client that looks each
// press up 30 ms after it reads every character right. While stopped
// nothing is lent.
TEST_F(X11TypingTest, ACharacterTypedJustBeforeAStopOrTheCloseReachesAClientThatReadsItLate) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    LateKeyReader reader(std::chrono::milliseconds(30));
    ASSERT_TRUE(reader.ok());
    using Clock = std::chrono::steady_clock;
    // Readies and presses the character as the engine does; when the press
    // went out (before its flush).
    const auto press = [&](char32_t character) {
        EXPECT_TRUE(pressWhenReady(*output_, character));
        const Clock::time_point pressed = Clock::now();
        output_->flush();
        typed_ += utf8(std::u32string(1, character));
        return pressed;
    };
    for (std::size_t i = 0; i < kSpareText.size(); ++i) {
        const std::chrono::milliseconds stopAfter((i * 7) % 40);
        SCOPED_TRACE("stopped " + std::to_string(stopAfter.count()) + " ms after the press");
        const Clock::time_point pressed = press(kSpareText[i]);
        if (stopAfter >= std::chrono::milliseconds(10)) {
            std::this_thread::sleep_until(pressed + std::chrono::milliseconds(10));
            output_->sendCharacter(kSpareText[i], 0, 1);
            output_->flush();
        }
        std::this_thread::sleep_until(pressed + stopAfter);
        output_->letGoForStop();
        EXPECT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }))
            << ::testing::PrintToString(keysDown(client_.display()));
        output_->finishLetGoForStop();
        EXPECT_GE(Clock::now() - pressed, SpareKeycodes::kReadAhead);
        EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
        output_->holdAgainAfterStop();
        // The character's own release, due while stopped, lets go of nothing.
        output_->sendCharacter(kSpareText[i], 0, 1);
        output_->flush();
    }
    const Clock::time_point pressed = press(kSpareText.front());
    output_->letGoForClose();
    EXPECT_GE(Clock::now() - pressed, SpareKeycodes::kReadAhead);
    EXPECT_TRUE(eventually([&] { return keyboardMapping(client_.display()) == before; }));
    EXPECT_TRUE(reader.waitForReads(kSpareText.size() + 1));
    EXPECT_EQ(reader.misread(typed_), std::vector<std::string>{});
    expectNoKeyDownAndEveryPressReadRight();
}

constexpr int kWScanCode = 0x11;
constexpr int kEScanCode = 0x12;
constexpr int kTScanCode = 0x14;
constexpr char kRecordPrefix[] = "_VELKARO_HOLDS_";

// Another copy of the program, in a child process: `start` opens what it
// needs and holds or changes what it does; what it returns lives until the
// child is killed. The copy that is still there at the end is killed and
// reaped.
class Copy {
public:
    explicit Copy(const std::function<std::shared_ptr<void>()>& start) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::shared_ptr<void> kept = start();
            [[maybe_unused]] const ssize_t written = write(ready[1], "x", 1);
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        ready_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~Copy() {
        kill();
        reap();
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }
    // Killed, and not reaped yet: a zombie until reap().
    void kill() {
        if (pid_ > 0 && !killed_) ::kill(pid_, SIGKILL);
        killed_ = true;
    }
    void reap() {
        if (pid_ > 0 && killed_) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
    bool killed_ = false;
};

// The fields of /proc/PID/stat after the command name: the state first.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    std::vector<std::string> fields;
    std::istringstream words(end == std::string::npos ? std::string() : line.substr(end + 1));
    for (std::string word; words >> word;) fields.push_back(word);
    return fields;
}

bool isZombie(pid_t pid) {
    const std::vector<std::string> fields = statFields(pid);
    return !fields.empty() && fields[0] == "Z";
}

bool leftButtonDown(Display* display) {
    const std::vector<int> down = buttonsDown(display);
    return std::find(down.begin(), down.end(), 1) != down.end();
}

std::array<int, 3> pointerControl(Display* display) {
    std::array<int, 3> control{};
    XGetPointerControl(display, &control[0], &control[1], &control[2]);
    return control;
}

// The names of the root window's records of what processes hold or have
// changed.
std::set<std::string> recordsOnRoot(Display* display) {
    return rootPropertiesNamed(display, kRecordPrefix);
}

// Whether any record of the process is on the root window.
bool hasRecordOf(Display* display, pid_t pid) {
    const std::string prefix = kRecordPrefix + std::to_string(pid) + "_";
    for (const std::string& name : recordsOnRoot(display)) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Two copies of the program hold keys on one display, a Shift both; one is
// killed and is not reaped yet (a zombie: it runs no more) when the next
// start comes. That start lets go of what the killed copy held and gives its
// spare keycode back, but leaves down what the live copy holds, the Shift
// included; once the live copy is killed too, the start after it lets go of
// the rest, and no record of either is left.
TEST_F(X11TypingTest, TheNextStartUndoesAKilledCopyButLeavesWhatALiveCopyHolds) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    const std::vector<KeySym> before = keyboardMapping(client_.display());
    output_.reset();
    Copy live([] {
        std::shared_ptr<X11MouseAndKeyboard> output = X11MouseAndKeyboard::open();
        if (output) {
            output->sendKeyState(kLeftShiftScanCode, 1, 0);
            output->sendKeyState(kEScanCode, 1, 0);
            output->flush();
        }
        return output;
    });
    Copy killed([] {
        std::shared_ptr<X11MouseAndKeyboard> output = X11MouseAndKeyboard::open();
        if (output) {
            output->sendKeyState(kLeftShiftScanCode, 1, 0);
            output->sendKeyState(kWScanCode, 1, 0);
            pressWhenReady(*output, U'\u00e9');
            output->sendMouseClick(1, 0);
            output->flush();
        }
        return output;
    });
    ASSERT_TRUE(live.ready() && killed.ready());
    ASSERT_TRUE(eventually([&] { return keysDown(client_.display()).size() == 4 && leftButtonDown(client_.display()); }))
        << ::testing::PrintToString(keysDown(client_.display()));
    killed.kill();
    ASSERT_TRUE(eventually([&] { return isZombie(killed.pid()); }));

    // The start has finished its repair when it returns.
    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(keysDown(client_.display()), (std::vector<std::string>{"e", "Shift_L"}));
    EXPECT_FALSE(leftButtonDown(client_.display()));
    EXPECT_EQ(keyboardMapping(client_.display()), before);
    EXPECT_FALSE(hasRecordOf(client_.display(), killed.pid()));
    EXPECT_TRUE(hasRecordOf(client_.display(), live.pid()));

    const pid_t livePid = live.pid();
    killed.reap();
    live.kill();
    live.reap();
    output_.reset();
    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(keysDown(client_.display()), std::vector<std::string>{});
    EXPECT_FALSE(hasRecordOf(client_.display(), livePid));
}

// Records that a start cannot trust or that are not for it to undo change
// nothing: a record of an ended process that names keys of the layout as
// its spare keycodes, records of another host, of a live process, of the
// wrong type or form, with values out of range, or too large to read whole.
// A Shift that the user holds stays down, the keyboard mapping and the
// pointer control stay as they are, and only the records of ended
// processes go.
TEST_F(X11TypingTest, CraftedRecordsChangeNothing) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    const std::vector<KeySym> mappingBefore = keyboardMapping(client_.display());
    const std::array<int, 3> pointerBefore = pointerControl(client_.display());
    output_.reset();
    const EndedProcess endedOne = endedProcess();
    ASSERT_GT(endedOne.pid, 0);
    ASSERT_FALSE(endedOne.host.empty());
    const pid_t ended = endedOne.pid;
    const std::string ours = endedOne.host + "\n";
    const std::string& endedProcess = endedOne.recordOwner;
    std::string huge = endedProcess + "spares";
    while (huge.size() < 300 * 1024) huge += " 38:61:41";

    Display* display = client_.display();
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    struct Crafted {
        const char* what;
        Atom type;
        int format;
        std::string text;
        bool stays;
    };
    const std::vector<Crafted> records = {
        {"layout keys as spares", XA_STRING, 8, endedProcess + "keys\nbuttons\nspares 38:61:41 10:31:21", false},
        {"another host", XA_STRING, 8, "elsewhere.example\n" + std::to_string(ended) + " 1\nkeys 50", true},
        {"a live process", XA_STRING, 8,
         ours + std::to_string(getpid()) + " " + statFields(getpid()).at(19) + "\nkeys 50", true},
        {"the wrong type", utf8, 8, endedProcess + "keys 50", true},
        {"the wrong format", XA_STRING, 32, endedProcess + "keys 50\n", true},
        {"no process", XA_STRING, 8, ours + "-5 x\nkeys 50\nbuttons 1", true},
        {"values out of range", XA_STRING, 8,
         endedProcess + "keys 999 -1 0 abc\nbuttons 77 -2 x\nspares 300:61:41 0:0:0 x:y:z\npointer 0 0 -5 1", false},
        {"too large", XA_STRING, 8, huge, false},
    };
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Shift_L), True, CurrentTime);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Crafted& record = records[i];
        names.push_back(kRecordPrefix + std::to_string(ended) + "_" + std::to_string(100 + i));
        // Xlib takes 32-bit items as longs.
        const std::vector<long> items(record.text.begin(), record.text.end());
        const bool wide = record.format == 32;
        XChangeProperty(display, client_.root(), XInternAtom(display, names.back().c_str(), False), record.type,
                        record.format, PropModeReplace,
                        wide ? reinterpret_cast<const unsigned char*>(items.data())
                             : reinterpret_cast<const unsigned char*>(record.text.data()),
                        static_cast<int>(record.text.size()));
    }
    client_.sync();

    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(keysDown(display), std::vector<std::string>{"Shift_L"});
    EXPECT_EQ(keyboardMapping(display), mappingBefore);
    EXPECT_EQ(pointerControl(display), pointerBefore);
    const std::set<std::string> left = recordsOnRoot(display);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(left.count(names[i]) == 1, records[i].stays) << records[i].what;
        XDeleteProperty(display, client_.root(), XInternAtom(display, names[i].c_str(), False));
    }
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Shift_L), False, CurrentTime);
    client_.sync();
}

// A copy that set a game's mouse settings (the user's 7/2 3 to 1/1 0) is
// killed while a second copy, which changed them after it, runs: the next
// start leaves the live copy's settings. Once that copy is killed too, the
// start after it puts back the user's control, which the first copy read,
// before anything reads it as the user's.
TEST_F(X11TypingTest, TheUsersPointerControlComesBackAfterKilledCopiesChangedIt) {
    Display* display = client_.display();
    const std::array<int, 3> saved = pointerControl(display);
    const std::array<int, 3> users = {7, 2, 3};
    XChangePointerControl(display, True, True, users[0], users[1], users[2]);
    client_.sync();
    output_.reset();
    Copy first([] {
        std::shared_ptr<X11MouseSettings> settings = X11MouseSettings::open();
        int speed = 0;
        MouseAcceleration acceleration;
        if (settings && settings->getMouseSpeed(speed) && settings->getMouseAcceleration(acceleration)) {
            settings->setMouseSpeed(kUnscaledMouseSpeed);
            settings->setMouseAcceleration({0, 0, 0});
        }
        return settings;
    });
    ASSERT_TRUE(first.ready());
    ASSERT_EQ(pointerControl(display), (std::array<int, 3>{1, 1, 0}));
    Copy second([] {
        std::shared_ptr<X11MouseSettings> settings = X11MouseSettings::open();
        if (settings) settings->setMouseSpeed(14);
        return settings;
    });
    ASSERT_TRUE(second.ready());
    const PointerControl game = pointerControlForSettings(MouseSettingsValues{14, {0, 0, 0}});
    const std::array<int, 3> secondGame = {game.accelNumerator, game.accelDenominator, game.threshold};
    ASSERT_EQ(pointerControl(display), secondGame);

    first.kill();
    first.reap();
    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(pointerControl(display), secondGame);

    second.kill();
    second.reap();
    output_.reset();
    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(pointerControl(display), users);
    EXPECT_EQ(recordsOnRoot(display), std::set<std::string>{});
    XChangePointerControl(display, True, True, saved[0], saved[1], saved[2]);
    client_.sync();
}

// A game toggles a key every 10 ms. Each write of the record of what is held
// wakes every client that watches the root window (window managers,
// panels), so it is written at most 20 times a second; a Shift pressed just
// before the process is killed is named all the same, and the next start
// lets go of it.
TEST_F(X11TypingTest, TheRecordOfAKeyToggledEvery10msIsWrittenAtMost20TimesASecond) {
    Display* display = client_.display();
    output_.reset();
    XSelectInput(display, client_.root(), PropertyChangeMask);
    client_.sync();
    constexpr auto kToggling = std::chrono::seconds(2);
    const auto start = std::chrono::steady_clock::now();
    Copy copy([kToggling] {
        std::shared_ptr<X11MouseAndKeyboard> output = X11MouseAndKeyboard::open();
        if (!output) return output;
        // The engine's tick of 5 ms, which flushes each time.
        const auto end = std::chrono::steady_clock::now() + kToggling;
        bool down = false;
        for (int tick = 0; std::chrono::steady_clock::now() < end; ++tick) {
            if (tick % 2 == 0) {
                down = !down;
                output->sendKeyState(kTScanCode, down ? 1 : 0, down ? 0 : 1);
            }
            output->flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        output->sendKeyState(kLeftShiftScanCode, 1, 0);
        output->flush();
        return output;
    });
    ASSERT_TRUE(copy.ready());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(eventually([&] {
        const std::vector<std::string> down = keysDown(display);
        return std::find(down.begin(), down.end(), "Shift_L") != down.end();
    }));
    copy.kill();
    copy.reap();

    client_.sync();
    std::map<Atom, int> changes;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.window == client_.root()) ++changes[event.xproperty.atom];
    }
    int writes = 0;
    for (const auto& [atom, count] : changes) {
        char* name = XGetAtomName(display, atom);
        if (name != nullptr && std::string(name).rfind(kRecordPrefix, 0) == 0) writes += count;
        if (name != nullptr) XFree(name);
    }
    std::printf("The record was written %d times in %.1f s\n", writes, seconds);
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, 20 * seconds + 4);

    output_ = X11MouseAndKeyboard::open();
    ASSERT_TRUE(output_);
    EXPECT_EQ(keysDown(display), std::vector<std::string>{});
}

// Another client maps keycodes of the spare pool, the top one before a text
// and the one a character was lent between two of its uses: both are left
// to it (not mapped anew, not given back at the close), and the characters
// go out on other spare keycodes.
TEST_F(X11TypingTest, ASpareKeycodeThatAnotherClientMapsIsLeftToIt) {
    Display* display = client_.display();
    std::map<int, KeySym> keysyms = firstKeysyms(display);
    const auto top = std::find_if(keysyms.rbegin(), keysyms.rend(), [](const auto& key) { return key.second == NoSymbol; });
    ASSERT_NE(top, keysyms.rend());
    const int topKeycode = top->first;
    mapKeycode(display, topKeycode, XK_F13);
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(display));

    ASSERT_NO_FATAL_FAILURE(type(reader, U"\u0436\u0443\u043a"));
    EXPECT_EQ(firstKeysyms(display)[topKeycode], static_cast<KeySym>(XK_F13));
    keysyms = firstKeysyms(display);
    const auto lent = std::find_if(keysyms.begin(), keysyms.end(), [](const auto& key) { return key.second == XK_Cyrillic_zhe; });
    ASSERT_NE(lent, keysyms.end());
    const int lentKeycode = lent->first;
    mapKeycode(display, lentKeycode, XK_q);
    ASSERT_NO_FATAL_FAILURE(type(reader, U"\u0436q\u0436"));
    expectNoKeyDownAndEveryPressReadRight();
    output_->letGoForClose();
    client_.sync();
    keysyms = firstKeysyms(display);
    EXPECT_EQ(keysyms[topKeycode], static_cast<KeySym>(XK_F13));
    EXPECT_EQ(keysyms[lentKeycode], static_cast<KeySym>(XK_q));
}

// The press of a character on a spare keycode waits in the output's buffer
// for 60 ms (the thread that typed it held up before its flush, as on a
// machine whose cores are taken), or in the server's socket (another client
// holds the server, as a busy server leaves it unread): the keycode's margin
// counts from the moment the server has taken it. Another client has mapped
// every spare keycode but one, so the next character must wait for that
// one; a stop that comes while the press still waits sends it and gives
// the keycode back 40 ms after the server's take; the close likewise after
// a press sent late. A client that looks each press up 30 ms after it reads
// every one right.
TEST_F(X11TypingTest, ASpareKeycodesMarginCountsFromTheServersTakeOfItsPress) {
    ASSERT_NO_FATAL_FAILURE(openWithSpareKeycodesFree(1));
    Display* display = client_.display();
    const std::vector<KeySym> before = keyboardMapping(display);
    LateKeyReader reader(std::chrono::milliseconds(30));
    ASSERT_TRUE(reader.ok());
    using Clock = std::chrono::steady_clock;
    constexpr auto kHeldUp = std::chrono::milliseconds(60);
    // Readies the character as the engine does and queues its press and
    // release, which then wait kHeldUp in the buffer.
    const auto queueHeldUp = [&](char32_t character) {
        for (int wait = output_->prepareCharacter(character); wait > 0; wait = output_->prepareCharacter(character))
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        EXPECT_TRUE(output_->sendCharacter(character, 1, 1));
        typed_ += utf8(std::u32string(1, character));
        std::this_thread::sleep_for(kHeldUp);
    };

    // Lent anew to the next character only 40 ms after the send (the server's
    // record tells).
    queueHeldUp(U'\u00e9');
    output_->flush();
    queueHeldUp(U'\u00f1');
    // A stop while the press waits.
    Clock::time_point sent = Clock::now();
    output_->letGoForStop();
    output_->finishLetGoForStop();
    EXPECT_GE(Clock::now() - sent, SpareKeycodes::kReadAhead);
    EXPECT_TRUE(eventually([&] { return keyboardMapping(display) == before; }));
    output_->holdAgainAfterStop();
    // A stop while another client holds the server, which takes the press
    // only once it lets go.
    for (int wait = output_->prepareCharacter(U'\u00e4'); wait > 0; wait = output_->prepareCharacter(U'\u00e4'))
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    X11TestClient grabber;
    ASSERT_TRUE(grabber.ok());
    XGrabServer(grabber.display());
    grabber.sync();
    EXPECT_TRUE(output_->sendCharacter(U'\u00e4', 1, 1));
    output_->flush();
    typed_ += utf8(U"\u00e4");
    Clock::time_point ungrabbed;
    std::thread holder([&] {
        std::this_thread::sleep_for(kHeldUp);
        ungrabbed = Clock::now();
        XUngrabServer(grabber.display());
        grabber.sync();
    });
    output_->letGoForStop();
    output_->finishLetGoForStop();
    holder.join();
    EXPECT_GE(Clock::now() - ungrabbed, SpareKeycodes::kReadAhead);
    EXPECT_TRUE(eventually([&] { return keyboardMapping(display) == before; }));
    output_->holdAgainAfterStop();
    // The close right after a press sent late.
    queueHeldUp(U'\u00df');
    sent = Clock::now();
    output_->flush();
    output_->letGoForClose();
    EXPECT_GE(Clock::now() - sent, SpareKeycodes::kReadAhead);
    EXPECT_TRUE(eventually([&] { return keyboardMapping(display) == before; }));

    EXPECT_TRUE(reader.waitForReads(4));
    EXPECT_EQ(reader.misread(typed_), std::vector<std::string>{});
    expectNoKeyDownAndEveryPressReadRight();
}

// The keycode whose first keysym is `keysym` now; 0 for none.
int keycodeWithFirst(Display* display, KeySym keysym) {
    for (const auto& [keycode, first] : firstKeysyms(display)) {
        if (first == keysym) return keycode;
    }
    return 0;
}

// The properties of the root window that hold this process's records of
// what it holds.
std::vector<Atom> ownRecords(Display* display) {
    std::vector<Atom> records;
    const std::string prefix = kRecordPrefix + std::to_string(getpid()) + "_";
    for (const std::string& name : recordsOnRoot(display)) {
        if (name.rfind(prefix, 0) == 0) records.push_back(XInternAtom(display, name.c_str(), False));
    }
    return records;
}

// The spare keycodes that this process's records name (a line "spares
// KEYCODE:KEYSYM:KEYSYM ...").
std::set<int> recordedSpares(Display* display) {
    std::set<int> keycodes;
    for (const Atom record : ownRecords(display)) {
        std::istringstream lines(readTextProperty(display, DefaultRootWindow(display), record, XA_STRING));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("spares", 0) != 0) continue;
            std::istringstream words(line.substr(6));
            for (std::string word; words >> word;) keycodes.insert(std::atoi(word.c_str()));
        }
    }
    return keycodes;
}

// An accented e typed on a spare keycode while another client holds the
// server (XGrabServer): its press and release wait behind the hold. A client
// reads each press 30 ms late.
class X11TypingBehindAGrabTest : public X11TypingTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(X11TypingTest::SetUp());
        ASSERT_TRUE(setKeyboardLayout("us"));
        before_ = keyboardMapping(client_.display());
        reader_ = std::make_unique<LateKeyReader>(std::chrono::milliseconds(30));
        ASSERT_TRUE(reader_->ok());
        ASSERT_TRUE(grabber_.ok());
        typeBehindAGrab(grabber_, U'\u00e9');
    }

    void ungrab() {
        XUngrabServer(grabber_.display());
        grabber_.sync();
    }

    // The client read the character right, and the server's record shows no
    // use of a keycode and its change closer than that client is late.
    void expectReadRight() {
        ASSERT_TRUE(reader_->waitForReads(1));
        EXPECT_EQ(reader_->misread(typed_), std::vector<std::string>{});
        EXPECT_EQ(timing_.tooClose(std::chrono::milliseconds(30)), std::vector<std::string>{});
    }

    std::vector<KeySym> before_;
    std::unique_ptr<LateKeyReader> reader_;
    X11TestClient grabber_;
};

// A character on a spare keycode waits behind another client's hold of the
// server (XGrabServer), and the process stops meanwhile; the hold lasts past
// the second that the stop's let-go waits for the server to take the press.
// Given back then, the keycode would reach the server right after the press,
// and a client that reads it 30 ms late would read nothing: it stays mapped
// while stopped, named in the record of what the process holds, and once the
// process runs again it goes back as soon as that client has read the press
// (not kKeptFor after it).
TEST_F(X11TypingBehindAGrabTest, AStopDuringALongGrabKeepsTheKeycodeOfAPressTheServerHasNotTaken) {
    Display* display = client_.display();
    output_->letGoForStop();
    output_->finishLetGoForStop();
    const auto ungrabbed = std::chrono::steady_clock::now();
    ungrab();

    expectReadRight();
    const int keycode = keycodeWithFirst(display, XK_eacute);
    EXPECT_NE(keycode, 0) << "given back at the stop";
    EXPECT_EQ(recordedSpares(display), std::set<int>{keycode});
    output_->holdAgainAfterStop();
    EXPECT_TRUE(eventually([&] {
        output_->flush();
        return keyboardMapping(display) == before_;
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - ungrabbed, SpareKeycodes::kKeptFor);
    expectReadRight();
    expectNoKeyDownAndEveryPressReadRight();
}

// The close while another client holds the server with a press on a spare
// keycode behind the hold, for longer than a stop waits for the server's
// take (2 s), though less than the close's own limit: the close waits for
// the take, and gives the keycode back once a client that reads the press
// 30 ms late has read it. A stop that comes meanwhile (or just before)
// follows the close's rule: its let-go returns only then too, so that the
// process does not stop with the keycode mapped.
TEST_F(X11TypingBehindAGrabTest, TheCloseDuringALongGrabGivesBackOnceAClientThatReadsLateHasReadThePress) {
    Display* display = client_.display();
    using Clock = std::chrono::steady_clock;
    Clock::time_point ungrabbed;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        ungrabbed = Clock::now();
        ungrab();
    });
    Clock::time_point stopReturned;
    std::thread stop([&] {
        output_->letGoForStop();
        output_->finishLetGoForStop();
        stopReturned = Clock::now();
    });
    output_->letGoForClose();
    const Clock::time_point returned = Clock::now();
    stop.join();
    holder.join();

    EXPECT_GE(returned - ungrabbed, SpareKeycodes::kReadAhead);
    EXPECT_GE(stopReturned - ungrabbed, SpareKeycodes::kReadAhead);
    EXPECT_TRUE(eventually([&] { return keyboardMapping(display) == before_; }));
    EXPECT_EQ(recordedSpares(display), std::set<int>{});
    expectReadRight();
    expectNoKeyDownAndEveryPressReadRight();
}

// The close while another client holds the server, with a press on a spare
// keycode behind the hold, past the close's own limit (by then the
// program's close deadline ends the process): the keycode stays mapped,
// named in the record of what the process holds, so that a client that
// reads the press late still reads it once the hold ends; the next start,
// once the process no longer runs, gives it back.
TEST_F(X11TypingBehindAGrabTest, TheCloseLeavesTheKeycodeOfAPressTheServerHasNotTakenToTheNextStart) {
    Display* display = client_.display();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point closing = Clock::now();
    output_->letGoForClose();
    const Clock::duration took = Clock::now() - closing;
    ungrab();

    EXPECT_GE(took, X11MouseAndKeyboard::kServerTakesAtMostAtTheClose);
    EXPECT_LT(took, X11MouseAndKeyboard::kServerTakesAtMostAtTheClose + std::chrono::seconds(1));
    expectReadRight();
    const int keycode = keycodeWithFirst(display, XK_eacute);
    EXPECT_NE(keycode, 0) << "given back at the close";
    EXPECT_EQ(recordedSpares(display), std::set<int>{keycode});

    // The next start, once the process has ended: its records, as those of a
    // process that no longer runs.
    const EndedProcess ended = endedProcess();
    ASSERT_GT(ended.pid, 0);
    for (const Atom record : ownRecords(display)) {
        const std::string text = readTextProperty(display, client_.root(), record, XA_STRING);
        const std::size_t hostEnd = text.find('\n');
        const std::size_t ownerEnd = hostEnd == std::string::npos ? hostEnd : text.find('\n', hostEnd + 1);
        ASSERT_NE(ownerEnd, std::string::npos) << text;
        const std::string endedRecord = ended.recordOwner + text.substr(ownerEnd + 1);
        XChangeProperty(display, client_.root(), record, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(endedRecord.data()),
                        static_cast<int>(endedRecord.size()));
    }
    client_.sync();
    const std::unique_ptr<X11MouseAndKeyboard> next = X11MouseAndKeyboard::open();
    ASSERT_TRUE(next);
    EXPECT_EQ(keyboardMapping(display), before_);
    EXPECT_EQ(ownRecords(display), std::vector<Atom>{});
    expectReadRight();
    expectNoKeyDownAndEveryPressReadRight();
}

// Another client has mapped every spare keycode but two, and holds the
// server for 1.5 s from just after the press of a character of a text typed
// at its pace (each held 50 ms, the next one's keycode readied before the
// hold): the character's release waits behind the hold while the server
// repeats its key (key repeat on, as the server starts). Its keycode is lent
// to another character only once a client that reads late has read the last
// repeat: a client that reads each press 30 ms late reads every repeat as
// the character held, and every other press right.
TEST_F(X11TypingTest, AKeyThatAGrabHoldsDownRepeatsItsOwnCharacterToTheEnd) {
    Display* display = client_.display();
    XKeyboardState keyboard{};
    XGetKeyboardControl(display, &keyboard);
    ASSERT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn);
    ASSERT_NO_FATAL_FAILURE(openWithSpareKeycodesFree(2));
    LateKeyReader reader(std::chrono::milliseconds(30));
    ASSERT_TRUE(reader.ok());
    X11TestClient grabber;
    ASSERT_TRUE(grabber.ok());
    const std::u32string text = U"\u00e9\u00f1\u00e4\u00df\u00f6\u00fc\u00e7\u00e0";
    constexpr std::size_t kHeldByTheGrab = 2;
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    std::thread holder;
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_TRUE(pressWhenReady(*output_, text[i]));
        const Clock::time_point pressed = Clock::now();
        output_->flush();
        for (std::size_t next = i + 1; next < std::min(i + 3, text.size()); ++next)
            output_->prepareCharacter(text[next]);
        if (i == kHeldByTheGrab) {
            ready(text[i + 1]);
            XGrabServer(grabber.display());
            grabber.sync();
            holder = std::thread([&] {
                std::this_thread::sleep_for(milliseconds(1500));
                XUngrabServer(grabber.display());
                grabber.sync();
            });
        }
        std::this_thread::sleep_until(pressed + milliseconds(50));
        output_->sendCharacter(text[i], 0, 1);
        output_->flush();
        std::this_thread::sleep_until(pressed + milliseconds(100));
    }
    holder.join();

    // The presses come in order: the last one read tells that all are.
    const std::string last = utf8(text.substr(text.size() - 1));
    EXPECT_TRUE(eventually(
        [&] {
            const std::vector<LateKeyReader::Read> reads = reader.reads();
            return reads.size() >= text.size() && reads.back().character == last;
        },
        std::chrono::seconds(10)));
    const std::vector<LateKeyReader::Read> reads = reader.reads();
    ASSERT_GT(std::count_if(reads.begin(), reads.end(), [](const auto& read) { return read.repeat; }), 0)
        << "the server repeated no key";
    typed_ += utf8(text);
    EXPECT_EQ(reader.misread(typed_), std::vector<std::string>{});
    EXPECT_EQ(timing_.tooClose(std::chrono::milliseconds(30)), std::vector<std::string>{});
    expectNoKeyDownAndEveryPressReadRight();
}

// Another client holds the server for 1.5 s from just after a character's
// press, so that its release waits behind the hold past the key repeat
// delay (key repeat on, as the server starts) and the server repeats the key
// meanwhile. Shift and AltGr went up with the press (held longer, they would
// change what the keys that bindings hold meanwhile send): the repeats are
// what the character's key gives without them, but a character on a spare
// keycode, which has it on both levels, repeats as itself.
TEST_F(X11TypingTest, ACharacterThatAGrabHoldsDownRepeatsAsItsKeyGivesItWithoutModifiers) {
    XKeyboardState keyboard{};
    XGetKeyboardControl(client_.display(), &keyboard);
    ASSERT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn);
    X11TestClient grabber;
    ASSERT_TRUE(grabber.ok());
    const struct {
        const char* layout;
        char32_t character;
        const char* repeated;
    } cases[] = {{"us", U'A', "a"}, {"de", U'@', "q"}, {"us", U'\u00e9', "\u00e9"}};
    for (const auto& c : cases) {
        const std::string typed = utf8(std::u32string(1, c.character));
        SCOPED_TRACE(std::string(c.layout) + " " + typed);
        ASSERT_TRUE(setKeyboardLayout(c.layout));
        LateKeyReader reader;
        ASSERT_TRUE(reader.ok());
        ASSERT_TRUE(pressWhenReady(*output_, c.character));
        output_->flush();
        ASSERT_TRUE(reader.waitForPresses(1));
        XGrabServer(grabber.display());
        grabber.sync();
        // The release asks the server nothing: it waits in the server's
        // socket.
        output_->sendCharacter(c.character, 0, 1);
        output_->flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        XUngrabServer(grabber.display());
        grabber.sync();
        ASSERT_TRUE(eventually([&] { return keysDown(client_.display()).empty(); }));
        ASSERT_TRUE(reader.waitForReads(reader.presses()));

        // The reads after the character's own (its modifiers' presses read
        // as no character before it).
        const std::vector<LateKeyReader::Read> reads = reader.reads();
        const auto read = std::find_if(reads.begin(), reads.end(), [&](const LateKeyReader::Read& read) {
            return !read.repeat && read.character == typed;
        });
        ASSERT_NE(read, reads.end());
        std::vector<std::string> repeats;
        for (auto next = read + 1; next != reads.end(); ++next)
            repeats.push_back(next->repeat ? next->character : "a press of '" + next->character + "'");
        EXPECT_FALSE(repeats.empty()) << "the server repeated no key";
        EXPECT_EQ(repeats, std::vector<std::string>(repeats.size(), c.repeated));
    }
}

// Two texts typed at once, with one spare keycode free (another client maps
// the rest): a character of the one holds the keycode down for 300 ms while
// the other readies a character of its own. The keycode goes to no other
// character while its key is down (its release would go out under the other
// character's keysym, and a client that follows keys by keysym would see a
// release of a key it never saw pressed), however long ago its press: the
// other character waits until the release is behind a client that reads
// late, then comes on it.
TEST_F(X11TypingTest, AKeycodeThatAnotherTextsCharacterHoldsDownWaitsForItsRelease) {
    ASSERT_NO_FATAL_FAILURE(openWithSpareKeycodesFree(1));
    LateKeyReader reader(std::chrono::milliseconds(30));
    ASSERT_TRUE(reader.ok());
    using Clock = std::chrono::steady_clock;

    ASSERT_TRUE(pressWhenReady(*output_, U'\u00e9'));
    output_->flush();
    const Clock::time_point pressed = Clock::now();
    int readyWhileDown = 0;
    while (Clock::now() < pressed + std::chrono::milliseconds(300)) {
        if (output_->prepareCharacter(U'\u00f1') == 0) ++readyWhileDown;
        output_->flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(readyWhileDown, 0) << "readied while the other text's key was down";
    output_->sendCharacter(U'\u00e9', 0, 1);
    output_->flush();
    ASSERT_TRUE(pressWhenReady(*output_, U'\u00f1', true));
    output_->flush();
    typed_ = utf8(U"\u00e9\u00f1");

    ASSERT_TRUE(reader.waitForReads(2));
    EXPECT_EQ(reader.misread(typed_), std::vector<std::string>{});
    expectNoKeyDownAndEveryPressReadRight();
}

// Two texts type one character at once, with two spare keycodes free: the
// second text readied it on the keycode the first one's press has, which is
// still down at its own press. The press is refused rather than sent on the
// other keycode mapped for it just then, which a client that reads the
// mapping late would misread; readied again, it goes out once that keycode
// is ready.
TEST_F(X11TypingTest, APressWhoseReadiedKeycodeAnotherTextHoldsWaitsForTheOneMappedThen) {
    ASSERT_NO_FATAL_FAILURE(openWithSpareKeycodesFree(2));
    LateKeyReader reader(std::chrono::milliseconds(30));
    ASSERT_TRUE(reader.ok());

    ASSERT_TRUE(pressWhenReady(*output_, U'\u00e9'));
    output_->flush();
    // Held as a text holds it (presses that come at once the server's
    // record cannot time).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(pressWhenReady(*output_, U'\u00e9'));
    output_->flush();
    output_->sendCharacter(U'\u00e9', 0, 1);
    output_->sendCharacter(U'\u00e9', 0, 1);
    output_->flush();
    typed_ = utf8(U"\u00e9\u00e9");

    ASSERT_TRUE(reader.waitForReads(2));
    EXPECT_EQ(reader.misread(typed_), std::vector<std::string>{});
    expectNoKeyDownAndEveryPressReadRight();
}

// Another client holds the server (XGrabServer) for half a second in the
// middle of a text: the characters on spare keycodes wait until the server
// has made their mappings, and the text arrives whole.
TEST_F(X11TypingTest, ATextWaitsForAServerThatAnotherClientHolds) {
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(client_.display()));
    X11TestClient grabber;
    ASSERT_TRUE(grabber.ok());
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        XGrabServer(grabber.display());
        grabber.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        XUngrabServer(grabber.display());
        grabber.sync();
    });
    typeAtPace(U"\u0436\u0443\u043a \u2603\u2200\u2202\u2203 \u00e9\u0436 \u2205\u2207\u2208\u2209 xyz\u2603");
    holder.join();
    expectReadAsTypedAtPace(reader, "the xterm");
    expectNoKeyDownAndEveryPressReadRight();
}

// An ASCII text whose characters are all on the layout's keys, with the key
// of one still down while the next ones are readied: no keycode is mapped
// (each change makes every client reload its keymap).
TEST_F(X11TypingTest, ATextOnTheLayoutsKeysChangesNoMapping) {
    ASSERT_TRUE(setKeyboardLayout("us"));
    Display* display = client_.display();
    int keyboardEvent = 0;
    ASSERT_TRUE(XkbQueryExtension(display, nullptr, &keyboardEvent, nullptr, nullptr, nullptr));
    XkbSelectEvents(display, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    TextReader reader(TextReader::Reads::EachCharacter);
    ASSERT_TRUE(reader.focus(display));
    client_.sync();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }

    typeAtPace(U"Hello, World! Sphinx of black quartz, judge my vow: 1+1=2 (all ok?) #@~");
    expectReadAsTypedAtPace(reader, "the xterm");
    client_.sync();
    int notices = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify || event.type == keyboardEvent) ++notices;
    }
    EXPECT_EQ(notices, 0);
    expectNoKeyDownAndEveryPressReadRight();
}

// Characters whose own keysyms a common client misreads arrive in an xterm
// as written: the Kana corner brackets (read as angle brackets), the
// overline (read as none) and the Greek dialytika tonos (read as the start
// of a compose sequence, which swallows the next key too), beside the Kana
// punctuation that is read right; on spare keycodes, and where a Kana layout
// has the brackets on its own keys.
TEST_F(X11TypingTest, CharactersWhoseOwnKeysymsAClientMisreadsArriveAsWritten) {
    const struct {
        const char* layout;
        std::u32string text;
    } cases[] = {
        {"us", U"\u3002\u300c\u300d\u3001\u30fb \u203e\u0385x"},
        {"jp(kana)", U"\u300c\u30ab\u30ca\u300d\u3002\u3001\u30fb\u0385\u30ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(setKeyboardLayout(c.layout));
        client_.sync();
        TextReader reader(TextReader::Reads::EachCharacter);
        ASSERT_TRUE(reader.focus(client_.display()));
        typed_.clear();
        ASSERT_NO_FATAL_FAILURE(type(reader, c.text));
    }
    expectNoKeyDownAndEveryPressReadRight();
}

}  // namespace
}  // namespace velkaro::os
