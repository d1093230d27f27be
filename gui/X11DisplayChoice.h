// Which X11 display a program's windows go to, worked out before Qt starts as
// Qt's xcb platform will: the platform named by "-platform NAME" on the
// command line, else by QT_QPA_PLATFORM (a list separated by ';', each entry
// NAME or NAME:OPTIONS, tried in order), else the default, which for these
// programs is xcb; the display named by "-display NAME", else by $DISPLAY.
// Another platform first (offscreen, for tests) needs no display.
#pragma once

#include <string>
#include <vector>

struct X11DisplayChoice {
    // The windows go to an X11 display.
    bool needed = false;
    // The display's name; empty when none is named.
    std::string name;
};

// `arguments` without the program's name; a null variable is an unset one.
X11DisplayChoice chooseX11Display(const std::vector<std::string>& arguments, const char* platformVariable,
                                  const char* displayVariable);
