// The runtime program's command line: "-silent" and "-dev" anywhere in it
// (also inside another argument), "-console", and "-default-game NAME". An
// unusable "-default-game" (no name after it, an option where the name should
// be, or given twice) changes nothing: the stored default game plays, and
// the problem is said. A misspelt form of it ("--default-game",
// "-default-game=NAME") is said not to be understood. So are the forms of
// "-display" that Qt leaves unused ("-display=NAME", a last "-display"
// without a name), with the display the windows go to instead.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

struct RuntimeCommandLine {
    bool silent = false;
    bool devMode = false;
    bool showConsole = false;
    // The game named by "-default-game"; empty when none is to be used.
    std::string defaultGame;
    // What is wrong with the options, one line each (without "Velkaro: ").
    std::vector<std::string> problems;
};

// `arguments`: the program's arguments without the program itself, as Qt
// left them; `displayUsed`: the X11 display the windows go to (empty: none).
RuntimeCommandLine parseRuntimeCommandLine(const QStringList& arguments, const std::string& displayUsed = {});
