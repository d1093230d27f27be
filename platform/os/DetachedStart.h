// Starting another program that runs on its own: by its path with an
// argument list (never through a shell), in a session of its own, with no
// descriptors but the standard ones and nobody waiting for it; a small
// thread collects its exit status when it ends, so no ended child stays
// listed.
//
// It starts with the signals a program expects from its start, not with
// this process's: none blocked (this process blocks the stop signals in
// every thread, StopSignals.h, and a plain fork and exec, QProcess and
// QDesktopServices would pass that mask on), the signals ignored at this
// process's start still ignored (SignalsAtStart.h), and every other signal
// at its default action, also one this process has ignored since (SIGPIPE).
// A signal ignored at the start goes on ignored because this process still
// ignores it: a signal ignored at the start is never caught here
// (SignalCatching.h).
#pragma once

#include <string>
#include <vector>

namespace velkaro::os {

// Starts the program at `path` with `arguments` as its whole argument list
// (the first one being the name it sees as its own; `path` when none is
// given). False when it could not be started: no such program, not an
// executable one, no process to spare.
bool startDetachedProgram(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace velkaro::os
