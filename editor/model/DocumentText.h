// The text of the document a save writes: an XML 1.0 document in UTF-8,
// laid out as libxml2's formatted output lays it out (one element per line,
// indented by two spaces per level up to thirty levels; an element that
// holds text or CDATA keeps its content as it stands). A start tag is
// written no longer than the reader took it in (the reader holds a tag whole
// and counts its bytes): an attribute value is quoted with the quote
// character it holds fewer of, and its ">" stays as it is. The readers'
// limits are checked on each part as it is written (SavedFileLimits.h).
#pragma once

#include "editor/model/FileFrame.h"

#include <string>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class SavedFileLimits;

// The document of the tree: the root's attribute pairs on the root element,
// every node with children as an element holding them, every other node as
// an element holding its text (escaped). Nodes named like the content nodes
// of CarriedElement.h become text, comments, processing instructions and
// character data. The frame's comments go around the root element. False,
// with the reason in `error`, for an element name that XML does not allow.
bool documentText(const tavrinXML::Node& root, const FileFrame* frame, SavedFileLimits& limits, std::string& text,
                  std::string& error);

}  // namespace velkaro::editor
