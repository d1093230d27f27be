// A session bus that takes connections but does not answer (its daemon
// stopped or hung) holds every call into it for ever: libdbus waits for the
// bus's greeting without a time limit, and Qt asks the bus on the
// user-interface thread before the first window shows (the tray, the global
// menu bar, accessibility; platform themes and portals where they are
// installed). Both programs therefore ask the bus once themselves, before Qt
// starts: a connection and the bus's Hello, on a thread of their own. When
// no answer comes within kSessionBusAnswerLimit, one line says so on
// standard error and the bus is off for the rest of the run: the session bus
// address becomes one that fails at once, so Qt, every library in the
// process and the programs it starts go on without the bus instead of
// waiting on it. The question's thread is left behind; it ends when the bus
// answers, or with the process.
//
// A bus that answers, or one that is absent or refuses at once, costs no
// more than that and changes nothing. Without an address (none in the
// environment, no bus in $XDG_RUNTIME_DIR) nothing is asked.
#pragma once

#include <chrono>

inline constexpr std::chrono::seconds kSessionBusAnswerLimit{2};

// Run before QApplication is made. `programName` and `withoutIt` (what still
// works) make the line: "Velkaro: the session bus did not answer within 2 s;
// the tray and the file manager work without it."
void turnOffSilentSessionBus(const char* programName, const char* withoutIt);
