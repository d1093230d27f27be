/*
 * Checks the path one step at a time, and the first failed check fills reason and returns false.
 * The checks are existence, folder, other non-regular file, size limit and openability. Only then
 * does it hand the path to the game file loader. Games are replaced only on full success.
 */
#include "editor/main/ConfigurationReading.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"

#include <filesystem>
#include <fstream>

namespace velkaro::editor {

bool readConfiguration(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                       std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code overloads never throw. A failed status query gives an unknown status that
    // fs::exists treats as absent, so such a path is reported as not existing.
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        reason = "The file does not exist.";
        return false;
    }
    if (fs::is_directory(status)) {
        reason = "This is a folder, not a file.";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        reason = "This is not a regular file.";
        return false;
    }
    // When the size cannot be read, the limit is skipped and the later steps decide. The MB figure
    // is divided as whole numbers, so a file of 3.5 MB is shown as 3.
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxConfigurationBytes) {
        reason = "The file is too large to be a game configuration (" + std::to_string(size / (1024 * 1024)) +
                 " MB).";
        return false;
    }
    if (!std::ifstream(path, std::ios::binary).is_open()) {
        reason = "The file cannot be read (no permission).";
        return false;
    }
    // Loading into a local vector leaves the caller's games untouched if the loader fails partway.
    std::vector<std::unique_ptr<EditorGame>> read;
    if (!loadGameConfigurationFile(path, read, reason)) return false;
    games = std::move(read);
    return true;
}

}  // namespace velkaro::editor
