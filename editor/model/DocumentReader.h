// The editor's reader of configuration files. It reads a file with the same
// parser settings as the engine's reader and gives every element the name,
// text and children that the engine's reader gives it (the local name, the
// last text piece as its text, character data as a "#cdata-section" child,
// entity references skipped), and keeps besides what the engine's reader
// drops, so that a save can write it back: comments, processing
// instructions, attributes, text pieces beside other content (see
// CarriedElement.h) and the comments around the root element.
#pragma once

#include "editor/model/CarriedElement.h"

#include <memory>
#include <string>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

struct ReadDocument {
    std::unique_ptr<tavrinXML::Node> root;
    CarriedElements prolog;  // comments and processing instructions before the root element
    CarriedElements epilog;  // and after it
};

// Reads the file; false with a text that says why when the file cannot be
// read, is not well-formed (the parser's first fault is named), goes beyond
// one of the readers' limits (xml/LibxmlDocument.h: its size, its nodes, its
// nesting, a part longer than its limit and the like), or holds no root
// element. A file whose document type declares entities is refused too: the
// editor could not write them back, and a file of declarations can make a
// document grow beyond any size.
bool readDocument(const std::string& path, ReadDocument& document, std::string& error);

}  // namespace velkaro::editor
