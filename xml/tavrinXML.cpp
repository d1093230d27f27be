// Node tree, the process's parser object and the reader that turns a file
// into a Node tree.
#include "xml/tavrinXML.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <memory>

#include "xml/LibxmlDocument.h"

namespace tavrinXML {

// ---------------------------------------------------------------- Node

Node::Node(const std::string& name) : name(name) {}

Node::Node(const std::string& name, const std::string& text) : name(name), text(text) {}

// Each child pointer in the list is owned here. The parent pointer is never followed.
Node::~Node() {
    for (Node* child : children) delete child;
}

Node* Node::addChild(const std::string& childName) {
    return addChild(childName, std::string(), AttributeList());
}

Node* Node::addChild(const std::string& childName, const std::string& childText) {
    return addChild(childName, childText, AttributeList());
}

Node* Node::addChild(const std::string& childName, const AttributeList& childAttributes) {
    return addChild(childName, std::string(), childAttributes);
}

Node* Node::addChild(const std::string& childName, const std::string& childText,
                     const AttributeList& childAttributes) {
    // The child stays in unique_ptr until it is in the list: if push_back throws, it is freed
    // instead of lost.
    auto child = std::make_unique<Node>(childName, childText);
    child->attributes = childAttributes;
    children.push_back(child.get());
    return child.release();
}

// ---------------------------------------------------------------- Parser

boost::shared_ptr<Parser> Parser::getInstance() {
    // A function-local static is initialised once, even across threads, so xmlInitParser runs
    // before the first Parser exists and only that one time.
    static const boost::shared_ptr<Parser> instance = [] {
        xmlInitParser();
        return boost::shared_ptr<Parser>(new Parser());
    }();
    return instance;
}

Node* Parser::parseXMLfile(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    const DocumentPtr doc = readDocumentFile(path, error);
    if (!doc) {
        errors.push_back(error + "\n");
        return nullptr;
    }
    // The Node tree holds std::string values of its own, so it outlives doc, which is freed when
    // this returns.
    return parseNode(xmlDocGetRootElement(doc.get()), nullptr, 0);
}

Node* Parser::parseNode(_xmlNode* node, Node* parent, int depth) {
    if (!node) return nullptr;

    switch (node->type) {
    case XML_TEXT_NODE:
        // The last text piece of an element is its text; whitespace between
        // child elements is a piece like any other.
        if (parent) parent->text = toText(node->content);
        return nullptr;
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // Neither carries configuration data.
        return nullptr;
    case XML_ENTITY_REF_NODE:
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL:
    case XML_DTD_NODE:
        // Never expanded or walked: an entity's children are shared with
        // every other reference to it.
        return nullptr;
    default:
        break;
    }

    // Held in unique_ptr so that an exception while converting the children frees the part of the
    // subtree already built.
    auto converted = std::make_unique<Node>(toText(node->name));
    converted->parent = parent;

    if (node->type == XML_CDATA_SECTION_NODE) {
        // libxml2's own name for the node is replaced by this fixed one.
        converted->name = "#cdata-section";
        converted->text = toText(node->content);
        return converted.release();
    }
    if (node->type != XML_ELEMENT_NODE) {
        // Any other node type is kept as a childless node under libxml2's name, after the notice.
        std::fputs("Unknown xmlpp node type.\n", stdout);
        return converted.release();
    }

    for (xmlNode* child = node->children; child; child = child->next) {
        // Released into the list only after push_back succeeds, for the same reason as in
        // addChild.
        std::unique_ptr<Node> result(parseNode(child, converted.get(), depth + 1));
        if (result) {
            converted->children.push_back(result.get());
            result.release();
        }
    }
    return converted.release();
}

}  // namespace tavrinXML
