#include "gui/OutsideWait.h"

#include <atomic>

namespace {

constexpr const char* kDisplay = "the display";
// Lock-free for a pointer on every platform we build on: read from the close
// deadline's thread while the user-interface thread sets it.
std::atomic<const char*> g_peer{kDisplay};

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
