// Tells when the X server has taken what was sent on a connection, without a
// round trip: a mark is an event that the connection sends to a window of
// its own, which the server passes back only once it has handled every
// request before it. A server that is busy (a loaded machine) or held by
// another client's grab takes requests well after they were written: the
// mark's return, not the write, tells when clients can have seen them.
// Allocates nothing per mark.
#pragma once

#include <cstdint>

struct _XDisplay;
union _XEvent;

namespace velkaro::os {

class X11ServerMarks {
public:
    // Makes the window the marks go to (an unmapped input-only window, gone
    // with the connection) and names their type (a round trip).
    explicit X11ServerMarks(_XDisplay* display);
    X11ServerMarks(const X11ServerMarks&) = delete;
    X11ServerMarks& operator=(const X11ServerMarks&) = delete;

    // Queues a mark after what is queued already; its number. Sent with the
    // next flush.
    std::uint32_t send();
    // Takes a mark coming back: true for one of ours, which taken() then
    // counts.
    bool take(const _XEvent& event);
    // The last mark the server has passed back (0: none yet); marks count
    // up and wrap around.
    std::uint32_t taken() const { return taken_; }

private:
    _XDisplay* display_;
    unsigned long window_ = 0;
    unsigned long type_ = 0;
    std::uint32_t sent_ = 0;
    std::uint32_t taken_ = 0;
};

}  // namespace velkaro::os
