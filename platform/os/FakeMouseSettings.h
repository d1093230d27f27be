// Mouse settings for tests: values held in memory (speed 10, acceleration
// 6, 10, 1 at the start, the usual Windows defaults), every call recorded, and
// each kind of get or set can be made to fail. A failed call changes nothing.
// A stop and the run after it are only recorded. Thread-safe.
#pragma once

#include <mutex>
#include <vector>

#include "platform/os/MouseSettings.h"

namespace velkaro::os {

class FakeMouseSettings : public IMouseSettings {
public:
    enum class CallKind { getSpeed, setSpeed, getAcceleration, setAcceleration, restoreForStop, reapplyAfterStop };

    struct Call {
        CallKind kind = CallKind::getSpeed;
        int speed = 0;                   // set or read speed (speed calls)
        MouseAcceleration acceleration;  // set or read triple (acceleration calls)
        bool succeeded = false;
    };

    bool getMouseSpeed(int& speed) override;
    bool setMouseSpeed(int speed) override;
    bool getMouseAcceleration(MouseAcceleration& acceleration) override;
    bool setMouseAcceleration(const MouseAcceleration& acceleration) override;
    void restoreForStop() override;
    void reapplyAfterStop() override;

    void setFails(CallKind kind, bool fails);
    void setValues(int speed, const MouseAcceleration& acceleration);
    int speed() const;
    MouseAcceleration acceleration() const;
    std::vector<Call> calls() const;
    void clearCalls();

private:
    bool fails(CallKind kind) const { return fails_[static_cast<int>(kind)]; }
    void record(CallKind kind, int speed, const MouseAcceleration& acceleration, bool succeeded);

    mutable std::mutex mutex_;
    int speed_ = kUnscaledMouseSpeed;
    MouseAcceleration acceleration_{6, 10, 1};
    bool fails_[6] = {false, false, false, false, false, false};
    std::vector<Call> calls_;
};

}  // namespace velkaro::os
