/*
 * Each get or set takes the one mutex, checks the failure flag of its kind, changes the held
 * values only on success and appends a Call to the log. setFails, setValues and the readers let a
 * test arrange and inspect the state without adding any call to the log.
 */
#include "platform/os/FakeMouseSettings.h"

namespace velkaro::os {

// Takes no lock itself: every caller already holds mutex_.
void FakeMouseSettings::record(CallKind kind, int speed, const MouseAcceleration& acceleration,
                               bool succeeded) {
    calls_.push_back(Call{kind, speed, acceleration, succeeded});
}

bool FakeMouseSettings::getMouseSpeed(int& speed) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool ok = !fails(CallKind::getSpeed);
    if (ok) {
        speed = speed_;
    }
    // A failed read records speed 0 rather than the held value, since nothing was read.
    record(CallKind::getSpeed, ok ? speed_ : 0, {}, ok);
    return ok;
}

bool FakeMouseSettings::setMouseSpeed(int speed) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A set fails when told to or when isValidMouseSpeed rejects the value; either way speed_
    // stays, and the call is still recorded with the asked-for speed and succeeded false.
    bool ok = !fails(CallKind::setSpeed) && isValidMouseSpeed(speed);
    if (ok) {
        speed_ = speed;
    }
    record(CallKind::setSpeed, speed, {}, ok);
    return ok;
}

bool FakeMouseSettings::getMouseAcceleration(MouseAcceleration& acceleration) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool ok = !fails(CallKind::getAcceleration);
    if (ok) {
        acceleration = acceleration_;
    }
    record(CallKind::getAcceleration, 0, ok ? acceleration_ : MouseAcceleration{}, ok);
    return ok;
}

bool FakeMouseSettings::setMouseAcceleration(const MouseAcceleration& acceleration) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool ok = !fails(CallKind::setAcceleration) && isValidMouseAcceleration(acceleration);
    if (ok) {
        acceleration_ = acceleration;
    }
    // Records the triple asked for, also when it was rejected.
    record(CallKind::setAcceleration, 0, acceleration, ok);
    return ok;
}

void FakeMouseSettings::restoreForStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(CallKind::restoreForStop, 0, {}, true);
}

void FakeMouseSettings::reapplyAfterStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    record(CallKind::reapplyAfterStop, 0, {}, true);
}

void FakeMouseSettings::setFails(CallKind kind, bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    fails_[static_cast<int>(kind)] = fails;
}

// Bypasses the failure flags and validation, and records no call.
void FakeMouseSettings::setValues(int speed, const MouseAcceleration& acceleration) {
    std::lock_guard<std::mutex> lock(mutex_);
    speed_ = speed;
    acceleration_ = acceleration;
}

int FakeMouseSettings::speed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return speed_;
}

MouseAcceleration FakeMouseSettings::acceleration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return acceleration_;
}

std::vector<FakeMouseSettings::Call> FakeMouseSettings::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void FakeMouseSettings::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace velkaro::os
