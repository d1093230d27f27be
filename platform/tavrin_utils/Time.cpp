/*
 * Serves milliseconds from one of two sources, chosen by an atomic flag. One is a steady clock
 * offset so that its first reading is 1000000; the other is a process-wide test value.
 */
#include "platform/tavrin_utils/Time.h"

#include <atomic>
#include <chrono>

namespace tavrinUtils {
namespace {

// The real clock reads this many milliseconds at its first use, so that no
// reading is ever near the "no timer" value 0.
constexpr double kRealClockStart = 1000000.0;

std::atomic<bool> g_use_test_clock{false};
std::atomic<double> g_test_clock{kRealClockStart};

std::chrono::steady_clock::time_point realClockOrigin() {
    // Captured on the first call, so the first real reading is about kRealClockStart.
    static const std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    return origin;
}

}  // namespace

double Time::getTimeInMilliseconds() {
    if (g_use_test_clock.load(std::memory_order_acquire)) return g_test_clock.load(std::memory_order_acquire);
    const auto elapsed = std::chrono::steady_clock::now() - realClockOrigin();
    return kRealClockStart + std::chrono::duration<double, std::milli>(elapsed).count();
}

void Time::setTestClock(double milliseconds) {
    // The value is stored before the flag, so a reader that sees the flag set also sees the value.
    g_test_clock.store(milliseconds, std::memory_order_release);
    g_use_test_clock.store(true, std::memory_order_release);
}

void Time::advanceTestClock(double milliseconds) {
    // Adds to the stored test value even if the real clock was in use, starting from
    // kRealClockStart if no test value was ever set.
    g_test_clock.fetch_add(milliseconds, std::memory_order_acq_rel);
    g_use_test_clock.store(true, std::memory_order_release);
}

void Time::useRealClock() { g_use_test_clock.store(false, std::memory_order_release); }

bool Time::isTestClock() { return g_use_test_clock.load(std::memory_order_acquire); }

}  // namespace tavrinUtils
