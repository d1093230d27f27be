#include "editor/model/CarriedElement.h"

#include "xml/tavrinXML.h"

namespace velkaro::editor {

bool isCarriableElement(const tavrinXML::Node& node) {
    return !node.name.empty() && node.name[0] != '#';
}

CarriedElement carryElement(const tavrinXML::Node& node) {
    CarriedElement copy{node.name, node.text, {}};
    for (const tavrinXML::Node* child : node.children) {
        if (child && isCarriableElement(*child)) copy.children.push_back(carryElement(*child));
    }
    // An element that holds other elements is written without text, so its
    // text (white space between the children) is not kept either.
    if (!copy.children.empty()) copy.text.clear();
    return copy;
}

namespace {

void writeOne(tavrinXML::Node& parent, const CarriedElement& element) {
    if (element.children.empty()) {
        parent.addChild(element.name, element.text);
        return;
    }
    tavrinXML::Node* written = parent.addChild(element.name);
    for (const CarriedElement& child : element.children) writeOne(*written, child);
}

}  // namespace

void writeCarried(tavrinXML::Node& parent, const CarriedElements& elements) {
    for (const CarriedElement& element : elements) writeOne(parent, element);
}

}  // namespace velkaro::editor
