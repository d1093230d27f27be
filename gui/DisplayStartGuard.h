// Both programs show their windows on an X11 display (Qt's xcb platform).
// Without one, Qt ends the process with abort() and the advice to reinstall
// it; instead the program says in one line that it needs an X11 display and
// which one it could not open (or that none is set), and ends with status 1.
//
// Made before QApplication: it looks for the display the windows will go to
// (X11DisplayChoice.h). While QApplication is being made, the display may
// still go away (a logout just after the start): what Qt and Xlib write to
// standard error is held back meanwhile, and when Qt gives up, the process
// ends or Qt's platform faults because the display has gone, the same one
// line is said instead. What was held back goes out as it was once the
// application is made, or when Qt gives up for another reason. One instance
// per process.
#pragma once

#include <string>

class DisplayStartGuard {
public:
    DisplayStartGuard(const char* programName, int argc, char** argv);
    // Ends the watch, as applicationStarted() does.
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;

    // The display could be opened, or none is needed. When false, the line
    // has been said: the program ends with status 1.
    bool displayOpens() const { return opens_; }
    // QApplication has been made: the messages held back go out, the watch
    // ends.
    void applicationStarted();

private:
    bool opens_ = true;
};
