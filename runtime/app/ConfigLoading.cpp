/*
 * Walks the folders in load order, lists each folder's config files and hands every path to the
 * engine, logging one line per folder and per file. A folder with no files is skipped without a
 * log line.
 */
#include "runtime/app/ConfigLoading.h"

#include "engine/core/VelkaroEngine.h"

void loadConfigFiles(IVelkaroEngine& engine, const ConfigFolders& folders)
{
    engine.clearAllGames();
    // Indexed by the position in the load order, so the i-th text names the i-th folder; there are
    // three texts, one per folder.
    static const char* const kFolderTexts[] = {" config files from configs directory",
                                               " config files from ../configs directory", " user configs"};
    const auto order = folders.loadOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const std::vector<std::filesystem::path> files = listConfigFiles(order[i]);
        if (files.empty())
            continue;
        VelkaroEngine::DebugLog("Loading " + std::to_string(files.size()) + kFolderTexts[i], 0);
        for (const std::filesystem::path& file : files) {
            const std::string path = file.string();
            VelkaroEngine::DebugLog("Loading config file \"" + path + "\"", 1);
            engine.addGameFile(path.c_str());
        }
    }
    VelkaroEngine::DebugLog("Config files loaded", 0);
}
