// The first call of an extension library (XTest, X-Resource) on a display
// looks the extension up through libXext, which keeps the displays it knows
// in lists shared by the whole process. When the connection breaks during
// that look-up (the server ends: a logout just after the start), libXext
// frees the display's entry while a list still holds it, and the next
// look-up on any display walks into the freed memory and crashes the
// process. So a look-up that the break cut short is the last one: later ones
// fail at once, as on a server without the extension. (Two threads looking
// up at the very moment of the break are not kept apart.)
#pragma once

struct _XDisplay;

namespace velkaro::os {

class X11Connection;

// Runs `lookUp` on the connection's display and returns its answer; false
// without running it once an earlier look-up was cut short, and false when
// this one is.
bool lookUpExtension(const X11Connection& connection, bool (*lookUp)(_XDisplay* display));

}  // namespace velkaro::os
