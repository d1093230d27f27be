#include "platform/os/X11MouseSettings.h"

#include <X11/Xlib.h>

#include "platform/os/X11Connection.h"

namespace velkaro::os {

std::unique_ptr<X11MouseSettings> X11MouseSettings::open(const char* displayName) {
    auto connection = X11Connection::open(displayName);
    if (!connection) {
        return nullptr;
    }
    return std::unique_ptr<X11MouseSettings>(new X11MouseSettings(std::move(connection)));
}

X11MouseSettings::X11MouseSettings(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)) {}

X11MouseSettings::~X11MouseSettings() = default;

bool X11MouseSettings::readControl(PointerControl& control) {
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    if (!XGetPointerControl(connection_->display(), &numerator, &denominator, &threshold)) {
        return false;
    }
    control = PointerControl{numerator, denominator, threshold};
    return true;
}

bool X11MouseSettings::current(MouseSettingsValues& values) {
    PointerControl control;
    if (!readControl(control)) {
        return false;
    }
    if (written_.valid && written_.control == control) {
        values = written_.values;
        return true;
    }
    if (read_.valid && read_.control == control) {
        values = read_.values;
        return true;
    }
    // Set by someone else: remember it so that it can be restored exactly.
    values = settingsForPointerControl(control);
    read_ = Pair{true, control, values};
    written_.valid = false;
    return true;
}

bool X11MouseSettings::apply(const MouseSettingsValues& values) {
    PointerControl wanted = (read_.valid && read_.values == values)
                                ? read_.control
                                : pointerControlForSettings(values);
    XChangePointerControl(connection_->display(), True, True, wanted.accelNumerator,
                          wanted.accelDenominator, wanted.threshold);
    // Reading back both waits for the change and shows whether it was taken.
    PointerControl now;
    if (!readControl(now) || !(now == wanted)) {
        return false;
    }
    written_ = Pair{true, now, values};
    return true;
}

bool X11MouseSettings::getMouseSpeed(int& speed) {
    std::lock_guard<std::mutex> lock(mutex_);
    MouseSettingsValues values;
    if (!current(values)) {
        return false;
    }
    speed = values.speed;
    return true;
}

bool X11MouseSettings::setMouseSpeed(int speed) {
    if (!isValidMouseSpeed(speed)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    MouseSettingsValues values;
    if (!current(values)) {
        return false;
    }
    values.speed = speed;
    return apply(values);
}

bool X11MouseSettings::getMouseAcceleration(MouseAcceleration& acceleration) {
    std::lock_guard<std::mutex> lock(mutex_);
    MouseSettingsValues values;
    if (!current(values)) {
        return false;
    }
    acceleration = values.acceleration;
    return true;
}

bool X11MouseSettings::setMouseAcceleration(const MouseAcceleration& acceleration) {
    if (!isValidMouseAcceleration(acceleration)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    MouseSettingsValues values;
    if (!current(values)) {
        return false;
    }
    values.acceleration = acceleration;
    return apply(values);
}

}  // namespace velkaro::os
