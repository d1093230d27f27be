// The editor program: reads the command line, sets up the controllers for
// the condition dialogs' live capture, and runs the main window until the
// user quits.
#pragma once

namespace velkaro::editor {

class CVelkaroEditorApp {
public:
    // Runs the program; returns its exit status.
    static int run(int argc, char** argv);
};

}  // namespace velkaro::editor
