// A plain-text listing of everything the model holds for a game (every text
// of every record, the lists, groups and kept elements), for comparing two
// readings of a file and for diagnostics.
#pragma once

#include <string>
#include <vector>

namespace velkaro::editor {

class EditorGame;

std::string dumpGame(const EditorGame& game);
std::string dumpGames(const std::vector<const EditorGame*>& games);

}  // namespace velkaro::editor
