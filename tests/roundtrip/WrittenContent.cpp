/*
 * Parses an XML file with libxml2, network access off, into one line per element, attribute,
 * comment, processing instruction and CDATA section, then sorts the lines. Text nodes and the root
 * element's attributes are left out. A file that does not parse gives an empty list.
 */
#include "tests/roundtrip/WrittenContent.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace roundtrip {
namespace {

// A null libxml string becomes "".
std::string text(const xmlChar* value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// The root's attributes are the save's own (namespace and schema).
void collect(xmlNode* node, bool root, std::vector<std::string>& out) {
    switch (node->type) {
    case XML_ELEMENT_NODE:
        out.push_back("element " + text(node->name));
        // For the root, this loop condition skips all of its attributes.
        for (xmlAttr* attribute = node->properties; attribute && !root; attribute = attribute->next) {
            // xmlNodeGetContent returns a new string, which must be released with xmlFree.
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
            out.push_back("attribute " + text(attribute->name) + "=" + text(value));
            xmlFree(value);
        }
        for (xmlNode* child = node->children; child; child = child->next) collect(child, false, out);
        break;
    case XML_COMMENT_NODE: out.push_back("comment " + text(node->content)); break;
    case XML_PI_NODE: out.push_back("instruction " + text(node->name) + " " + text(node->content)); break;
    case XML_CDATA_SECTION_NODE: out.push_back("character data " + text(node->content)); break;
    default: break;
    }
}

}  // namespace

std::vector<std::string> writtenContent(const std::string& path) {
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
    std::vector<std::string> out;
    if (!doc) return out;
    // Comments and instructions outside the root are siblings at this level; only the root element
    // is flagged.
    for (xmlNode* node = doc->children; node; node = node->next) {
        collect(node, node == xmlDocGetRootElement(doc.get()), out);
    }
    // Sorting drops nesting and order, so two files holding the same elements under different
    // parents give the same list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace roundtrip
