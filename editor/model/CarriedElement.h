// Child elements that a record does not model but keeps for the file: they
// are copied when read and written back unchanged, so that a key the editor
// does not show still reaches the engine after a save.
#pragma once

#include <string>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

struct CarriedElement {
    std::string name;
    std::string text;
    std::vector<CarriedElement> children;

    bool operator==(const CarriedElement&) const = default;
};

using CarriedElements = std::vector<CarriedElement>;

// True when the node is an element that can be carried (character data that
// the reader keeps as pseudo-children is not).
bool isCarriableElement(const tavrinXML::Node& node);

// A copy of the node and its element children.
CarriedElement carryElement(const tavrinXML::Node& node);

// Appends the carried elements to the parent node, in order.
void writeCarried(tavrinXML::Node& parent, const CarriedElements& elements);

}  // namespace velkaro::editor
