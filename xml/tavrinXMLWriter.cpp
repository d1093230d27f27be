// The XHTML writer: saves a Node tree as an XHTML 1.0 Transitional document.
#include "xml/tavrinXML.h"

#include <libxml/tree.h>

#include <cstdint>
#include <memory>

#include "xml/LibxmlDocument.h"
#include "xml/QuietLibxml.h"

namespace tavrinXML {

namespace {


const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

constexpr const char* kXhtmlPublicId = "-//W3C//DTD XHTML 1.0 Transitional//EN";
constexpr const char* kXhtmlSystemId = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isXmlChar(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Length of the character reference "&#..;" or "&#x..;" at pos, or 0 when
// the text there is not one that names a character XML allows.
std::size_t characterReferenceLength(const std::string& text, std::size_t pos) {
    std::size_t i = pos + 2;  // past "&#"
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex) ++i;
    const std::size_t firstDigit = i;
    std::uint32_t code = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) break;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        if (code > 0x10FFFF) return 0;
    }
    if (i == firstDigit || i >= text.size() || text[i] != ';' || !isXmlChar(code)) return 0;
    return i + 1 - pos;
}

// Length of the entity reference "&name;" at pos, or 0 when the text there
// is not a well-formed one.
std::size_t entityReferenceLength(const std::string& text, std::size_t pos) {
    std::size_t i = pos + 1;  // past "&"
    if (i >= text.size() || !(isAsciiLetter(text[i]) || text[i] == '_')) return 0;
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (!(isAsciiLetter(c) || isDigit(c) || c == '_' || c == '-' || c == '.')) break;
    }
    if (i >= text.size() || text[i] != ';') return 0;
    return i + 1 - pos;
}

bool appendText(xmlDoc* doc, xmlNode* element, const std::string& text) {
    if (text.empty()) return true;
    xmlNode* node = xmlNewDocTextLen(doc, xml(text), static_cast<int>(text.size()));
    return node && xmlAddChild(element, node);
}

// Fills an element with the given content: well-formed entity and character
// references stay references (so "&trade;" reaches the page as "&trade;"),
// everything else is text that the serialiser escapes, a bare "&" included.
bool appendContent(xmlDoc* doc, xmlNode* element, const std::string& content) {
    std::string plain;
    std::size_t pos = 0;
    while (pos < content.size()) {
        if (content[pos] == '&') {
            const bool numeric = pos + 1 < content.size() && content[pos + 1] == '#';
            const std::size_t length =
                numeric ? characterReferenceLength(content, pos) : entityReferenceLength(content, pos);
            if (length > 0) {
                if (!appendText(doc, element, plain)) return false;
                plain.clear();
                const std::string reference = content.substr(pos, length);
                xmlNode* node = numeric ? xmlNewCharRef(doc, xml(reference)) : xmlNewReference(doc, xml(reference));
                if (!node || !xmlAddChild(element, node)) return false;
                pos += length;
                continue;
            }
        }
        plain += content[pos++];
    }
    return appendText(doc, element, plain);
}

// A node without children becomes an element holding its text; a node with
// children becomes an element holding them (its own text is not written).
bool writeChild(xmlDoc* doc, xmlNode* parent, const Node& node) {
    xmlNode* element = xmlNewChild(parent, nullptr, xml(node.name), nullptr);
    if (!element) return false;
    for (const auto& [name, value] : node.attributes) {
        if (!xmlNewProp(element, xml(name), xml(value))) return false;
    }
    if (node.children.empty()) return appendContent(doc, element, node.text);
    for (const Node* child : node.children) {
        if (child && !writeChild(doc, element, *child)) return false;
    }
    return true;
}

}  // namespace

std::string literalText(const std::string& text) {
    std::string literal;
    literal.reserve(text.size());
    for (const char c : text) {
        if (c == '&')
            literal += "&amp;";
        else
            literal += c;
    }
    return literal;
}

bool Parser::writeXHTMLfile(const Node& root, const std::string& path) {
    DocumentPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!doc) return false;
    xmlNode* rootElement = xmlNewDocNode(doc.get(), nullptr, xml(root.name), nullptr);
    if (!rootElement) return false;
    xmlDocSetRootElement(doc.get(), rootElement);
    if (!xmlCreateIntSubset(doc.get(), reinterpret_cast<const xmlChar*>("html"),
                            reinterpret_cast<const xmlChar*>(kXhtmlPublicId),
                            reinterpret_cast<const xmlChar*>(kXhtmlSystemId))) {
        return false;
    }
    for (const Node* child : root.children) {
        if (child && !writeChild(doc.get(), rootElement, *child)) return false;
    }
    // A file that cannot be written is the caller's to report, in its own words.
    QuietLibxml quiet;
    return xmlSaveFormatFileEnc(path.c_str(), doc.get(), "UTF-8", 1) >= 0;
}

}  // namespace tavrinXML
