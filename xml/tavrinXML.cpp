// Node tree, the process's parser object and the reader that turns a file
// into a Node tree.
#include "xml/tavrinXML.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdio>
#include <memory>

namespace tavrinXML {

// ---------------------------------------------------------------- Node

Node::Node(const std::string& name) : name(name) {}

Node::Node(const std::string& name, const std::string& text) : name(name), text(text) {}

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
    auto child = std::make_unique<Node>(childName, childText);
    child->attributes = childAttributes;
    children.push_back(child.get());
    return child.release();
}

// ---------------------------------------------------------------- Parser

boost::shared_ptr<Parser> Parser::getInstance() {
    static const boost::shared_ptr<Parser> instance = [] {
        xmlInitParser();
        return boost::shared_ptr<Parser>(new Parser());
    }();
    return instance;
}

namespace {

struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

void ignoreMessage(void*, const char*, ...) {}

// Silences libxml2's own messages on this thread for as long as it lives
// (file access errors bypass the parser's options).
class QuietLibxml {
public:
    QuietLibxml() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~QuietLibxml() { xmlSetGenericErrorFunc(context_, handler_); }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc handler_;
    void* context_;
};

// Network access is refused, entities are never substituted and no external
// DTD is loaded: a configuration file cannot make the reader fetch anything
// or blow up in size. libxml2's own messages are silenced because failures
// are reported through the caller's error list.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

Node* Parser::parseXMLfile(const std::string& path, std::vector<std::string>& errors) {
    DocumentPtr doc;
    {
        QuietLibxml quiet;
        doc.reset(xmlReadFile(path.c_str(), nullptr, kReadOptions));
    }
    if (!doc) {
        errors.push_back("Parser::parseXMLfile:  Error opening file: " + path + "\n");
        return nullptr;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) {
        errors.push_back("Parser::parseXMLfile:  Error finding root node in document\n");
        return nullptr;
    }
    return parseNode(root, nullptr, 0);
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

    auto converted = std::make_unique<Node>(toText(node->name));
    converted->parent = parent;

    if (node->type == XML_CDATA_SECTION_NODE) {
        converted->name = "#cdata-section";
        converted->text = toText(node->content);
        return converted.release();
    }
    if (node->type != XML_ELEMENT_NODE) {
        std::fputs("Unknown xmlpp node type.\n", stdout);
        return converted.release();
    }

    for (xmlNode* child = node->children; child; child = child->next) {
        std::unique_ptr<Node> result(parseNode(child, converted.get(), depth + 1));
        if (result) {
            converted->children.push_back(result.get());
            result.release();
        }
    }
    return converted.release();
}

}  // namespace tavrinXML
