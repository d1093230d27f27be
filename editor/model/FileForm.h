// The element a record was read from, kept whole. A record that the user has
// not changed since it was read is saved as this element, exactly as it was
// written, so that the engine reads it (and reports about it) as before:
// repeated keys, the order of keys that act on one another, comments and
// words the engine refuses all stay.
#pragma once

#include "editor/model/CarriedElement.h"

#include <memory>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class FileForm {
public:
    void keep(const tavrinXML::Node& element) { m_element = std::make_shared<const CarriedElement>(carryElement(element)); }
    void forget() { m_element.reset(); }
    bool kept() const { return m_element != nullptr; }

    // Adds the element as the last child of the parent and returns it.
    tavrinXML::Node* writeElement(tavrinXML::Node& parent) const { return writeCarriedNode(parent, *m_element); }
    // Fills an element the writer made with the kept attributes and content.
    void writeContent(tavrinXML::Node& element) const { writeCarriedContent(element, *m_element); }

private:
    // Shared between copies: a kept element never changes.
    std::shared_ptr<const CarriedElement> m_element;
};

}  // namespace velkaro::editor
