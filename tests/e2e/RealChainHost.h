// What the runtime does around the engine, on the real output chain: the
// engine's output handler is the runtime's (IOHandlerTavrinUtilsImpl), whose
// keyboard and mouse calls go to the X11 (XTest) backend; the foreground
// window comes from the X11 window system. Controllers come from frame-script
// lines through the simulated device (with the test clock); each frame line is
// one tick of the runtime's loop, played at its time. The system mouse
// settings are the X server's too, which the engine sets (no acceleration)
// while a game with a pointer runs.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/os/MouseSettings.h"
#include "platform/tavrin/FrameScriptHandler.h"

class VelkaroEngine;

namespace velkaro::os {
class X11MouseAndKeyboard;
class X11WindowSystem;
}  // namespace velkaro::os

class RealChainHost final : public tavrin::IFrameScriptHandler {
public:
    RealChainHost();
    ~RealChainHost() override;
    RealChainHost(const RealChainHost&) = delete;
    RealChainHost& operator=(const RealChainHost&) = delete;

    // Both X11 backends could be opened.
    bool ok() const;
    // The executable name under which the engine sees this process's windows.
    std::string ownExecutableName() const;

    // Loads the configuration, waits until the window system reports the
    // given window in front, and lets the engine choose its game; the name
    // of the active game ("" for none).
    std::string loadAndSelect(const std::string& configurationPath, unsigned long window);
    // Plays frame-script text; false (with the reason) on an unreadable line.
    bool play(const std::string& script, std::string& problem);
    // The engine's exit(): the running games stop and release what they hold.
    void exitEngine();

    void onTick(double ms) override;

private:
    std::unique_ptr<velkaro::os::X11MouseAndKeyboard> output_;
    std::unique_ptr<velkaro::os::X11WindowSystem> windows_;
    std::unique_ptr<velkaro::os::IMouseSettings> mouseSettings_;
    std::unique_ptr<VelkaroEngine> engine_;
    std::chrono::steady_clock::time_point playStart_;
};
