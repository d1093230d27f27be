// The X server repeats a key held past its repeat delay, an injected one too:
// each repeat reaches the clients as one more press of the key, read as its
// character again. On a busy machine a typed key can be held that long with
// no fault of the program that typed it (its release held up on the way, in
// the sender's thread or in the server): a test that tells so from the
// server's record lets that character arrive more than once, as often as the
// server can have repeated it, and nothing else.
#pragma once

#include <string>
#include <vector>

// The characters of a UTF-8 text, one each.
std::vector<std::string> utf8Characters(const std::string& text);
// How many repeats at most the server made of a key held `heldMs` (by its
// own clock) under the repeat delay and interval; 0 when it went up before
// the delay, give or take the server's millisecond.
int serverRepeats(long heldMs, int delayMs, int intervalMs);
// Whether `read` is the characters of `typed` in order, the i-th repeated at
// most `repeats[i]` times more (no more than once where `repeats` is short).
bool readWithRepeats(const std::string& read, const std::vector<std::string>& typed,
                     const std::vector<int>& repeats);
