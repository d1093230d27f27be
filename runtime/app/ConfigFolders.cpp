#include "runtime/app/ConfigFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>
#include <system_error>

std::array<std::filesystem::path, 3> ConfigFolders::loadOrder() const
{
    return {programFolder / "configs", programFolder / ".." / "configs", userConfigFolder()};
}

ConfigFolders standardConfigFolders()
{
    ConfigFolders folders;
    folders.programFolder = QCoreApplication::applicationDirPath().toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folders.userFolder = std::filesystem::path(documents.toStdString()) / "Tavrin Entertainment" / "Velkaro 2";
    return folders;
}

namespace {

bool hasConfigExtension(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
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
    if (error)
        return files;
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code kindError;
        if (!entry.is_regular_file(kindError) || !hasConfigExtension(entry.path().filename().string()))
            continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::filesystem::path findConfigFile(const ConfigFolders& folders, const std::string& fileName)
{
    const std::filesystem::path places[] = {folders.userConfigFolder(), folders.programFolder / "configs",
                                            folders.programFolder / ".." / "configs"};
    for (const std::filesystem::path& folder : places) {
        std::error_code error;
        const std::filesystem::path candidate = folder / fileName;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return {};
}
