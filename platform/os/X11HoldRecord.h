// What a process has left changed on the display, recorded there: the keys
// and buttons its output holds down and the spare keycodes it has mapped
// (paced by HoldRecordPace.h), and, in a record of the mouse settings' own,
// the user's pointer control while a game has changed it. The X server
// undoes none of it for a client that is killed (SIGKILL, a crash): a held
// spare keycode repeats without end and no key of the keyboard lets it go,
// lent keycodes stay taken for every later session, and the game's mouse
// settings would be read as the user's by the next start.
//
// So each record is a property of the root window named for its process,
// written with requests that need no answer and removed when nothing is left
// changed. At its start an output repairs the records of processes of this
// host that no longer run (a record carries the host name and the process's
// start time, so a process id used again is no match; a process that has
// ended but is not reaped yet, a zombie, runs no more): their keys and
// buttons go up and their spare keycodes are given back, where no live
// record names them too (a second copy of the program holds a Shift of its
// own); a spare keycode only where it still carries what was lent and is one
// the output would lend itself (no key of the layout).
//
// The record of the mouse settings names the user's pointer control, the
// game's that the process set last, and when the process first changed the
// control. Of several records, the one that changed it first holds the
// user's, which goes back only while the server still has a game's control,
// one that a record of an ended process names (a record of an older version
// names none: the user's goes back); a control set since then is the user's
// own and stays. Nothing goes back while a live record says its process has
// changed the control too: then the ended records are kept for a later
// start (the live process puts back what it read, maybe a game's), except a
// record of an older version that changed it after the live process: its
// user's is a game's, and it names no game's control to tell by. Records of
// other hosts are left alone, and what they name is left as it is.
#pragma once

#include <memory>
#include <string>

#include "platform/os/HoldRecordPace.h"
#include "platform/os/PointerControlMapping.h"

struct _XDisplay;

namespace velkaro::os {

class X11SpareKeyMapper;

class X11HoldRecord {
public:
    // A record of this process on the display (interns its name: a round
    // trip). Each record of a process has a name of its own.
    explicit X11HoldRecord(_XDisplay* display);

    // Writes what is held; nothing held removes the record.
    void write(const HoldRecordPace::Holds& holds);
    // The user's pointer control, which a game has changed, and the game's
    // that the server gets now; written at each change while the user's is
    // not back. The time of the first change stays until erase().
    void writePointerControl(const PointerControl& users, const PointerControl& games);
    // Nothing is left changed: the record goes.
    void erase();

    // Repairs the records of processes of this host that ended without
    // undoing their changes; round trips. Returns how many it undid.
    static int undoLeftovers(_XDisplay* display, X11SpareKeyMapper& mapper);

private:
    void writeText(const char* text, std::size_t length);

    _XDisplay* display_;
    unsigned long property_ = 0;
    // The host name, the process id and its start time.
    std::string owner_;
    bool written_ = false;
    // Nanoseconds since boot at the first change of the pointer control; 0
    // before it.
    unsigned long long pointerChangedAt_ = 0;
};

}  // namespace velkaro::os
