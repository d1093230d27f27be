// Where configurations and resources live. The program folder is the
// executable's folder (build/bin); its configs/ holds the configurations that
// come with the program, and configs/ beside the program folder is a second
// place for them. The user folder is the documents folder + "Tavrin
// Entertainment/Velkaro 2/" with the user's own configs/ and
// configuration_resources/. Binding sheets are written to a private folder
// of the user's own (mode 0700), and Steam's folders are looked for under the
// home folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct ConfigFolders {
    std::filesystem::path programFolder;
    std::filesystem::path userFolder;
    // Where binding sheets are written; none: no sheets.
    std::filesystem::path sheetFolder;
    std::filesystem::path homeFolder;

    // The folders configurations are loaded from, in loading order: the
    // program folder's configs/, the configs/ beside it, the user's configs/.
    std::array<std::filesystem::path, 3> loadOrder() const;
    std::filesystem::path userConfigFolder() const { return userFolder / "configs"; }
    std::filesystem::path userResourcesFolder() const { return userFolder / "configuration_resources"; }
    std::filesystem::path programResourcesFolder() const { return programFolder / "configuration_resources"; }
    // The configuration template of the program folder.
    std::filesystem::path programTemplate() const { return programResourcesFolder() / "zvk_template.zvk"; }
};

// The folders of this run: the executable's folder, the documents folder of
// the user, the user's runtime folder for the sheets and the home folder
// (QStandardPaths).
ConfigFolders standardConfigFolders();

// The configuration files of a folder: files whose name ends in ".zvk" in
// any letter case, ordered by name; none when the folder does not exist.
std::vector<std::filesystem::path> listConfigFiles(const std::filesystem::path& folder);

// The file of that name in the user's configs/, else in the program folder's
// configs/, else in the configs/ beside it; empty when it is in none.
std::filesystem::path findConfigFile(const ConfigFolders& folders, const std::string& fileName);

// The config name the engine gives a configuration file: the file name (after
// its last "/" or "\") with its first ".zvk" taken out, so "X.ZVK" keeps
// its extension.
std::string configNameOfFile(const std::string& fileName);

// The file name for a configuration of that name: the name itself when it
// ends in ".zvk" in any letter case (the engine keeps "X.ZVK" whole), else
// the name + ".zvk".
std::string configFileNameFor(const std::string& configName);

// A config name without its ".zvk" ending in any letter case ("X.ZVK" gives
// "X"): the stem that new files of the configuration are named from.
std::string configStem(const std::string& configName);

// The configuration file of a config name, searched in findConfigFile's
// order: NAME.zvk when the engine names that file NAME, else the first
// configuration file of the folder that the engine names NAME (such as
// "X.ZVK" for the name "X.ZVK"). Empty when there is none.
std::filesystem::path findConfigFileOfName(const ConfigFolders& folders, const std::string& configName);
