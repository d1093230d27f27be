// View Bindings: the binding sheet of a configuration row written into the
// private sheet folder under a new name and opened with the desktop's opener.
// The layout sheet draws the bindings over the controllers, the readable
// sheet lists them. A sheet names the user's resources folder (stylesheet
// and pictures) when that folder holds them, else the program's.
#pragma once

#include <filesystem>

class ProgramLauncher;
class RuntimeController;
struct ConfigFolders;

enum class SheetStyle { Readable = 0, Layout = 1 };

// The resources folder a sheet of that style names.
std::filesystem::path sheetResourcesFolder(const ConfigFolders& folders, SheetStyle style);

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
