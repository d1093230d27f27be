// Helpers for the model tests that read and save whole configuration files:
// the games of a file, and the list of them that a save takes.
#pragma once

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modeltest {

// The games of the file, which the test expects to read.
inline std::vector<std::unique_ptr<velkaro::editor::EditorGame>> loadGames(const std::string& path) {
    std::vector<std::unique_ptr<velkaro::editor::EditorGame>> games;
    std::string error;
    EXPECT_TRUE(velkaro::editor::loadGameConfigurationFile(path, games, error)) << error;
    return games;
}

inline std::vector<velkaro::editor::EditorGame*> gamePointers(
    const std::vector<std::unique_ptr<velkaro::editor::EditorGame>>& games) {
    std::vector<velkaro::editor::EditorGame*> result;
    for (const auto& game : games) result.push_back(game.get());
    return result;
}

}  // namespace modeltest
