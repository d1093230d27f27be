#include "platform/os/X11MouseSettings.h"

#include <X11/Xlib.h>

#include "platform/os/X11Connection.h"
#include "platform/os/X11HoldRecord.h"

namespace velkaro::os {

std::unique_ptr<X11MouseSettings> X11MouseSettings::open(const char* displayName) {
    auto connection = X11Connection::open(displayName);
    if (!connection) {
        return nullptr;
    }
    return std::unique_ptr<X11MouseSettings>(new X11MouseSettings(std::move(connection)));
}

X11MouseSettings::X11MouseSettings(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)), record_(std::make_unique<X11HoldRecord>(connection_->display())) {}

X11MouseSettings::~X11MouseSettings() = default;

bool X11MouseSettings::readControl(PointerControl& control) {
    if (closed_.load() || stopped_.load()) {
        // The close or a stop has put the user's control back: the server
        // has not the callers' control, and is not asked.
        if (!lastKnown_) {
            return false;
        }
        control = *lastKnown_;
        return true;
    }
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    if (!XGetPointerControl(connection_->display(), &numerator, &denominator, &threshold)) {
        return false;
    }
    control = PointerControl{numerator, denominator, threshold};
    lastKnown_ = control;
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
    {
        std::lock_guard<std::mutex> lock(changeMutex_);
        if (closed_.load()) {
            // Nothing reaches the server any more; the caller's view stays
            // whole.
            lastKnown_ = wanted;
            written_ = Pair{true, wanted, values};
            return true;
        }
        // lastKnown_ is the control current() has just read (while
        // stopped: the one last set).
        if (!before_ && lastKnown_ && !(*lastKnown_ == wanted)) {
            before_ = lastKnown_;
            record_->writePointerControl(*before_, wanted);
        } else if (before_ && *before_ == wanted) {
            before_.reset();
            record_->erase();
        } else if (before_ && !(applied_ == wanted)) {
            // Another game's control: the next start tells by it whether
            // the server still has what this process set.
            record_->writePointerControl(*before_, wanted);
        }
        applied_ = wanted;
        lastKnown_ = wanted;
        if (stopped_.load()) {
            // Sent when the process runs again.
            written_ = Pair{true, wanted, values};
            return true;
        }
        XChangePointerControl(connection_->display(), True, True, wanted.accelNumerator,
                              wanted.accelDenominator, wanted.threshold);
    }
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

void X11MouseSettings::send(const PointerControl& control) {
    Display* display = connection_->display();
    XChangePointerControl(display, True, True, control.accelNumerator, control.accelDenominator,
                          control.threshold);
    XFlush(display);
}

void X11MouseSettings::restoreForClose() {
    std::lock_guard<std::mutex> lock(changeMutex_);
    if (closed_.exchange(true) || !before_) {
        return;
    }
    record_->erase();
    send(*before_);
    if (!connection_->isLost()) {
        connection_->keepForTheServer();
    }
}

void X11MouseSettings::restoreForStop() {
    std::lock_guard<std::mutex> lock(changeMutex_);
    if (closed_.load() || stopped_.exchange(true) || !before_) {
        return;
    }
    send(*before_);
}

void X11MouseSettings::reapplyAfterStop() {
    std::lock_guard<std::mutex> lock(changeMutex_);
    // Changed back to the user's control meanwhile: nothing to send.
    if (!stopped_.exchange(false) || closed_.load() || !before_) {
        return;
    }
    send(applied_);
}

}  // namespace velkaro::os
