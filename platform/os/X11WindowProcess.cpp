#include "platform/os/X11WindowProcess.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include "platform/os/X11Connection.h"
#include "platform/os/X11ExtensionLookup.h"

namespace velkaro::os {
namespace {

// XResQueryClientIds came with version 1.2 of the extension.
bool serverHasClientIds(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Asking for the version of a missing extension would make Xlib print
    // a warning of its own: ask whether it is there first.
    return XResQueryExtension(display, &eventBase, &errorBase) &&
           XResQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 2));
}

}  // namespace

X11WindowProcess::X11WindowProcess(const X11Connection& connection, const X11Atoms& atoms)
    : display_(connection.display()), atoms_(atoms), clientIds_(lookUpExtension(connection, serverHasClientIds)) {}

bool X11WindowProcess::find(WindowId window, std::uint32_t& pid) const {
    return readWindowProcessId(display_, atoms_, window, pid) || findClientProcess(window, pid);
}

bool X11WindowProcess::findClientProcess(WindowId window, std::uint32_t& pid) const {
    if (!clientIds_ || window == 0) {
        return false;
    }
    // Any id of a client's resources names that client: the server finds it
    // by the id's client part.
    XResClientIdSpec spec{static_cast<XID>(window), XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    if (XResQueryClientIds(display_, 1, &spec, &count, &values) != Success) {
        return false;
    }
    pid_t found = -1;
    for (long i = 0; i < count && found <= 0; ++i) {
        found = XResGetClientPid(&values[i]);
    }
    if (values) {
        XResClientIdsDestroy(count, values);
    }
    // The id of a window that is gone still points at a client (its maker,
    // or a later client in the maker's place): the answer holds only for a
    // window that exists.
    WindowRect ignored;
    if (found <= 0 || !readClientRect(display_, window, ignored)) {
        return false;
    }
    pid = static_cast<std::uint32_t>(found);
    return true;
}

}  // namespace velkaro::os
