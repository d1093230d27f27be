// A signal is caught only where whoever started the program left it at its
// default action: one ignored at the start stays ignored (nohup ignores
// SIGHUP, a shell starts its background jobs with SIGINT and SIGQUIT
// ignored, a script's `trap '' TSTP` ignores SIGTSTP), and the programs
// this one starts inherit that (DetachedStart.h counts on it); one that
// already has a handler (a profiler's SIGPROF) keeps it.
#pragma once

#include <signal.h>

// Whether `number` has its default action now (neither ignored nor caught).
bool signalAtDefault(int number);

// Installs `handler` for `number` (interrupted calls restart, `blocked` is
// blocked while it runs) when the signal has its default action now;
// whether it did.
bool catchSignalAtDefault(int number, void (*handler)(int), const sigset_t& blocked);

// From now on the calling thread's writes to a terminal that stops its
// background writers (stty tostop) go through without stopping the process:
// the terminal lets through a thread that blocks SIGTTOU. For a process's
// last line, which must not hold its end.
void writeThroughTerminalStops();
