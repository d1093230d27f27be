// Switches the device between gamepad mode (0) and motion mode (3) through
// the device library. The first switch of a run is made directly (after a
// short pause), later ones through the please-wait box; both without
// blocking anyone. While a switch runs the mode radio buttons are disabled;
// a request for another mode made meanwhile is served after it, one for the
// mode being switched to changes nothing. The device's answer decides:
// in gamepad mode the engine is paused, frames no longer reach it and the
// list's controls are disabled.
#pragma once

#include <QObject>
#include <optional>

class RuntimeTick;
class RuntimeView;
class VelkaroEngine;

class DeviceModeSwitcher : public QObject {
    Q_OBJECT

public:
    static constexpr int kGamepadMode = 0;
    static constexpr int kMotionMode = 3;

    // `preferredMode` is read when motion mode comes back (its button is
    // pushed again).
    DeviceModeSwitcher(RuntimeView& view, VelkaroEngine& engine, const int& preferredMode,
                       QObject* parent = nullptr);

    // The tick learns the mode from here (none: only the pause is set).
    void setTick(RuntimeTick* tick) { tick_ = tick; }

    // A mode other than 0 and 3 is reported and taken as 3. Nothing happens
    // when the device already has the mode and the program knows it; when
    // the program did not know (a start with the device left in that mode),
    // it follows the device without a switch.
    void request(int mode);

    // The program closes: later requests, and one waiting for a switch to
    // end, are dropped.
    void stop();

    bool gamepadMode() const { return gamepadMode_; }
    // The mode in force once the switches asked for are done: what the
    // controller setup asks for again and what the preferences store.
    bool wantedGamepadMode() const;
    bool isSwitching() const { return switching_; }

private:
    void finish(int mode, bool failed);
    void setGamepadMode(bool gamepad);
    void showMode(int mode);

    RuntimeView& view_;
    VelkaroEngine& engine_;
    const int& preferredMode_;
    RuntimeTick* tick_ = nullptr;
    bool gamepadMode_ = false;
    bool firstSwitch_ = true;
    bool switching_ = false;
    bool stopped_ = false;
    int target_ = kMotionMode;  // the mode being switched to
    std::optional<int> pending_;
};
