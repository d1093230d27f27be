// Actions that produce key, mouse-button and wheel output, and three small
// ones of the same kind: key (KeyPressAction), mouse_button
// (MouseButtonAction), mouse_wheel (MouseWheelAction), type_string
// (TypeStringAction), print_mouse_pos (PrintMousePosAction) and
// show_on_screen_keyboard (ShowOSKAction). Output goes through the game's
// output handler; without one they send nothing. The readers and the small
// classes' steps are in KeyActions.cpp, the mouse button's steps in
// KeyActionsMouseButton.cpp, the typing in KeyActionsTypeString.cpp.
//
// None of the per-frame steps touches the heap.
#pragma once

#include <string>

#include "engine/bindings/Action.h"

class GameParseErrorStatus;
class IOHandlerBase;

// Holds a key down from its on step to its off step.
class KeyPressAction : public Action {
public:
    KeyPressAction();
    static KeyPressAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The base on step, then the key goes down (when a key is named).
    void turnOn(Game* game) override;
    // The base off step, then the key goes up (when a key is named).
    void turnOff(Game* game) override;
    // "Key " and the key name.
    std::string getDescription(int skipHidden) override;

    // Key name of the key-name table; empty: no key.
    std::string which;
};

// Presses a mouse button at its on step and releases it at its off step,
// optionally at a screen position (click_pos: the cursor goes there first and
// returns afterwards) and with the press and the cursor's return delayed by
// delay_count frames. The release is never delayed; when it comes before a
// delayed press, the press is sent at once just before it, so the button is
// clicked and never stays down.
class MouseButtonAction : public Action {
public:
    MouseButtonAction();
    static MouseButtonAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // "left" 0, "right" 1, "middle" 2, "xbutton1" 3, "xbutton2" 4; any other
    // text is reported and gives 0 (left).
    static int buttonFromString(const std::string& text, GameParseErrorStatus& status);

    // The base on step; the cursor goes to click_pos (saving where it was);
    // the button goes down now, or delay_count frames later.
    void turnOn(Game* game) override;
    // The base off step; the cursor goes to click_pos, a press still waiting
    // is sent, the button goes up; the cursor returns now or delay_count
    // frames later.
    void turnOff(Game* game) override;
    // The base timer step, then one frame of each running countdown.
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Besides the base timers, ends the countdowns: a cursor return still to
    // come happens at once.
    void cancelTimers() override;
    // "lmb", "rmb", "mmb", or "mb" for the other buttons.
    std::string getDescription(int skipHidden) override;

    // Button 0..4; -1: no button (no press and no release).
    int which;
    int off_countdown;
    int on_countdown;
    // Frames between the on step and the press.
    int delay_count;
    // Fractions of the primary screen, y from the bottom; -1: no position.
    float click_pos_x;
    float click_pos_y;
    // Cursor position in pixels saved at the on step; -1: none.
    int saved_x;
    int saved_y;

private:
    // The cursor goes back to the saved position (when one was saved).
    void restoreCursor(IOHandlerBase* handler);
    // The game of the latest step, for cancelTimers (an action belongs to
    // one game for its whole life).
    Game* game_ = nullptr;
};

// One wheel notch per on step (repeat gives one notch per cycle).
class MouseWheelAction : public Action {
public:
    enum Direction { DIRECTION_NONE = -1, DIRECTION_UP = 0, DIRECTION_DOWN = 1 };

    MouseWheelAction();
    static MouseWheelAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // "up" 0, "down" 1; any other text is reported and gives 0 (up).
    static int directionFromString(const std::string& text, GameParseErrorStatus& status);

    // The base on step, then one notch: +1 up, -1 down.
    void turnOn(Game* game) override;

    // "mwu" or "mwd".
    std::string getDescription(int skipHidden) override;

    // DIRECTION_NONE: no wheel step.
    int direction;
};

// Types a text one Unicode character at a time, each character sent as text
// to type (IOHandlerBase::sendTextCharacter), so that it arrives as written
// under the user's keyboard layout: held for half an interval, then half an
// interval of pause; the character before the last is held a whole
// interval, and the last is released a whole interval after its press. An
// optional chat key is pressed and released first, likewise. That pace is
// fixed; a press that would last longer than the output allows
// (IOHandlerBase::longestTextPress: the X server repeats a key held past its
// repeat delay) is let go of by then, or at once, and the pause after it is
// that much longer. At an interval of 0 each key is let go of with its
// press. The output readies each character before its press and
// the next two while one is typed (IOHandlerBase::prepareTextCharacter); a
// press waits for as long as the output asks (three seconds in all at most
// for one character), so a text that starts with a character the output must
// map a keycode for starts that much later, and one whose output is let go
// for a stop of the process goes on where it stopped; a press that the
// output could not send is tried again. Once started, typing runs
// to its end: the binding's turn-off does not stop it, and a turn-on while
// typing is ignored. The base keys of timing do not apply, except delay_on: a
// delayed start types when the delay has passed.
class TypeStringAction : public Action {
public:
    TypeStringAction();
    static TypeStringAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // Starts typing from the first character when idle (the base on step is
    // not run). A delayed start that was waiting is taken by this one.
    void turnOn(Game* game) override;
    // Nothing: typing runs to its end.
    void turnOff(Game* game) override;
    // Serves a delayed start, then the next typing step when it is due. True
    // while typing is in progress.
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Besides the base timers, stops typing and releases a held key.
    void cancelTimers() override;
    // "Typestring " and the text.
    std::string getDescription(int skipHidden) override;

    // The text; a carriage return is appended when auto_enter is set at the
    // moment the text is read.
    std::string string;
    // Offset in bytes of the next character (UTF-8); -1: idle.
    int position;
    bool auto_enter;
    // The character or key name currently pressed; empty: none.
    std::string held_key;
    // held_key is a character of the text, not the chat key.
    bool held_key_is_text;
    // Key pressed before the text; empty: none.
    std::string chat_key;
    bool chat_key_sent;
    // Clock value of the next step.
    double next_event;
    double interval;
    // Set by an action grid; -1: not set.
    double text_delay;
    double current_interval;

private:
    // Characters readied ahead of their press (the output's prepare step),
    // so that it has two intervals' time for what it needs.
    static constexpr int kCharactersReadiedAhead = 2;

    void setString(const std::string& text);
    // Presses held_key, to be let go of `hold` ms from now (next_event), or
    // sooner when the output allows no press that long; with its press when
    // `hold` is 0 or the output allows none. False when the press did not go
    // out.
    bool pressHeldKey(double now, double hold);
    // Presses or releases held_key (or both at once), through the handler of
    // game_ when there is one. False when a press did not go out.
    bool sendHeldKey(int press, int release);
    // Asks the handler to ready the character at `offset` (bytes); returns
    // the milliseconds until it can be pressed, 0 for at once.
    double prepareCharacterAt(int offset);
    // Readies the characters from `offset` on.
    void prepareAhead(int offset);

    // A character is pressed at the latest after waiting this long for the
    // output in all (the waits it asked for, and the retries of a press it
    // could not send), and then given up when the output still cannot send it.
    static constexpr double kLongestWaitForTheOutput = 3000.0;
    // A press that did not go out is tried again after this long.
    static constexpr double kRetryAfterRefusedPress = 5.0;

    Game* game_ = nullptr;
    // What the next character has waited for the output so far, in ms.
    double waited_ms_ = 0.0;
    // Clock value at which held_key goes up before next_event (the longest
    // press the output allows), and whether it is up already.
    double early_release_ = 0.0;
    bool held_key_up_ = false;
};

// Writes the cursor position, as fractions of the screen (y from the
// bottom), to the log at level 0.
class PrintMousePosAction : public Action {
public:
    PrintMousePosAction();
    static PrintMousePosAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The base on step, then the log line.
    void turnOn(Game* game) override;

    // "Print Mouse Position".
    std::string getDescription(int skipHidden) override;
};

// Starts the system's on-screen keyboard (velkaro::os's launcher). Takes no
// keys at all.
class ShowOSKAction : public Action {
public:
    ShowOSKAction();
    static ShowOSKAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);

    // The base on step, then the keyboard program is started; a failed start
    // is written to standard output.
    void turnOn(Game* game) override;

    // "show on-screen keyboard".
    std::string getDescription(int skipHidden) override;
};
