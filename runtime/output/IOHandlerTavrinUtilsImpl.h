// The runtime's output handler: the engine's key, button, wheel and pointer
// output goes to the utility library's keyboard-and-mouse calls
// (tavrinUtils::mouseAndKeyboard), and the engine's queries of cursor, screen
// and foreground window are answered from there and from the window system.
//
// Key names become codes here:
// - a one-character name is that character's key position on the US layout
//   (a game reads positions), wrapped in a press and release of left shift,
//   left control or left alt when the character needs exactly one of them
//   ("A" is shift + a, "!" shift + 1) and no key that gives it is held down
//   already (a shift held by another binding stays held);
// - a media-key name goes out as its virtual-key code;
// - every other name goes out as its scan code (extended keys E0-prefixed).
// Names that nothing maps to send nothing (the key-name tables report them
// once on standard output).
//
// A character of a typed text (sendTextCharacter) goes to the keyboard as
// that character, to arrive as written under the user's keyboard layout;
// so do a return, a line feed (as Return), a tab, a backspace and Escape,
// which are keys of their own. The other control characters are their US
// key combinations as above (character 3 is Ctrl+C). A text's key is held no
// longer than the keyboard output allows before its display would repeat it
// (longestTextPress).
//
// The key and button calls of one holder (sendKeyStateFor, an engine action)
// pass the holder on: the output holds a key while any of its holders does.
// A release by IOHandlerBase::kEveryHolder lets go of every hold.
//
// The handler keeps no state, needs no lock and never allocates on its send
// path.
#pragma once

#include "engine/core/IOHandlerBase.h"

class IOHandlerTavrinUtilsImpl : public IOHandlerBase {
public:
    void sendMouseClick(int press, int release) override;
    void sendMouseWheelMove(int notches) override;
    void sendKeyState(const char* keyName, int press, int release) override;
    void sendAbsoluteMouseMove(float x, float y) override;
    void sendRelativeMouseMove(float dx, float dy) override;
    void getMousePos(int* x, int* y) override;
    void getPrimaryScreenResolution(int* width, int* height) override;
    // The foreground window's title, UTF-8 turned into wide characters; at
    // most capacity - 1 characters and a terminating 0. Returns the number of
    // characters copied; 0 with an empty text when there is no foreground
    // window or it has no title.
    int getForegroundWindowText(wchar_t* buffer, int capacity) override;
    int virtualKeyCodeFromString(const char* keyName) override;
    bool sendTextCharacter(const char* character, int press, int release) override;
    void sendKeyStateFor(const void* holder, const char* keyName, int press, int release) override;
    void sendMouseClickFor(const void* holder, int press, int release) override;
    double prepareTextCharacter(const char* character) override;
    // What the keyboard output allows (its display's key repeat).
    double longestTextPress() override;
};
