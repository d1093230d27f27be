/*
 * Writes a configuration row's binding sheet to a fresh file and hands that file to the desktop's
 * opener. The engine lock is held while the row is looked up, the file is made and the game writes
 * into it. The lock is let go before the opener runs. A failure to make or write the file prints a
 * line and returns an empty path.
 */
#include "runtime/app/BindingSheetViewer.h"

#include <cstdio>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "runtime/app/BindingSheetFiles.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeController.h"
#include "runtime/app/ShellOpen.h"

namespace {

// An error counts as absent, so a folder that cannot be checked falls back to the program's
// folder.
bool pathExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

std::vector<std::filesystem::path> sheetResourceFolders(const ConfigFolders& folders, SheetStyle style)
{
    // The user's folder is made by the first run without the stylesheet or
    // the pictures; a sheet naming it then would show neither.
    const std::filesystem::path user = folders.userResourcesFolder();
    const std::filesystem::path program = folders.programResourcesFolder();
    // The readable style needs only the stylesheet, while the layout style also needs the
    // pictures. A user folder with css/gamecfg.css but no images gives {user, program} for
    // Readable and {program} for Layout.
    const bool userHasStyle = pathExists(user / "css" / "gamecfg.css");
    const bool userHasPictures = pathExists(user / "images");
    if (userHasStyle && (style == SheetStyle::Readable || userHasPictures))
        return {user, program};
    return {program};
}

BindingSheetViewer::BindingSheetViewer(RuntimeController& controller, ProgramLauncher& launcher)
    : controller_(controller), launcher_(launcher)
{
}

std::filesystem::path BindingSheetViewer::view(int row, SheetStyle style)
{
    const ConfigFolders& folders = controller_.folders();
    std::string sheet;
    {
        EngineLock lock(engineMutex());
        const int index = controller_.listModel().gameIndexForRow(row);
        // A row with no game returns before any file is made.
        if (index < 0)
            return {};
        const std::filesystem::path path = makeSheetPath(folders.sheetFolder);
        if (path.empty()) {
            std::printf("No binding sheet could be made in %s\n", folders.sheetFolder.c_str());
            std::fflush(stdout);
            return {};
        }
        sheet = path.string();
        std::vector<std::string> resources;
        for (const std::filesystem::path& folder : sheetResourceFolders(folders, style))
            resources.push_back(folder.string());
        // The writer puts the game in the hand of the current left-handed
        // setting: the tick must not run the game meanwhile.
        auto* game = static_cast<Game*>(controller_.engine().getGameList()[static_cast<size_t>(index)]);
        // On failure the empty file made above is removed, so no blank sheet is left behind.
        if (!game->createConfigurationFile(static_cast<int>(style), sheet, resources, true)) {
            std::printf("The binding sheet %s could not be written\n", sheet.c_str());
            std::fflush(stdout);
            std::error_code error;
            std::filesystem::remove(path, error);
            return {};
        }
    }
    // This runs after the lock is let go, so the opener never holds up the tick.
    openFileWithShell(launcher_, sheet);
    return sheet;
}
