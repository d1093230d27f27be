/*
 * Finds configuration files on disk. standardConfigFolders fills the folder set for this run,
 * listConfigFiles lists the .zvk files of a folder, and the name helpers map between file names
 * and the config names the engine uses. findConfigFileOfName joins the two: it searches the user's
 * configs first and compares names through configNameOfFile, so a lookup agrees with how the
 * engine names files.
 */
#include "runtime/app/ConfigFolders.h"

#include "gui/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <system_error>

std::array<std::filesystem::path, 3> ConfigFolders::loadOrder() const
{
    // The user's folder comes last here but first in searchOrder: loading goes from the shipped
    // folders to the user's own, while lookups prefer the user's file.
    return {programFolder / "configs", programFolder / ".." / "configs", userConfigFolder()};
}

ConfigFolders standardConfigFolders()
{
    ConfigFolders folders;
    folders.programFolder = QCoreApplication::applicationDirPath().toStdString();
    folders.userFolder = standardUserFolder();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime location, sheetFolder stays empty, which means no sheets.
    if (!runtime.isEmpty())
        folders.sheetFolder = std::filesystem::path(runtime.toStdString()) / "velkaro-binding-sheets";
    folders.homeFolder = QDir::homePath().toStdString();
    return folders;
}

namespace {

bool hasConfigExtension(const std::string& name)
{
    // Example: "A.ZvK" has the extension; a name of fewer than four characters never has it.
    if (name.size() < 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    // Each byte passes to tolower as an unsigned char, so bytes above 127 are valid input.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zvk";
}

}  // namespace

std::vector<std::filesystem::path> listConfigFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A missing or unreadable folder gives an empty list rather than an error, and an entry whose
    // kind cannot be read is skipped.
    if (error)
        return files;
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code kindError;
        if (!entry.is_regular_file(kindError) || !hasConfigExtension(entry.path().filename().string()))
            continue;
        files.push_back(entry.path());
    }
    // Names compare by byte, so "B.zvk" comes before "a.zvk".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

namespace {

// The places a configuration file is looked for, in order.
std::array<std::filesystem::path, 3> searchOrder(const ConfigFolders& folders)
{
    return {folders.userConfigFolder(), folders.programFolder / "configs", folders.programFolder / ".." / "configs"};
}

bool isFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path findConfigFile(const ConfigFolders& folders, const std::string& fileName)
{
    if (fileName.empty())
        return {};
    for (const std::filesystem::path& folder : searchOrder(folders)) {
        const std::filesystem::path candidate = folder / fileName;
        if (isFile(candidate))
            return candidate;
    }
    return {};
}

std::string configNameOfFile(const std::string& fileName)
{
    const size_t separator = fileName.find_last_of("/\\");
    std::string name = separator == std::string::npos ? fileName : fileName.substr(separator + 1);
    // Only the first ".zvk", and only in lower case: "a.zvk.zvk" gives "a.zvk", "b.zvkc.zvk" gives
    // "bc.zvk", and "X.ZVK" stays whole.
    const size_t extension = name.find(".zvk");
    if (extension != std::string::npos)
        name.erase(extension, 4);
    return name;
}

std::string configFileNameFor(const std::string& configName)
{
    return hasConfigExtension(configName) ? configName : configName + ".zvk";
}

std::string configStem(const std::string& configName)
{
    return hasConfigExtension(configName) ? configName.substr(0, configName.size() - 4) : configName;
}

std::filesystem::path findConfigFileOfName(const ConfigFolders& folders, const std::string& configName)
{
    if (configName.empty())
        return {};
    for (const std::filesystem::path& folder : searchOrder(folders)) {
        const std::filesystem::path usual = folder / (configName + ".zvk");
        // The direct path is checked first but is used only when the engine gives it the same
        // name: for "b.zvkc" the file "b.zvkc.zvk" is named "bc.zvk", so the folder is listed
        // instead. Each folder is searched fully before the next one is tried.
        if (isFile(usual) && configNameOfFile(usual.filename().string()) == configName)
            return usual;
        for (const std::filesystem::path& file : listConfigFiles(folder)) {
            if (configNameOfFile(file.filename().string()) == configName)
                return file;
        }
    }
    return {};
}
