// The foreground window's title for the output handlers' answer to the
// engine's question.
#pragma once

namespace velkaro::output {

// The title of the window system's foreground window, UTF-8 turned into wide
// characters: at most capacity - 1 characters and a terminating 0. Returns
// the number of characters copied; 0 with an empty text when there is no
// foreground window or it has no title; 0 without writing when the buffer is
// null or the capacity not positive.
int foregroundWindowText(wchar_t* buffer, int capacity);

}  // namespace velkaro::output
