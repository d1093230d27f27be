// Which signals were ignored when this process started. Whoever starts a
// program may ignore signals for it and for what it starts in turn: nohup
// ignores SIGHUP, a shell starts its background jobs with SIGINT and SIGQUIT
// ignored, a script's `trap '' TSTP` ignores SIGTSTP. The programs this one
// starts get those still ignored and every other signal at its default
// action, whatever this process has done with its signals since (it ignores
// SIGPIPE, catches the ending signals, blocks the stop signals):
// DetachedStart.h reads this record for that.
#pragma once

#include <signal.h>

namespace velkaro::os {

// Takes the record: the signals ignored now. The first thing in main(),
// before anything there changes a signal.
void recordSignalsIgnoredAtStart();

// The record. A process whose main() made none (a test program,
// velkaro-replay) has the one taken as this library was loaded: before any
// main() ran, so before the program could change a signal, and still with
// what its starter ignored.
sigset_t signalsIgnoredAtStart();

}  // namespace velkaro::os
