// The on-screen keyboard as velkaro-replay sees it: nothing is started; each
// start the engine asks for becomes the event line "MS osk" (EventLog.h) and
// is counted as the fake launcher counts it.
#pragma once

#include "platform/os/FakeOnScreenKeyboardLauncher.h"
#include "tools/replay/EventLog.h"

namespace replay {

class PrintingOnScreenKeyboardLauncher final : public velkaro::os::FakeOnScreenKeyboardLauncher {
public:
    explicit PrintingOnScreenKeyboardLauncher(EventLog& log) : _log(log) {}

    bool launch() override {
        _log.line("osk");
        return FakeOnScreenKeyboardLauncher::launch();
    }

private:
    EventLog& _log;
};

}  // namespace replay
