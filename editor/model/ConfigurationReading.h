// Reading a configuration file for the editor's Open and velkaro-resave,
// with the reason when it cannot be read: a missing or unreadable file, a
// folder (ReadFailureReasons.h), and what the document reader refuses (a
// file too large to be a configuration, entity declarations, nesting beyond
// the limit, a document that is not well-formed XML with where it fails, one
// whose root is not game_list).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velkaro::editor {

class EditorGame;

// Configurations are a few hundred kilobytes at most; the document reader
// refuses a file of more bytes than tavrinXML::maxFileBytes(), as it reads
// it. With its other limits (xml/LibxmlDocument.h), which keep the parser's
// work on each element small and the number of nodes within what fits in
// memory, that bounds the read: a few seconds per ten megabytes.
//
// Fills games with the games of the file (none is possible) and returns
// true; or returns false with the reason and leaves games alone.
bool readConfiguration(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                       std::string& reason);

}  // namespace velkaro::editor
