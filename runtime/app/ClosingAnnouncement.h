// A copy of Velkaro that is closing says so to a copy started meanwhile.
// While the closing copy's user-interface thread writes the settings (for
// many seconds on a busy disk or a network home folder) its single-instance
// socket takes connections but answers nothing, as a hung copy's would; the
// new copy must wait for it instead of giving up.
//
// From the moment its close begins (at a signal, from the signal handler,
// before the user-interface thread has heard of it) the running copy listens
// on a second socket beside its single-instance socket, "<socket>.closing",
// and takes no connection there. It stops when its close has run (the tick
// stopped, the engine's exit done: SingleInstance::release), or with its
// process. A new copy that connects there and finds the process that listens
// on the single-instance socket, of the same user (the kernel says who
// listens, SO_PEERCRED), knows that copy is closing; its connection hangs up
// when the close has run. A socket left by a copy that ended otherwise takes
// no connection, and one of another process does not count.
#pragma once

#include <sys/types.h>

#include <QString>

class ClosingAnnouncement {
public:
    // This copy holds the single-instance socket `socketPath`: from now on
    // announce() works. Nothing when the second socket's path would be too
    // long (a new copy then finds a closing copy silent).
    static void arm(const QString& socketPath);
    // The close has begun. Any thread, also in a signal handler; the first
    // call after arm() counts.
    static void announce();
    // The close has run: a copy waiting on it goes on. The socket's file is
    // removed.
    static void withdraw();

    // For a new copy: a descriptor that hangs up (becomes readable) once the
    // close of the copy `runningCopy`, which holds the single-instance socket
    // `socketPath`, has run; -1 when that copy is not closing. The caller
    // closes it.
    static int watch(const QString& socketPath, pid_t runningCopy);
};
