// The X11 output's per-event work on a real X server (run it under Xvfb:
// scripts/with-xvfb.sh build/bin/velkaro_output_bench): a key pressed and
// released for one holder, the same while another holder keeps the key
// down (no event leaves), and typed characters readied and typed on a key
// of the layout and on a spare keycode mapped before timing starts. Each
// iteration flushes, as a tick does. The counter allocs_per_iteration
// reports heap allocations, counted by the tests' counting operator new.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/os/X11MouseAndKeyboard.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kScanCodeA = 0x1E;
constexpr tavrinUtils::Holder kFirstHolder = 0x1000;
constexpr tavrinUtils::Holder kSecondHolder = 0x2000;

std::unique_ptr<velkaro::os::X11MouseAndKeyboard> openOutput(benchmark::State& state)
{
    auto output = velkaro::os::X11MouseAndKeyboard::open();
    if (!output)
        state.SkipWithError("no X display with XTest");
    return output;
}

void reportAllocations(benchmark::State& state, long before)
{
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(velkarotest::allocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_KeyPressAndRelease(benchmark::State& state)
{
    auto output = openOutput(state);
    if (!output)
        return;
    // The second holder keeps the key down: its own presses send nothing.
    const bool alsoHeld = state.range(0) != 0;
    if (alsoHeld)
        output->sendKeyStateFor(kSecondHolder, kScanCodeA, 1, 0);
    output->flush();
    const long before = velkarotest::allocationCount();
    for (auto _ : state) {
        output->sendKeyStateFor(kFirstHolder, kScanCodeA, 1, 0);
        output->sendKeyStateFor(kFirstHolder, kScanCodeA, 0, 1);
        output->flush();
    }
    reportAllocations(state, before);
    output->letGoForClose();
}

void BM_TypedCharacter(benchmark::State& state)
{
    auto output = openOutput(state);
    if (!output)
        return;
    const char32_t character = static_cast<char32_t>(state.range(0));
    // A spare keycode is mapped and ready before timing starts.
    for (int wait = output->prepareCharacter(character); wait > 0; wait = output->prepareCharacter(character))
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    if (!output->sendCharacter(character, 1, 1)) {
        state.SkipWithError("the character could not be typed");
        return;
    }
    output->flush();
    const long before = velkarotest::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(output->prepareCharacter(character));
        output->sendCharacter(character, 1, 0);
        output->sendCharacter(character, 0, 1);
        output->flush();
    }
    reportAllocations(state, before);
    output->letGoForClose();
}

}  // namespace

// 0: one holder; 1: another holder keeps the key down.
BENCHMARK(BM_KeyPressAndRelease)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// 'a' on a key of the layout; Cyrillic zhe on a spare keycode (a US layout).
BENCHMARK(BM_TypedCharacter)->Arg('a')->Arg(0x436)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
