/*
 * Sends numbered ClientMessage events to an input-only window that this connection created, and
 * recognizes them when they come back in the event stream. The number of the last one recognized
 * tells how far the server has handled this connection's requests.
 */
#include "platform/os/X11ServerMarks.h"

#include <X11/Xlib.h>

namespace velkaro::os {

X11ServerMarks::X11ServerMarks(Display* display) : display_(display) {
    XSetWindowAttributes attributes = {};
    window_ = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                            &attributes);
    type_ = XInternAtom(display, "_VELKARO_SERVER_MARK", False);
}

std::uint32_t X11ServerMarks::send() {
    // Never 0, which stands for none.
    if (++sent_ == 0) ++sent_;
    XEvent mark = {};
    mark.xclient.type = ClientMessage;
    mark.xclient.window = window_;
    mark.xclient.message_type = type_;
    mark.xclient.format = 32;
    mark.xclient.data.l[0] = static_cast<long>(sent_);
    // No event mask: the server sends it to the window's maker, this
    // connection.
    XSendEvent(display_, window_, False, NoEventMask, &mark);
    return sent_;
}

bool X11ServerMarks::take(const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.window != window_ || event.xclient.message_type != type_) {
        return false;
    }
    // This overwrites the stored number rather than keeping the highest, so after a wrap-around a
    // small number still counts as the newest mark.
    taken_ = static_cast<std::uint32_t>(event.xclient.data.l[0]);
    return true;
}

}  // namespace velkaro::os
