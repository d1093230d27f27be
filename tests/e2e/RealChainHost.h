// What the runtime does around the engine, on the real output chain: the
// engine's output handler is the runtime's (IOHandlerTavrinUtilsImpl), whose
// keyboard and mouse calls go to the X11 (XTest) backend; the foreground
// window comes from the X11 window system. Controllers come from frame-script
// lines through the simulated device (with the test clock); each frame line is
// one tick of the runtime's loop, played at its time. The system mouse
// settings are the X server's too, which the engine sets (no acceleration)
// while a game with a pointer runs. For tests that time the output, play()
// keeps a record of its ticks (when each was due and when it ran) and of the
// engine's key sends in them.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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
    // `goOn`: the script goes on where the last one ended (its frames' times
    // after that one's), keeping its start and its records.
    bool play(const std::string& script, std::string& problem, bool goOn = false);
    // The engine's exit(): the running games stop and release what they hold.
    void exitEngine();

    void onTick(double ms) override;

    using Clock = std::chrono::steady_clock;
    // One tick of the last play(): the program's clock (the frame's time,
    // which the engine reads), when the tick was due, when its thread woke
    // for it and when its output had left (flushed), and of the time between
    // the last two how long the thread ran and how long it waited to run
    // (preempted by a busy machine); the rest it waited off the CPU (for an
    // answer of the X server).
    struct Tick {
        double scriptMs = 0.0;
        Clock::time_point due;
        Clock::time_point woke;
        Clock::time_point flushed;
        std::chrono::nanoseconds ran{0};
        std::chrono::nanoseconds waitedToRun{0};
    };
    // A key of a typed text (a character, the chat key) that the engine sent
    // in a tick of the last play(): pressed, released or both.
    struct KeySend {
        std::size_t tick = 0;
        bool press = false;
        bool release = false;
    };
    // An answer of the output to the engine in a tick: how long a press
    // must wait (readying a character, 0: none), or how long a typed key may
    // stay down (infinity: no limit).
    struct Answer {
        std::size_t tick = 0;
        double ms = 0.0;
    };
    const std::vector<Tick>& ticks() const { return ticks_; }
    const std::vector<KeySend>& keySends() const { return keySends_; }
    const std::vector<Answer>& prepareAnswers() const { return prepareAnswers_; }
    const std::vector<Answer>& longestPressAnswers() const { return longestPressAnswers_; }

private:
    class RecordingHandler;

    std::unique_ptr<velkaro::os::X11MouseAndKeyboard> output_;
    std::unique_ptr<velkaro::os::X11WindowSystem> windows_;
    std::unique_ptr<velkaro::os::IMouseSettings> mouseSettings_;
    std::unique_ptr<VelkaroEngine> engine_;
    std::chrono::steady_clock::time_point playStart_;
    // Sends outside play()'s ticks are not recorded.
    bool playing_ = false;
    std::vector<Tick> ticks_;
    std::vector<KeySend> keySends_;
    std::vector<Answer> prepareAnswers_;
    std::vector<Answer> longestPressAnswers_;
};
