// Which X11 display a program's windows go to, worked out before Qt starts.
// Both programs are X11 programs: their windows go to an X11 display through
// Qt's xcb platform, or (for tests) nowhere through the offscreen platform.
// The platform list comes from "-platform LIST" on the command line, else
// from QT_QPA_PLATFORM (entries separated by ';', each NAME or NAME:OPTIONS,
// which Qt tries in order); the first entry these programs can use is the
// one Qt is given, so a Wayland session's "wayland;xcb" starts on X11 as
// "xcb" does. Without a list it is xcb. The display is named by
// "-display NAME", else by $DISPLAY.
#pragma once

#include <string>
#include <vector>

struct X11DisplayChoice {
    // The list entry Qt is to use ("xcb", "xcb:OPTIONS", "offscreen"); empty
    // when the list names no platform these programs can use.
    std::string platform;
    // Where the list came from ("-platform" or "QT_QPA_PLATFORM") and the
    // list as given; empty when none was given.
    std::string platformSource;
    std::string platformList;
    // The index in `arguments` of the last "-platform" (the one Qt obeys);
    // -1 when there is none.
    int platformOption = -1;
    // The windows go to an X11 display.
    bool needed = false;
    // The display's name; empty when none is named.
    std::string name;
};

// `arguments` without the program's name; a null variable is an unset one.
X11DisplayChoice chooseX11Display(const std::vector<std::string>& arguments, const char* platformVariable,
                                  const char* displayVariable);

// What to say about a form of "-display" that Qt leaves among the arguments
// unused: "-display=NAME" (also with two dashes) anywhere, and "-display"
// without a name as the last argument. `displayUsed` is the display the
// windows go to instead (empty: none). Empty for any other argument.
std::string unusedDisplayOption(const std::string& argument, bool last, const std::string& displayUsed);
