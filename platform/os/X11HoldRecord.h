// What an output holds on the display, recorded there: the keys and buttons
// it holds down and the spare keycodes it has mapped. The X server undoes
// none of it for a client that is killed (SIGKILL, a crash): a held spare
// keycode repeats without end and no key of the keyboard lets it go, and
// lent keycodes stay taken for every later session.
//
// So each output writes the record, a property of the root window named for
// its process, whenever what it holds changes (a request that needs no
// answer), and removes it at its close. At its start an output undoes the
// records of processes of this host that no longer run (a record carries the
// host name and the process's start time, so a process id used again is no
// match): their keys and buttons go up, their spare keycodes are given back
// where they still carry what was lent, and the record goes. Records of
// other hosts are left alone.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>

#include "platform/os/KeyboardLayout.h"

struct _XDisplay;

namespace velkaro::os {

class X11SpareKeyMapper;

class X11HoldRecord {
public:
    // The record of this process on the display (interns its name: a round
    // trip).
    explicit X11HoldRecord(_XDisplay* display);

    // Writes what is held now. `spares` lists keycodes and their levels.
    struct Spare {
        int keycode = 0;
        std::array<Keysym, 2> levels{};
    };
    void write(const KeyboardLayout::Keys& keysDown, const std::bitset<10>& buttonsDown, const Spare* spares,
               std::size_t spareCount);
    // Nothing is held: the record goes.
    void erase();

    // Undoes the records of processes of this host that ended without
    // letting go; round trips. Returns how many records it undid.
    static int undoLeftovers(_XDisplay* display, X11SpareKeyMapper& mapper);

private:
    _XDisplay* display_;
    unsigned long property_ = 0;
    // The host name, the process id and its start time.
    std::string owner_;
    bool written_ = false;
};

}  // namespace velkaro::os
