/*
 * Keeps the set of signals found ignored, taken as the library loads and again by
 * recordSignalsIgnoredAtStart, with a mutex around that write and every read.
 */
#include "platform/os/SignalsAtStart.h"

#include <mutex>

namespace velkaro::os {
namespace {

sigset_t signalsIgnoredNow() {
    sigset_t ignored;
    sigemptyset(&ignored);
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction current {};
        // With SA_SIGINFO the handler lives in sa_sigaction, which may share storage with
        // sa_handler, so such signals are skipped rather than compared with SIG_IGN.
        if (sigaction(number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
            current.sa_handler == SIG_IGN) {
            sigaddset(&ignored, number);
        }
    }
    return ignored;
}

std::mutex g_mutex;
// Taken as the library is loaded; recordSignalsIgnoredAtStart() takes it
// again.
sigset_t g_ignored = signalsIgnoredNow();

}  // namespace

void recordSignalsIgnoredAtStart() {
    const sigset_t ignored = signalsIgnoredNow();
    std::lock_guard lock(g_mutex);
    g_ignored = ignored;
}

sigset_t signalsIgnoredAtStart() {
    std::lock_guard lock(g_mutex);
    return g_ignored;
}

}  // namespace velkaro::os
