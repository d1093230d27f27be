// Writing the editor's document to disk. The file is written in full to a
// private temporary file beside the target and then renamed over it, so a
// failed save never leaves a partial file and the original stays whole. A
// save also removes the temporary files that its own earlier saves left
// when they were killed before their rename (SaveTemporaryFiles.h).
#pragma once

#include "editor/model/FileFrame.h"

#include <string>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class EditorGame;

// Writes the tree as the document DocumentText.h describes. Returns false
// and sets `error` when the file could not be written; a read-only target, a
// folder that does not exist, a target that is a folder, a pipe or a device,
// and a document that the readers would refuse to read back (SavedFileLimits.h,
// found before anything is written) are errors.
bool writeGameListFile(const tavrinXML::Node& root, const std::string& path, std::string& error,
                       const FileFrame* frame = nullptr);

// Builds the document for the games and writes it to the path; what stood
// around and between the games in the file they were read from stays.
bool saveGameConfigurationFile(const std::vector<EditorGame*>& games, const std::string& path, std::string& error);

}  // namespace velkaro::editor
