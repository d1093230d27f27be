#include "gui/OutsideWait.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

constexpr const char* kDisplay = "the display";
// Lock-free for a pointer on every platform we build on: read from the close
// deadline's thread while the user-interface thread sets it.
std::atomic<const char*> g_peer{kDisplay};

// Own work: the steady clock's nanoseconds when the outermost scope under way
// began (0: none under way), and the time of the scopes that have ended. A
// scope that ends adds its time before it clears its start, so a reader that
// sees no scope under way also sees its time.
std::atomic<std::int64_t> g_ownWorkSince{0};
std::atomic<std::int64_t> g_ownWorkEnded{0};
// The close deadline is ending the process.
std::atomic<bool> g_deadlineEnding{false};
// The user-interface thread's own.
int g_ownWorkDepth = 0;

std::int64_t steadyNanoseconds()
{
    const std::int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count();
    return nanoseconds > 0 ? nanoseconds : 1;
}

}  // namespace

OutsideWait::OutsideWait(const char* peer) : previous_(g_peer.exchange(peer)) {}

OutsideWait::~OutsideWait()
{
    g_peer.store(previous_);
}

const char* OutsideWait::currentPeer()
{
    return g_peer.load();
}

OutsideWait::OwnWork::OwnWork()
{
    if (g_ownWorkDepth++ > 0)
        return;
    g_ownWorkSince.store(steadyNanoseconds());
    // The deadline either sees this scope and waits, or has claimed the end
    // first: then the process ends within moments, with nothing of this
    // work begun (no file half written).
    while (g_deadlineEnding.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

OutsideWait::OwnWork::~OwnWork()
{
    if (--g_ownWorkDepth > 0)
        return;
    g_ownWorkEnded.fetch_add(steadyNanoseconds() - g_ownWorkSince.load());
    g_ownWorkSince.store(0);
}

std::chrono::nanoseconds OutsideWait::OwnWork::timeSoFar()
{
    const std::int64_t since = g_ownWorkSince.load();
    const std::int64_t ended = g_ownWorkEnded.load();
    return std::chrono::nanoseconds(ended + (since != 0 ? steadyNanoseconds() - since : 0));
}

bool OutsideWait::OwnWork::claimTheEnd()
{
    g_deadlineEnding.store(true);
    if (g_ownWorkSince.load() == 0)
        return true;
    g_deadlineEnding.store(false);
    return false;
}
