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

// Writes the tree as an XML 1.0 document in UTF-8 with formatted output: the
// root's attribute pairs on the root element, every node with children as an
// element holding them, every other node as an element holding its text
// (escaped). Returns false and sets `error` when the file could not be
// written; a read-only target, a folder that does not exist and a target
// that is a folder are errors. Nodes named like the content nodes of
// CarriedElement.h become text, comments, processing instructions and
// character data. The frame's comments go around the root element.
bool writeGameListFile(const tavrinXML::Node& root, const std::string& path, std::string& error,
                       const FileFrame* frame = nullptr);

// Builds the document for the games and writes it to the path; what stood
// around and between the games in the file they were read from stays.
bool saveGameConfigurationFile(const std::vector<EditorGame*>& games, const std::string& path, std::string& error);

// Text made safe for an XML document: byte sequences that are not UTF-8 become
// U+FFFD, characters that XML 1.0 does not allow are left out.
std::string xmlSafeText(const std::string& text);

}  // namespace velkaro::editor
