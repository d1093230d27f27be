/*
 * Sorts tree nodes into content nodes (text pieces, comments and processing instructions) and
 * engine children, which are everything else. It deep-copies nodes into CarriedElement trees and
 * writes such trees back under a parent. When an element has children, its own text is cleared
 * both on copying and on writing, so the content is held only once.
 */
#include "editor/model/CarriedElement.h"

#include "xml/tavrinXML.h"

namespace velkaro::editor {

namespace {

bool isWhiteSpace(const std::string& text) {
    // An empty string counts as white space.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool isContentNode(const tavrinXML::Node& node) {
    return node.name == kTextPiece || node.name == kComment || node.name == kProcessingInstruction;
}

bool isEngineChild(const tavrinXML::Node& node) { return !isContentNode(node); }

bool hasEngineChildren(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (child && isEngineChild(*child)) return true;
    }
    return false;
}

// Names beginning with '#' mark non-element nodes, and an empty name is no element.
bool isElement(const tavrinXML::Node& node) { return !node.name.empty() && node.name[0] != '#'; }

bool isCarriableElement(const tavrinXML::Node& node) {
    // Only text pieces made entirely of white space are refused; every other node can be carried.
    return !(node.name == kTextPiece && isWhiteSpace(node.text));
}

CarriedElement carryElement(const tavrinXML::Node& node) {
    CarriedElement copy{node.name, node.text, node.attributes, {}};
    for (const tavrinXML::Node* child : node.children) {
        // The copy recurses through all levels, skipping null children.
        if (child) copy.children.push_back(carryElement(*child));
    }
    // The content of an element with children is in its children: its own
    // text is the last text piece, held there already, or white space
    // between child elements.
    if (!copy.children.empty()) copy.text.clear();
    return copy;
}

tavrinXML::Node* writeCarriedNode(tavrinXML::Node& parent, const CarriedElement& element) {
    tavrinXML::Node* written = parent.addChild(element.name, element.text, element.attributes);
    for (const CarriedElement& child : element.children) writeCarriedNode(*written, child);
    if (!element.children.empty()) written->text.clear();
    return written;
}

void writeCarried(tavrinXML::Node& parent, const CarriedElements& elements) {
    for (const CarriedElement& element : elements) writeCarriedNode(parent, element);
}

void writeCarriedContent(tavrinXML::Node& element, const CarriedElement& kept) {
    // Unlike writeCarriedNode, this fills an element that already exists, replacing its attributes
    // and its text.
    element.attributes = kept.attributes;
    element.text = kept.text;
    for (const CarriedElement& child : kept.children) writeCarriedNode(element, child);
    if (!kept.children.empty()) element.text.clear();
}

}  // namespace velkaro::editor
