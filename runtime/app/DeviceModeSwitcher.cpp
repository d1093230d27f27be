/*
 * Switches the device between gamepad and motion modes, one switch at a time: request compares
 * with the device's current mode and starts a switch, the first after a short timer and later ones
 * through the view's mode-switch box, and finish reads the mode back, shows it, sets the tick's
 * gamepad mode and pauses the engine in gamepad mode. A request made while a switch runs is kept
 * as one pending mode, started after finish; stop drops it and ignores later requests.
 */
#include "runtime/app/DeviceModeSwitcher.h"

#include <QTimer>
#include <cstdio>

#include "engine/core/VelkaroEngine.h"
#include "platform/devude/DevudeROZ.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/app/RuntimeView.h"

namespace {

// The pause before the first, direct switch.
constexpr int kFirstSwitchDelayMs = 50;

int deviceMode()
{
    return GetDeviceModeEx(DEVUDE_OMBREL_VENDOR_ID, DEVUDE_OMBREL_PRODUCT_ID, DEVUDE_OMBREL_INTERFACE,
                           DEVUDE_OMBREL_NAME);
}

bool switchDevice(int mode)
{
    return SetDeviceModeEx(DEVUDE_OMBREL_VENDOR_ID, DEVUDE_OMBREL_PRODUCT_ID, DEVUDE_OMBREL_INTERFACE,
                           DEVUDE_OMBREL_NAME, mode) != 0;
}

const char* modeName(int mode)
{
    return mode == DeviceModeSwitcher::kMotionMode ? "Motion" : "Gamepad";
}

}  // namespace

DeviceModeSwitcher::DeviceModeSwitcher(RuntimeView& view, VelkaroEngine& engine, const int& preferredMode,
                                       QObject* parent)
    : QObject(parent), view_(view), engine_(engine), preferredMode_(preferredMode)
{
}

void DeviceModeSwitcher::stop()
{
    stopped_ = true;
    pending_.reset();
}

void DeviceModeSwitcher::request(int mode)
{
    if (stopped_)
        return;
    // Any other value becomes motion mode, e.g. request(7) switches to kMotionMode.
    if (mode != kGamepadMode && mode != kMotionMode) {
        std::printf("Invalid mode %d. Resetting to default mode\n", mode);
        std::fflush(stdout);
        mode = kMotionMode;
    }
    // Only the last request counts while switching: gamepad, then motion, then gamepad again
    // leaves nothing pending, so no second switch follows.
    if (switching_) {
        if (mode == target_)
            pending_.reset();
        else
            pending_ = mode;
        return;
    }
    if (deviceMode() == mode) {
        // Already in that mode: only the shown and engine state catch up, and only if they differ.
        if ((mode == kGamepadMode) != gamepadMode_) {
            showMode(mode);
            setGamepadMode(mode == kGamepadMode);
        }
        return;
    }
    switching_ = true;
    target_ = mode;
    view_.setDeviceModeChoiceEnabled(false);
    if (firstSwitch_) {
        firstSwitch_ = false;
        QTimer::singleShot(kFirstSwitchDelayMs, this, [this, mode]() { finish(mode, !switchDevice(mode)); });
    } else {
        view_.runModeSwitchBox(mode, [this, mode](bool switched) { finish(mode, !switched); });
    }
}

bool DeviceModeSwitcher::wantedGamepadMode() const
{
    if (!switching_)
        return gamepadMode_;
    return pending_.value_or(target_) == kGamepadMode;
}

void DeviceModeSwitcher::showMode(int mode)
{
    view_.showGamepadMode(mode == kGamepadMode, preferredMode_);
    view_.showDeviceMode(mode == kGamepadMode);
}

void DeviceModeSwitcher::setGamepadMode(bool gamepad)
{
    gamepadMode_ = gamepad;
    if (tick_ != nullptr)
        tick_->setGamepadMode(gamepad);
    EngineLock lock(engineMutex());
    engine_.setPaused(gamepad);
}

void DeviceModeSwitcher::finish(int mode, bool failed)
{
    switching_ = false;
    view_.setDeviceModeChoiceEnabled(true);
    // A failed switch counts as -2 and so keeps the mode the program had, as any negative read
    // does; a read of -1 is taken as gamepad mode.
    int now = failed ? -2 : deviceMode();
    if (now == -1)
        now = kGamepadMode;
    if (now < 0) {
        view_.showDeviceMode(gamepadMode_);
        setGamepadMode(gamepadMode_);
    } else {
        if (now == mode) {
            std::printf("\nSwitched to %s mode\n", modeName(mode));
            showMode(mode);
        } else if (mode == kGamepadMode) {
            std::printf("\nERROR! Mode switch failure. Current mode is : %s\n\n", modeName(now));
            view_.showDeviceMode(now != kMotionMode);
        }
        std::fflush(stdout);
        setGamepadMode(now == kGamepadMode);
    }
    if (pending_) {
        const int next = *pending_;
        pending_.reset();
        request(next);
    }
}
