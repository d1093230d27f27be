// The engine's output interface, implemented by its host. Every key, button,
// wheel and pointer event of the engine leaves through it. The engine owns the
// handler that its host hands it.
#pragma once

#include <cwchar>
#include <limits>

class IOHandlerBase {
public:
    // The holder of a release that lets go of a key or button whoever holds
    // it: an address that no action has.
    static constexpr char kEveryHolderMark = 0;
    static constexpr const void* kEveryHolder = &kEveryHolderMark;

    // Buttons: 1 left, 2 right, 3 middle, 4 and 5 extra, 0 none.
    virtual void sendMouseClick(int press, int release) = 0;
    // Notches: +1 up, -1 down.
    virtual void sendMouseWheelMove(int notches) = 0;
    // Key by its key-table name.
    virtual void sendKeyState(const char* keyName, int press, int release) = 0;
    // Fractions of the primary screen, y measured from the bottom.
    virtual void sendAbsoluteMouseMove(float x, float y) = 0;
    // Pixels.
    virtual void sendRelativeMouseMove(float dx, float dy) = 0;
    virtual void getMousePos(int* x, int* y) = 0;
    virtual void getPrimaryScreenResolution(int* width, int* height) = 0;
    // Title of the foreground window; returns its length. Not called by the engine.
    virtual int getForegroundWindowText(wchar_t* buffer, int capacity) = 0;
    // Virtual-key code of a key name, 0 when unknown.
    virtual int virtualKeyCodeFromString(const char* keyName) = 0;
    virtual ~IOHandlerBase() = default;
    // One character of a typed text (type_string): the UTF-8 bytes of one
    // Unicode character, to arrive as written under the user's keyboard
    // layout, where a one-character key name stands for a key position.
    // Returns false when a press could not go out now but may later (the
    // output is let go for a stop of the process): the text tries it again.
    // The default sends it as a key name.
    virtual bool sendTextCharacter(const char* character, int press, int release)
    {
        sendKeyState(character, press, release);
        return true;
    }
    // The key and button calls above for one holder of the key or button:
    // the engine's action that presses and releases it. A host that holds
    // one key for several holders lets it go up only when the last holder
    // that pressed it lets go, and a release by a holder that holds nothing
    // changes nothing; a release by kEveryHolder (a release-only action's)
    // lets go of the key whoever holds it. The default forgets the holder.
    virtual void sendKeyStateFor(const void* holder, const char* keyName, int press, int release)
    {
        sendKeyState(keyName, press, release);
    }
    virtual void sendMouseClickFor(const void* holder, int press, int release)
    {
        sendMouseClick(press, release);
    }
    // A character of a typed text (as sendTextCharacter takes it) will be
    // pressed soon: the host readies what it needs to type it. Returns the
    // milliseconds from now until a press of it reaches every client right;
    // 0 for at once, as the default.
    virtual double prepareTextCharacter(const char* character)
    {
        return 0.0;
    }
    // How long a key of a typed text (a character, the text's chat key) may
    // stay down, in milliseconds, before the system would repeat it (an X
    // server repeats an injected key held past its repeat delay): the text
    // lets go of it by then, 0 meaning at once. The default: no limit.
    virtual double longestTextPress()
    {
        return std::numeric_limits<double>::infinity();
    }
};
