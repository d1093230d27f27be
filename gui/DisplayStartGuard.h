// Both programs show their windows on an X11 display (Qt's xcb platform).
// Without one, or with a Qt platform list that names none they can use, Qt
// ends the process with abort() and the advice to reinstall it; instead the
// program says in one line that it needs an X11 display and why it has none
// (the platform named, no DISPLAY, or the display it could not open), and
// ends with status 1.
//
// Made before QApplication: it works out the platform and the display the
// windows will go to (X11DisplayChoice.h) and hands Qt a command line that
// names that platform. That display (named by "-display" or $DISPLAY)
// becomes $DISPLAY, so that every connection the program opens and every
// program it starts go there too. While QApplication is being made, the
// display may still go away (a logout just after the start): what Qt and
// Xlib write to standard error is held back meanwhile, and when Qt gives
// up, the process ends, or Qt crashes or aborts because the display has
// gone, the same one line is said instead. A crash with the display still
// there stays a crash. What was held back goes out as it was once the
// application is made, or when Qt gives up for another reason. One instance
// per process.
#pragma once

#include <string>
#include <vector>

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
    // The command line to make QApplication with (it outlives it): the
    // program's, with the platform to use in place of the one given.
    int& argumentCount() { return argumentCount_; }
    char** arguments() { return arguments_.data(); }
    // QApplication has been made: the messages held back go out, the watch
    // ends.
    void applicationStarted();
    // The X11 display the windows go to; empty when they go to none.
    std::string displayName() const;

private:
    void passPlatform(int argc, char** argv);

    bool opens_ = true;
    std::string platform_;
    std::vector<char*> arguments_;
    int argumentCount_ = 0;
};
