// Reading a game configuration file into game records.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velkaro::editor {

class EditorGame;

// Reads every game element of the file's game_list root into a new record
// (its group index rebuilt, and what the file holds besides its games given
// to it) and replaces `games` with them. Returns false and sets `error`,
// leaving `games` alone, when the file cannot be read (DocumentReader.h says
// why) or its root is not game_list (it holds no game list).
bool loadGameConfigurationFile(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                               std::string& error);

}  // namespace velkaro::editor
