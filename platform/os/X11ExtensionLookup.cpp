#include "platform/os/X11ExtensionLookup.h"

#include <atomic>

#include "platform/os/X11Connection.h"

namespace velkaro::os {
namespace {

std::atomic<bool> g_listsDamaged{false};

}  // namespace

bool lookUpExtension(const X11Connection& connection, bool (*lookUp)(_XDisplay* display)) {
    if (g_listsDamaged.load() || connection.isLost()) {
        return false;
    }
    const bool found = lookUp(connection.display());
    if (connection.isLost()) {
        g_listsDamaged.store(true);
        return false;
    }
    return found;
}

}  // namespace velkaro::os
