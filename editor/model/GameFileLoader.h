// Reading a game configuration file into game records.
#pragma once

#include "editor/model/FileFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace velkaro::editor {

class EditorGame;

// Reads every game element of the file's game_list root into a new record
// (its group index rebuilt) and replaces `games` with them; the frame, when
// given, receives what the file holds besides its games. Returns false and
// sets `error`, leaving `games` and the frame alone, when the file cannot be
// read or its root is not game_list.
bool loadGameConfigurationFile(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                               std::string& error, FileFrame* frame = nullptr);

}  // namespace velkaro::editor
