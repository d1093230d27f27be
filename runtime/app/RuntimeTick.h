// The runtime's 5 ms tick: a thread of its own that wakes on absolute
// deadlines (CLOCK_MONOTONIC) and holds the engine lock for the whole tick.
// One tick:
//   1. serves a requested release of the forced game, then runs the update
//      check's step (UpdateCheckState.h: it only posts work, never waits);
//   2. skips steps 3 to 5 unless the utility clock has advanced since the
//      last tick that read the controllers;
//   3. tells the engine of a foreground-window change (the window system's
//      flag; also on the first tick, for the window in front at start);
//   4. reads the newest frame from the device SDK and feeds the controller
//      manager (whose setup callback may run);
//   5. feeds the frame to the engine (update, then updateCurrentGame) only
//      when the device is not in gamepad mode, exactly two controllers are
//      active and the setup menu is hidden; when frames stop reaching the
//      engine, it is told (framesStopped): everything the running games hold
//      is released at once;
//   6. flushes the output (mouseAndKeyboard::flush): this tick's, and that of
//      the user interface's engine calls since the last tick;
//   7. after a stop of the process, holds again what the engine holds
//      (holdAgainAfterNextTick).
// The tick never waits for the user interface: whatever it must show is
// posted to the user-interface thread by the engine's listeners and the
// setup callback. In steady state a tick allocates nothing.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

class UpdateCheckState;
class VelkaroEngine;

class RuntimeTick {
public:
    static constexpr std::chrono::milliseconds kInterval{5};

    // Told how late each tick woke, measured against its deadline (for the
    // bench; called on the tick's thread before the tick runs).
    class LatenessObserver {
    public:
        virtual ~LatenessObserver() = default;
        virtual void onTickLateness(std::chrono::nanoseconds lateness) = 0;
    };

    // `releaseForcedGame` is the request flag of the configuration list.
    RuntimeTick(VelkaroEngine& engine, std::atomic<bool>& releaseForcedGame);
    // Stops the thread.
    ~RuntimeTick();
    RuntimeTick(const RuntimeTick&) = delete;
    RuntimeTick& operator=(const RuntimeTick&) = delete;

    void start();
    // Returns once the thread has ended: no tick runs or starts afterwards.
    void stop();
    bool isRunning() const { return thread_.joinable(); }

    // One tick, on the caller's thread (the thread calls this; tests call it
    // with the test clock).
    void runOnce();

    // The device is in gamepad mode: frames do not reach the engine.
    void setGamepadMode(bool on) { gamepadMode_.store(on); }
    // Whether the last tick that read the controllers fed the engine.
    bool isFeedingEngine() const { return feeding_.load(); }

    // The process runs again after a stop: `holdAgain` runs on the tick's
    // thread, under the engine lock, right after the next tick that starts
    // from now on has read the controllers anew, fed the engine and flushed;
    // so what the bindings let go of while the process was stopped never
    // goes down again, not even for a moment. A later request replaces one
    // that has not run; a tick that has stopped runs none. Any thread.
    void holdAgainAfterNextTick(void (*holdAgain)()) { holdAgain_.store(holdAgain); }

    // Set before start().
    void setLatenessObserver(LatenessObserver* observer) { observer_ = observer; }
    // The update check the tick steps (none: no update check). Set before
    // start().
    void setUpdateCheck(UpdateCheckState* updateCheck) { updateCheck_ = updateCheck; }

private:
    void run();
    // Steps 1 to 5, under the engine lock.
    void serve();

    VelkaroEngine& engine_;
    std::atomic<bool>& releaseForcedGame_;
    std::atomic<bool> gamepadMode_{false};
    std::atomic<bool> feeding_{false};
    std::atomic<bool> stop_{false};
    std::atomic<void (*)()> holdAgain_{nullptr};
    LatenessObserver* observer_ = nullptr;
    UpdateCheckState* updateCheck_ = nullptr;
    double lastTickSeconds_ = 0.0;  // tick thread only
    bool firstTick_ = true;         // tick thread only
    std::thread thread_;
};
