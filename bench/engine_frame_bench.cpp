// The engine's per-frame update (VelkaroEngine::update) on a generated game
// of 100 bindings with a mouse-move joystick configuration, with and without
// a mouselook pointer, and with many bindings whose binding_check names a
// binding that does not exist (the time per frame should grow with their
// number, not with its square), in steady state: the game has run through the frame
// cycle twice before timing starts. Besides the time per frame, the counter
// allocs_per_frame reports the heap allocations per frame, counted by the
// replaced global operator new below. Output goes to a handler that only
// counts events (events_per_frame).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchConfiguration.h"
#include "bench/BenchFrames.h"
#include "engine/core/Game.h"
#include "engine/core/IOHandlerBase.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/FakeKeyState.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/os/FakeWindowSystem.h"
#include "platform/os/KeyState.h"
#include "platform/os/MouseSettings.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/Time.h"

namespace {

std::atomic<long> g_allocations{0};

void* allocate(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr double kFrameMs = 5.0;
// Two seconds of frames.
constexpr int kCycleFrames = 400;

// Counts the engine's output and answers its questions with a fixed screen
// and cursor.
class CountingOutput final : public IOHandlerBase {
public:
    void sendMouseClick(int, int) override { ++events; }
    void sendMouseWheelMove(int) override { ++events; }
    void sendKeyState(const char*, int, int) override { ++events; }
    void sendAbsoluteMouseMove(float, float) override { ++events; }
    void sendRelativeMouseMove(float, float) override { ++events; }
    void getMousePos(int* x, int* y) override
    {
        *x = 960;
        *y = 540;
    }
    void getPrimaryScreenResolution(int* width, int* height) override
    {
        *width = 1920;
        *height = 1080;
    }
    int getForegroundWindowText(wchar_t* buffer, int capacity) override
    {
        if (capacity > 0)
            buffer[0] = 0;
        return 0;
    }
    int virtualKeyCodeFromString(const char*) override { return 0; }

    long events = 0;
};

// The engine with one generated game in front, its desktop faked.
class BenchEngine {
public:
    explicit BenchEngine(const bench::ConfigurationShape& shape)
    {
        tavrin::useSimulatedDevice();
        tavrinUtils::Time::setTestClock(1000000.0);
        velkaro::os::setWindowSystem(&windows_);
        velkaro::os::setKeyState(&keys_);
        velkaro::os::setMouseSettings(&mouseSettings_);
        windows_.showWindow("bench.exe", "Bench");

        std::string folder = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return;
        const std::string path = folder + "/bench.zvk";
        std::ofstream(path, std::ios::binary) << bench::benchConfiguration(shape);

        VelkaroEngine::_debug_mode = -1;
        engine_ = std::make_unique<VelkaroEngine>();
        output_ = new CountingOutput();
        engine_->setIOHandler(output_);
        engine_->addGameFile(path.c_str());
        windows_.takeForegroundChanged();
        engine_->foregroundWindowChanged();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        frames_ = bench::benchFrames(kCycleFrames);
    }

    ~BenchEngine()
    {
        if (engine_ != nullptr)
            engine_->exit();
        engine_.reset();
        velkaro::os::setMouseSettings(nullptr);
        velkaro::os::setKeyState(nullptr);
        velkaro::os::setWindowSystem(nullptr);
    }

    // The game was read without errors and is the active game.
    bool ready() const
    {
        if (engine_ == nullptr || engine_->getActiveGame() == nullptr)
            return false;
        return !static_cast<Game*>(engine_->getActiveGame())->getParseErrorStatus().has_error;
    }
    long events() const { return output_->events; }

    // One tick: the clock moves on by a frame and the engine takes the next
    // frame of the cycle.
    void frame()
    {
        now_ += kFrameMs;
        tavrinUtils::Time::setTestClock(now_);
        engine_->update(&frames_[next_]);
        next_ = next_ + 1 == frames_.size() ? 0 : next_ + 1;
    }

private:
    velkaro::os::FakeWindowSystem windows_;
    velkaro::os::FakeKeyState keys_;
    velkaro::os::FakeMouseSettings mouseSettings_;
    std::unique_ptr<VelkaroEngine> engine_;
    CountingOutput* output_ = nullptr;  // owned by the engine
    std::vector<_tavrinAllControllerData> frames_;
    std::size_t next_ = 0;
    double now_ = 1000000.0;
};

void engineFrame(benchmark::State& state, const bench::ConfigurationShape& shape)
{
    BenchEngine engine(shape);
    if (!engine.ready()) {
        state.SkipWithError("the generated game has errors or did not become active");
        return;
    }
    for (int i = 0; i < 2 * kCycleFrames; ++i)
        engine.frame();

    const long allocationsBefore = g_allocations.load();
    const long eventsBefore = engine.events();
    for (auto _ : state)
        engine.frame();
    const long allocations = g_allocations.load() - allocationsBefore;
    const long events = engine.events() - eventsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame(benchmark::State& state)
{
    engineFrame(state, {static_cast<int>(state.range(0)), false});
}

void BM_EngineFrameMouselook(benchmark::State& state)
{
    engineFrame(state, {static_cast<int>(state.range(0)), true});
}

// 100 bindings as above and state.range(0) bindings checking a missing one.
void BM_EngineFrameMissingBindingChecks(benchmark::State& state)
{
    engineFrame(state, {100, false, static_cast<int>(state.range(0))});
}

BENCHMARK(BM_EngineFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameMouselook)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameMissingBindingChecks)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
