// The system's mouse speed and acceleration, with the meaning a Windows user
// knows: speed 1..20 (10 = unscaled) and the acceleration triple threshold1,
// threshold2, level (level 0 = off, 1 = doubled past threshold1, 2 = also
// quadrupled past threshold2). A game with a mouse pointer reads them, sets
// speed 10 with acceleration off, and later writes back what it read.
// Backends: X11 (pointer control, see PointerControlMapping.h), a null backend
// (every call fails) and a fake for tests.
#pragma once

namespace velkaro::os {

struct MouseAcceleration {
    int threshold1 = 0;
    int threshold2 = 0;
    int level = 0;

    friend bool operator==(const MouseAcceleration&, const MouseAcceleration&) = default;
};

class IMouseSettings {
public:
    virtual ~IMouseSettings() = default;
    // Each call returns false when it fails; a failed call changes nothing.
    virtual bool getMouseSpeed(int& speed) = 0;
    virtual bool setMouseSpeed(int speed) = 0;
    virtual bool getMouseAcceleration(MouseAcceleration& acceleration) = 0;
    virtual bool setMouseAcceleration(const MouseAcceleration& acceleration) = 0;
    // The program is closing: the settings the system had before this
    // backend first changed them (values read then) go back, in a request
    // that needs no answer, sent at once; from then on the calls leave the
    // system alone (the engine's own restore at its exit has nothing left to
    // do). Never waits for an answer; safe on any thread, also while another
    // waits in a call of this backend. Later calls do nothing.
    virtual void restoreForClose() {}
    // The process is about to stop (a stop signal): the settings go back as
    // at the close, but the callers' changes are kept, and until
    // reapplyAfterStop they are only recorded (getters answer what was last
    // set). Never waits for an answer; any thread.
    virtual void restoreForStop() {}
    // The process runs again: the settings this backend's callers set go
    // back, in a request that needs no answer, and changes reach the system
    // as before. Nothing after the close. Any thread.
    virtual void reapplyAfterStop() {}
};

// Speed and acceleration values that a backend accepts.
constexpr int kMinMouseSpeed = 1;
constexpr int kMaxMouseSpeed = 20;
constexpr int kUnscaledMouseSpeed = 10;
bool isValidMouseSpeed(int speed);
bool isValidMouseAcceleration(const MouseAcceleration& acceleration);

// The backend in use; the null backend until one is installed. Not owned.
IMouseSettings& mouseSettings();
void setMouseSettings(IMouseSettings* backend);

}  // namespace velkaro::os
