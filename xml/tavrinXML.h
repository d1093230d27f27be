// XML wrapper over libxml2's tree interface: an owned tree of element names,
// texts and children (Node), a reader that builds it from a file and a writer
// that saves a tree as an XHTML document (Parser).
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <utility>
#include <vector>

struct _xmlNode;

namespace tavrinXML {

using AttributeList = std::vector<std::pair<std::string, std::string>>;

class Node {
public:
    explicit Node(const std::string& name);
    Node(const std::string& name, const std::string& text);
    ~Node();  // deletes the children first, recursively
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Each builder creates a node, appends it to children and returns it;
    // parent stays unset.
    Node* addChild(const std::string& name);
    Node* addChild(const std::string& name, const std::string& text);
    Node* addChild(const std::string& name, const AttributeList& attributes);
    Node* addChild(const std::string& name, const std::string& text, const AttributeList& attributes);

    std::string name;
    std::string text;
    std::vector<Node*> children;  // owned, document order
    Node* parent = nullptr;       // set by the reader only; null for the root
    AttributeList attributes;     // written by the writers, never filled by the reader
};

class Parser {
public:
    // The process's one parser, created on first use.
    static boost::shared_ptr<Parser> getInstance();

    // The root of the file's tree (caller owns it), or null after appending
    // one error text that ends with a line end. Never touches the network,
    // never loads an external DTD or entity and never expands entities.
    Node* parseXMLfile(const std::string& path, std::vector<std::string>& errors);

    // Converts one libxml2 node and its subtree; used by parseXMLfile.
    // A text piece replaces the parent's text (the last piece wins) and gives
    // null; comments, processing instructions and entity references give
    // null; a CDATA section gives a "#cdata-section" node holding its text.
    Node* parseNode(_xmlNode* node, Node* parent, int depth);

    // Writes the tree as an XHTML 1.0 Transitional document in UTF-8. In leaf
    // texts well-formed references ("&trade;", "&#169;") stay references and
    // any other "&" is escaped. False when the file could not be written.
    bool writeXHTMLfile(const Node& root, const std::string& path);
};

// The leaf text that writeXHTMLfile writes as exactly these characters: every
// "&" becomes "&amp;", so nothing in it is taken for a reference. For texts
// that come from outside (names, descriptions) and must show as written.
std::string literalText(const std::string& text);

}  // namespace tavrinXML
