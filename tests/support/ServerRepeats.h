// The X server repeats a key held past its repeat delay, an injected one too:
// each repeat reaches the clients as one more press of the key, read as its
// character again, or as the key's own character where the character took a
// modifier that was let go of meanwhile (a held "!" repeats as "1"). On a
// busy machine a typed key can be held that long with no fault of the
// program that typed it (its release held up on the way, in the sender's
// thread or in the server): a test that tells so from the server's record
// lets that key's repeats arrive, as many as the server can have made, and
// nothing else.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// The characters of a UTF-8 text, one each.
std::vector<std::string> utf8Characters(const std::string& text);
// How many repeats at most the server made of a key held `heldMs` (by its
// own clock) under the repeat delay and interval; 0 when it went up before
// the delay, give or take the server's millisecond.
int serverRepeats(long heldMs, int delayMs, int intervalMs);
// The key's own characters, without a modifier (either case, for Caps
// Lock), in the keyboard group in use now.
std::vector<std::string> keyAloneCharacters(Display* display, int keycode);
// Whether `read` is the characters of `typed` in order, the i-th followed by
// at most `repeats[i]` repeats (none where `repeats` is short), each read as
// that character or as one of `repeatsReadAs[i]`.
bool readWithRepeats(const std::string& read, const std::vector<std::string>& typed,
                     const std::vector<int>& repeats, const std::vector<std::vector<std::string>>& repeatsReadAs = {});
// Whether every character of `typed` is among those of `read`, in order,
// whatever came between.
bool readsInOrder(const std::string& read, const std::vector<std::string>& typed);
