#include "platform/os/X11WindowProcess.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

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

bool windowExists(Display* display, Window window) {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    return XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

}  // namespace

X11WindowProcess::X11WindowProcess(Display* display, const X11Atoms& atoms)
    : display_(display), atoms_(atoms), clientIds_(serverHasClientIds(display)) {}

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
    // The id of a window that is gone may by now lie in another client's
    // range: the answer holds only for a window that exists.
    if (found <= 0 || !windowExists(display_, static_cast<Window>(window))) {
        return false;
    }
    pid = static_cast<std::uint32_t>(found);
    return true;
}

}  // namespace velkaro::os
