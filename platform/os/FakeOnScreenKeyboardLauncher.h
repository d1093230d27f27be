// On-screen keyboard launcher for tests and velkaro-replay: counts the starts
// and answers as told (true unless set otherwise). Thread-safe.
#pragma once

#include <atomic>

#include "platform/os/OnScreenKeyboard.h"

namespace velkaro::os {

class FakeOnScreenKeyboardLauncher : public IOnScreenKeyboardLauncher {
public:
    bool launch() override {
        launches_.fetch_add(1);
        return succeeds_.load();
    }
    void setSucceeds(bool succeeds) { succeeds_.store(succeeds); }
    int launchCount() const { return launches_.load(); }

private:
    std::atomic<int> launches_{0};
    std::atomic<bool> succeeds_{true};
};

}  // namespace velkaro::os
