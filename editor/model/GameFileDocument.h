// The document the editor saves: a game_list root with the namespace and
// schema-location attributes and one game element per game record.
#pragma once

#include "editor/model/FileFrame.h"
#include "xml/tavrinXML.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velkaro::editor {

class EditorGame;

using Attribute = std::pair<std::string, std::string>;

// The maker's namespace and the address of its schema.
inline constexpr const char* kGameListNamespace = "http://www.tavrin-entertainment.com/zvk";
inline constexpr const char* kGameListSchema = "http://www.tavrin-entertainment.com/zvk/tavrin_zvk.xsd";

Attribute makeXmlnsAttribute();
Attribute makeXsiAttribute();
Attribute makeSchemaLocationAttribute();

// A new root node (the caller owns it) with the name and the attributes in
// their order.
std::unique_ptr<tavrinXML::Node> makeRootNode(const std::string& name, tavrinXML::AttributeList attributes);

// The frame of the file the games were read from: the first one a game
// holds; null for games the editor made.
const FileFrame* fileFrameOf(const std::vector<EditorGame*>& games);

// The whole document for the games, in their order. Reading a group's
// enabled text may add an empty entry to a game's group map. With the frame
// of the file the games were read from, the root keeps its attributes and
// the kept nodes between the games stay in their places; games beyond the
// places of the file come last. The root gets the three attributes above
// that it lacks where they keep every element within the readers' limits
// for attributes and namespace declarations.
std::unique_ptr<tavrinXML::Node> buildGameListDocument(const std::vector<EditorGame*>& games);

}  // namespace velkaro::editor
