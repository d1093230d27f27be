#include "platform/os/X11WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace velkaro::os {
namespace {

// Longest title read, in bytes.
constexpr long kMaxTitleBytes = 16384;

struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;

    ~Property() {
        if (data) {
            XFree(data);
        }
    }
};

bool readProperty(Display* display, Window window, Atom name, Atom type, long maxLongs,
                  Property& out) {
    unsigned long remaining = 0;
    int status = XGetWindowProperty(display, window, name, 0, maxLongs, False, type, &out.type,
                                    &out.format, &out.count, &remaining, &out.data);
    // A property of another type comes back empty with its real type.
    return status == Success && out.type != None && out.data != nullptr &&
           (type == AnyPropertyType || out.type == type);
}

std::string latin1ToUtf8(const unsigned char* text, std::size_t length) {
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = text[i];
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

// Text of an 8-bit property up to its first NUL.
std::size_t textLength(const Property& property) {
    const void* nul = std::memchr(property.data, 0, property.count);
    return nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - property.data)
               : property.count;
}

}  // namespace

X11Atoms internX11Atoms(Display* display) {
    X11Atoms atoms;
    atoms.netActiveWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    atoms.netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    atoms.netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    atoms.utf8String = XInternAtom(display, "UTF8_STRING", False);
    atoms.wmName = XA_WM_NAME;
    return atoms;
}

WindowId readActiveWindow(Display* display, const X11Atoms& atoms) {
    Property property;
    if (!readProperty(display, DefaultRootWindow(display), atoms.netActiveWindow, XA_WINDOW, 1,
                      property) ||
        property.format != 32 || property.count < 1) {
        return 0;
    }
    return static_cast<WindowId>(*reinterpret_cast<unsigned long*>(property.data));
}

bool readWindowProcessId(Display* display, const X11Atoms& atoms, WindowId window,
                         std::uint32_t& pid) {
    if (window == 0) {
        return false;
    }
    Property property;
    if (!readProperty(display, window, atoms.netWmPid, XA_CARDINAL, 1, property) ||
        property.format != 32 || property.count < 1) {
        return false;
    }
    unsigned long value = *reinterpret_cast<unsigned long*>(property.data);
    if (value == 0 || value > 0xFFFFFFFFul) {
        return false;
    }
    pid = static_cast<std::uint32_t>(value);
    return true;
}

std::string readTextProperty(Display* display, WindowId window, unsigned long name, unsigned long type) {
    constexpr long kMaxTextLongs = 65536;
    Property property;
    if (window == 0 || !readProperty(display, window, name, type, kMaxTextLongs, property) || property.format != 8) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(property.data), property.count);
}

std::string readWindowTitle(Display* display, const X11Atoms& atoms, WindowId window) {
    if (window == 0) {
        return {};
    }
    {
        Property property;
        if (readProperty(display, window, atoms.netWmName, atoms.utf8String, kMaxTitleBytes / 4,
                         property) &&
            property.format == 8 && property.count > 0) {
            return std::string(reinterpret_cast<const char*>(property.data), textLength(property));
        }
    }
    Property property;
    if (!readProperty(display, window, atoms.wmName, AnyPropertyType, kMaxTitleBytes / 4,
                      property) ||
        property.format != 8) {
        return {};
    }
    if (property.type == atoms.utf8String) {
        return std::string(reinterpret_cast<const char*>(property.data), textLength(property));
    }
    if (property.type == XA_STRING) {
        return latin1ToUtf8(property.data, textLength(property));
    }
    // Compound text and other encodings: let Xlib convert them.
    XTextProperty text;
    text.value = property.data;
    text.encoding = property.type;
    text.format = property.format;
    text.nitems = property.count;
    char** list = nullptr;
    int listCount = 0;
    std::string title;
    if (Xutf8TextPropertyToTextList(display, &text, &list, &listCount) >= Success && list) {
        if (listCount > 0 && list[0]) {
            title = list[0];
        }
        XFreeStringList(list);
    }
    return title;
}

bool readClientRect(Display* display, WindowId window, WindowRect& rect) {
    if (window == 0) {
        return false;
    }
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth)) {
        return false;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child)) {
        return false;
    }
    rect = WindowRect{rootX, rootY, static_cast<int>(width), static_cast<int>(height)};
    return true;
}

}  // namespace velkaro::os
