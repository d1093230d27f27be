// The editor's command line: any number of leading "-dev" switches
// (developer mode: the trace goes to log.txt on quitting), then the path of a
// configuration file to open. The first argument that is not exactly "-dev"
// is the path. The first "--" ends the options wherever it stands: every
// argument after it is a file name, whatever it looks like, and neither Qt
// nor the editor reads an option there. The editor opens one file: what
// follows the path is not used, and said to be. An empty path (the runtime
// passes one when it has no file to name) opens nothing.
#pragma once

#include <string>
#include <vector>

namespace velkaro::editor {

struct EditorCommandLine {
    bool devMode = false;
    std::string file;
    // What is not used and why, one line each (without "VelkaroEditor: ").
    std::vector<std::string> problems;
};

// The arguments after the program's name; `displayUsed`: the X11 display the
// windows go to (empty: none), named when a form of "-display" that Qt
// leaves unused is said (X11DisplayChoice.h); such a form is never the path.
EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments,
                                         const std::string& displayUsed = {});

// The program's command line cut at its first "--": the part before it (the
// program's name, Qt's options and the editor's) is all that Qt is given, so
// that Qt takes no option of its own (-reverse, -style, -platform) from the
// file names after it.
struct OptionsEnd {
    // The count of arguments before "--" (all of them without one).
    int optionCount = 0;
    bool given = false;
    // The arguments after "--".
    std::vector<std::string> fileNames;
};
OptionsEnd findOptionsEnd(int argc, char** argv);

// The command line once QApplication is made from the options before
// `end`: read from what Qt left of them, then the file names after "--".
// Qt takes its own options out with their values (-platform xcb, -display
// :1, -style fusion, ...), wherever they stand before "--", so none of them
// is taken for the file. Options Qt does not know (Qt 6 no longer knows -fn,
// -bg and the like) stay, as any other argument.
EditorCommandLine editorCommandLineLeftByQt(const OptionsEnd& end, const std::string& displayUsed = {});

}  // namespace velkaro::editor
