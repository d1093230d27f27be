// Keyboard and mouse output on X11 through the XTest extension, as the
// utility library's mouseAndKeyboard facade expects it:
// - keys by set-1 scan code (ScanCodeKeycodes.h) or by Windows virtual-key
//   code (through its keysym, VirtualKeyKeysyms.h; a virtual key held stays
//   on the keycode it went down on until it goes up, whatever the mapping
//   says meanwhile), and buttons, each held for its holders (KeyHolders.h):
//   a key goes down when its first holder presses it and up when its last
//   lets go, so that two actions that use one key never undo each other;
// - characters of a typed text by the keystroke that types them in the
//   keyboard layout in use, or on a spare keycode mapped to them for the
//   moment (X11TypedCharacters.h), given back a while after its last use,
//   at the close and when the backend goes; Shift or the third-level key
//   (AltGr) is pressed only when no held key or lock gives it already, and
//   let go of at once. prepareCharacter readies a character ahead of its
//   press and asks its caller to wait as long as that takes; it treats keys
//   held only by an earlier typed character as free, since they are up by
//   the press, so that no spare keycode is mapped for a character that then
//   goes out on its own key (a spare keycode whose key is down, for a
//   character of any text, is still lent to no other character). A press
//   whose keystroke is not ready then (another text's character holds the
//   one readied, a keymap came in since) is refused: sendCharacter returns
//   false, and the caller readies it again. longestTypedPress tells how
//   long a typed text's key may stay down before the server's key repeat
//   would repeat it;
// - buttons 1 left, 2 right, 3 middle, 4 and 5 the extra buttons (X buttons
//   8 and 9); wheel notches are X buttons 4 (up) and 5 (down);
// - absolute moves as fractions of the screen, y measured from the bottom;
// - relative moves in pixels with y upwards (positive dy moves the cursor
//   up), truncated toward zero: the engine carries the fractions itself and
//   passes them in the next call's value;
// - the "primary screen" is the X screen (the root window).
// Events wait in the connection's buffer until flush() (once per tick), so a
// tick costs one write to the server however many events it has; none waits
// for the server. The screen size is taken from the connection and refreshed
// when the root window changes size. The cursor position is read by a
// background poll (about every 5 ms, from the first question on, on this
// connection so that it never reads a position from before a move already
// sent) and moved along with our own moves; asking for it makes no round
// trip. The poll waits for the server's answer without the backend's lock: a
// server that does not answer holds the poll, never the senders. A changed
// keyboard mapping is fetched (a round trip) only when a key is next looked
// up by its keysym, also without the lock; so are a changed keyboard layout
// and key repeat when a character is next typed (not while the connection is
// congested).
//
// Nothing here waits to write either. A server that does not read (stopped,
// or held by another client's grab) would soon fill the connection's socket,
// and the next write would wait, holding the tick and everything else that
// sends (a local socket takes writes only while at most a quarter of its send
// buffer waits unread). When more than an eighth waits unread after a flush,
// the connection counts as congested until a later flush finds half of that
// or less: meanwhile nothing is queued (moves, wheel notches and the cursor
// poll are dropped, characters that need a spare keycode wait; key and
// button changes are only recorded), and once it drains, the recorded changes go
// out in order, or, when there were more than the record holds, every key
// and button is brought to the state its holders give it.
//
// The backend knows which keys and buttons it holds down on the server (a
// fixed record, kept as events are sent): letGoForClose lets go of them all
// without the engine, in a write small enough for the room congestion leaves,
// even while another thread waits on a server that does not answer;
// letGoForStop does the same for a stop of the process (the spare keycodes at
// finishLetGoForStop, as at the close; one whose use the server has not taken
// by then, held by another client's grab, once it runs again) and keeps the
// holds for holdAgainAfterStop; until then a typed character is not sent
// (sendCharacter says so, and prepareCharacter asks its caller to wait), so
// that a text goes on where it stopped. What it holds is also recorded on the
// display (X11HoldRecord.h), at a pace that spares the clients watching the
// root window (HoldRecordPace.h), so that the next start undoes what a killed
// process left down or mapped.
// Thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/os/HoldRecordPace.h"
#include "platform/os/KeyHolders.h"
#include "platform/os/KeyboardLayout.h"
#include "platform/os/PeriodicWorker.h"
#include "platform/os/SpareKeycodes.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"

union _XEvent;

namespace velkaro::os {

class X11Connection;
class X11HoldRecord;
class X11ServerMarks;
class X11SpareKeyMapper;
class X11TypedCharacters;

class X11MouseAndKeyboard : public tavrinUtils::IMouseAndKeyboardBackend {
public:
    using Holder = tavrinUtils::Holder;
    // Null when the display cannot be opened or lacks XTest. A null name
    // means $DISPLAY.
    static std::unique_ptr<X11MouseAndKeyboard> open(const char* displayName = nullptr);
    ~X11MouseAndKeyboard() override;

    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(int scanCode, int press, int release) override;
    void sendVirtualKeyState(int virtualKey, int press, int release) override;
    void sendMouseClickFor(Holder holder, int press, int release) override;
    void sendKeyStateFor(Holder holder, int scanCode, int press, int release) override;
    void sendVirtualKeyStateFor(Holder holder, int virtualKey, int press, int release) override;
    bool sendCharacter(char32_t character, int press, int release) override;
    int prepareCharacter(char32_t character) override;
    int longestTypedPress() override;
    bool holdsKey(int scanCode) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    void flush() override;
    // A round trip on the output's connection: a display that went away is
    // found here, before any event is sent into it.
    bool reachesDisplay() override;
    // Every key and button held goes up and every spare keycode is given
    // back, flushed; then nothing more is sent and the cursor poll stops
    // asking. The spare keycodes go back SpareKeycodes::kReadAhead after the
    // server has taken the let-go and every use before it (a mark sent after
    // them tells: X11ServerMarks.h), so that a client that reads a press
    // late, also one whose look-up another client's grab held up, still
    // reads it: the call waits for that (without the lock; a call on another thread
    // meanwhile returns at once), for the server's take up to
    // kServerTakesAtMostAtTheClose. One whose use the server has not taken
    // by then stays mapped, named in the record on the display for the next
    // start to give back. A server that does not read keeps the requests
    // for later (X11RequestLinger.h).
    void letGoForClose() override;
    void letGoForStop() override;
    void finishLetGoForStop() override;
    void holdAgainAfterStop() override;

    static constexpr int kCursorPollIntervalMs = 5;
    // How long the let-go for a stop waits for the server to take the last
    // uses of spare keycodes, at the most, and how often it looks
    // meanwhile. A keycode whose use the server has not taken by then stays
    // lent while the process is stopped, and goes back once it runs again.
    static constexpr std::chrono::milliseconds kServerTakesAtMost{1000};
    static constexpr int kLookForTheServersTakeEveryMs = 2;
    // The same at the close, counted from its let-go: the program's close
    // deadline ends the process 4 s after the close began when the display
    // does not answer (gui/CloseDeadline.h), so waiting longer gains nothing.
    static constexpr std::chrono::milliseconds kServerTakesAtMostAtTheClose{4000};
    // What prepareCharacter asks a caller to wait, each time it asks, while
    // the backend is let go for a stop.
    static constexpr int kWaitWhileStoppedMs = 5;

private:
    explicit X11MouseAndKeyboard(std::unique_ptr<X11Connection> connection);
    // All below run with mutex_ held.
    void takeEvents();
    // A key or button of a holder; `press` and `release` as the callers give
    // them.
    void holdKey(int keycode, Holder holder, int press, int release);
    void holdButton(unsigned int button, Holder holder, bool press);
    // holdKey for a virtual key on the keycode given, which it keeps while
    // held.
    void holdVirtualKey(int virtualKey, int keycode, Holder holder, int press, int release);
    // One change of a key or button on the server: sent, recorded while
    // congested, or (stopped) only kept as wanted.
    void setKeyDown(std::size_t keycode, bool down);
    // Sends a key event: every one goes through here, so that each use of a
    // spare keycode, press or release, is timed by the server's take.
    void sendKey(std::size_t keycode, bool down);
    void setButtonDown(unsigned int button, bool down);
    void moveCursorEstimate(int x, int y);
    // Records a change made while congested.
    void keepForLater(unsigned int code, bool button, bool press);
    // Brings the server's keys and buttons to the wanted state.
    void catchUp();
    // Presses or releases on the server each key and button given.
    void sendEach(const std::bitset<256>& keys, const std::bitset<10>& buttons, bool down);
    // Releases on the server every key and button sent down.
    void releaseSent();
    // Takes mutex_ itself, and not for the round trip.
    void pollCursor();
    // Reads the layout anew after another client changed it. Takes mutex_
    // itself, and not for the round trips.
    void followLayoutChanges();
    // Reads the key repeat anew after another client changed it, likewise.
    void followRepeatChanges();
    // The keys down as a character's keystroke is chosen; with
    // `characterKeysFree`, not those held only by typed characters, which
    // are up again before the next character's press.
    KeyboardLayout::Keys keysHeldForTyping(bool characterKeysFree) const;
    // False when the press must wait (no keystroke for it now, but later).
    bool pressCharacter(char32_t character, bool releaseToo);
    void releaseCharacter(char32_t character);
    void setCharacterKeyDown(int keycode, bool down);
    // Gives back the spare keycodes not held and unused since then.
    void giveBackSpares(SpareKeycodes::Clock::time_point unusedSince, const KeyboardLayout::Keys& held);
    // Let go for a stop or the close: gives back each spare keycode still
    // lent once the server has taken its uses and a client that reads a
    // press late has read the last (SpareKeycodes::giveBackLetGo), waiting
    // for the server's take up to kServerTakesAtMost, or once the close has
    // let go, up to kServerTakesAtMostAtTheClose after the close's let-go
    // began; a keycode still in flight then stays lent. Another thread in it
    // at the same time (a stop during the close's let-go) follows the same
    // rule and returns when the close's give-back is done. Takes mutex_
    // itself, and not while it waits.
    void giveBackSparesOnceRead();
    // Sends what waits in the connection's buffer, with a mark after the
    // spare keycodes' uses in it (presses and releases), which count from
    // its return.
    void flushToServer();
    // Tells the record on the display what is held now, when it changed, and
    // writes it when due (HoldRecordPace.h); `exactly`: as it is now, at
    // once.
    void recordHolds(bool exactly = false);

    std::mutex mutex_;
    // The holders of each key (X keycodes) and button (X buttons 1 to 9).
    KeyHolders<256> keyHolders_;
    KeyHolders<10> buttonHolders_;
    // The keycode each virtual key went down on (0: none), kept while the
    // key is held, so that it goes up there after a change of the mapping.
    std::array<std::uint8_t, 256> virtualKeyKeycodes_{};
    // The keycodes that a typed character holds down (press-only).
    std::bitset<256> characterKeys_;
    // Keys and buttons as their holders want them, and as the server has
    // been told; they differ only while the connection is congested or the
    // process stopped.
    std::bitset<256> wantedKeys_;
    std::bitset<256> sentKeys_;
    std::bitset<10> wantedButtons_;
    std::bitset<10> sentButtons_;
    // Unread bytes in the socket above which the connection is congested.
    int congestionBytes_ = 0;
    bool congested_ = false;
    // The key and button changes made while congested, in order.
    struct Change {
        std::uint16_t code = 0;
        bool button = false;
        bool press = false;
    };
    std::array<Change, 64> changes_;
    std::size_t changeCount_ = 0;
    bool changesOverflowed_ = false;
    // The close has let go: nothing more is sent. When its let-go began.
    bool closed_ = false;
    std::chrono::steady_clock::time_point closedAt_;
    // Let go for a stop of the process: the holders' changes are only kept
    // as wanted until it runs again.
    bool stopped_ = false;
    // Counts the moves sent, so that a poll that overlapped one keeps the
    // estimate instead of its older reading.
    std::uint64_t moves_ = 0;
    // The server's keyboard mapping changed since the last look-up by keysym.
    std::atomic<bool> mappingChanged_{false};
    // The characters pressed and not released yet, with their keycodes.
    struct HeldCharacter {
        char32_t character = 0;  // 0: a free entry
        std::uint8_t keycode = 0;
    };
    std::array<HeldCharacter, 8> heldCharacters_{};
    std::unique_ptr<X11Connection> connection_;
    std::unique_ptr<X11SpareKeyMapper> spareMapper_;
    // Tell when the server has taken the uses of spare keycodes.
    std::unique_ptr<X11ServerMarks> marks_;
    std::unique_ptr<X11TypedCharacters> typing_;
    std::unique_ptr<X11HoldRecord> record_;
    // What is held changed since the record was last told.
    bool recordChanged_ = false;
    HoldRecordPace recordPace_;
    int screen_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int minKeycode_ = 8;
    int maxKeycode_ = 255;
    int cursorX_ = 0;
    int cursorY_ = 0;
    std::once_flag cursorPollStarted_;
    std::unique_ptr<PeriodicWorker> cursorPoller_;
};

}  // namespace velkaro::os
