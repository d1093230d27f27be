/*
 * Checks that the path can be opened, then loads into a local list that replaces games only on
 * success.
 */
#include "editor/model/ConfigurationReading.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "xml/ReadFailureReasons.h"

#include <utility>

namespace velkaro::editor {

bool readConfiguration(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                       std::string& reason) {
    // A non-empty reason ends the read before the loader runs.
    reason = tavrinXML::whyFileCannotBeOpened(path);
    if (!reason.empty()) return false;
    std::vector<std::unique_ptr<EditorGame>> read;
    if (!loadGameConfigurationFile(path, read, reason)) return false;
    games = std::move(read);
    return true;
}

}  // namespace velkaro::editor
