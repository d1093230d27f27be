// What the editor keeps of a file exactly as it was written: elements it
// does not model, comments, processing instructions, character data and the
// elements of records the user has not changed. A kept node is a value copy
// of a node of the document tree (its name, attributes, text and content)
// and is written back unchanged.
//
// Besides elements, a document tree of the editor's reader holds content
// nodes that the engine's reader does not see: text pieces ("#text"),
// comments ("#comment") and processing instructions ("#pi", the target in
// the attribute "target"). Character data ("#cdata-section") is seen by the
// engine's reader as a child, so it is no content node.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

inline constexpr std::string_view kTextPiece = "#text";
inline constexpr std::string_view kComment = "#comment";
inline constexpr std::string_view kProcessingInstruction = "#pi";
inline constexpr std::string_view kCharacterData = "#cdata-section";

struct CarriedElement {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<CarriedElement> children;

    bool operator==(const CarriedElement&) const = default;
};

using CarriedElements = std::vector<CarriedElement>;

// True for a text piece, comment or processing instruction: content the
// engine's reader skips.
bool isContentNode(const tavrinXML::Node& node);
// True for what the engine's reader sees as a child: an element or
// character data.
bool isEngineChild(const tavrinXML::Node& node);
// True when the node has a child the engine's reader sees; an element
// without one is read in its short form (its text is its value).
bool hasEngineChildren(const tavrinXML::Node& node);
// True for an element (not character data, not a content node).
bool isElement(const tavrinXML::Node& node);

// True when the node can be kept: anything but a text piece of white space
// only (the writer lays out elements itself).
bool isCarriableElement(const tavrinXML::Node& node);

// A copy of the node with its attributes and all its content.
CarriedElement carryElement(const tavrinXML::Node& node);

// Appends the kept nodes to the parent node, in order.
void writeCarried(tavrinXML::Node& parent, const CarriedElements& elements);
// Appends one kept node to the parent and returns it.
tavrinXML::Node* writeCarriedNode(tavrinXML::Node& parent, const CarriedElement& element);
// Copies the attributes and the content of a kept element into an element
// that the writer made (of the same name).
void writeCarriedContent(tavrinXML::Node& element, const CarriedElement& kept);

}  // namespace velkaro::editor
