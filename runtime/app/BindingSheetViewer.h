// View Bindings: the binding sheet of a configuration row written into the
// private sheet folder under a new name and opened with the desktop's opener.
// The layout sheet draws the bindings over the controllers, the readable
// sheet lists them. A sheet names the user's resources folder (stylesheet
// and pictures) when that folder holds them, else the program's; a file the
// chosen folder lacks is named in the program's.
#pragma once

#include <filesystem>
#include <vector>

class ProgramLauncher;
class RuntimeController;
struct ConfigFolders;

enum class SheetStyle { Readable = 0, Layout = 1 };

// The resources folders a sheet of that style names, in the order each file
// is looked for: the chosen folder, then the program's when that is another.
std::vector<std::filesystem::path> sheetResourceFolders(const ConfigFolders& folders, SheetStyle style);

class BindingSheetViewer {
public:
    BindingSheetViewer(RuntimeController& controller, ProgramLauncher& launcher);

    // Writes the sheet of the row's game and opens it; the written file, or
    // empty when the row has no game or the sheet could not be written
    // (nothing is opened then).
    std::filesystem::path view(int row, SheetStyle style);

private:
    RuntimeController& controller_;
    ProgramLauncher& launcher_;
};
