/*
 * Reads a page file whole and parses it with libxml2 without network access, while a structured
 * error handler gathers the parser's messages into a string. XPath queries then run on the parsed
 * document, with "h" bound to the XHTML namespace.
 */
#include "tests/support/XhtmlPage.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace velkarotest {
namespace {

// Appends each libxml2 message to the string passed as context, which is the page's problems
// string.
void collect(void* context, xmlErrorPtr error) {
    auto* problems = static_cast<std::string*>(context);
    if (error != nullptr && error->message != nullptr) *problems += error->message;
}

// Owns the context and the result object and frees both on leaving scope, even when evaluation
// made only one of them.
struct XPathResult {
    xmlXPathContextPtr context = nullptr;
    xmlXPathObjectPtr object = nullptr;
    ~XPathResult() {
        if (object) xmlXPathFreeObject(object);
        if (context) xmlXPathFreeContext(context);
    }
    xmlNodeSetPtr nodes() const { return object ? object->nodesetval : nullptr; }
};

void evaluate(xmlDocPtr doc, const std::string& xpath, XPathResult& result) {
    // With no document the result stays empty, so texts gives an empty list and count gives 0.
    if (doc == nullptr) return;
    result.context = xmlXPathNewContext(doc);
    xmlXPathRegisterNs(result.context, BAD_CAST "h", BAD_CAST "http://www.w3.org/1999/xhtml");
    result.object = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), result.context);
}

}  // namespace

XhtmlPage::XhtmlPage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    _text = content.str();
    // The text is kept even when the read fails; then nothing is parsed and wellFormed stays
    // false.
    if (!in) return;

    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (parser == nullptr) return;
    xmlSetStructuredErrorFunc(&_problems, collect);
    _doc = xmlCtxtReadMemory(parser, _text.data(), static_cast<int>(_text.size()), path.c_str(), nullptr,
                             XML_PARSE_NONET);
    // The handler is global, so it is cleared at once, before later parses elsewhere could add to
    // this page's problems.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    _well_formed = _doc != nullptr && parser->wellFormed;
    xmlFreeParserCtxt(parser);
}

XhtmlPage::~XhtmlPage() {
    if (_doc) xmlFreeDoc(_doc);
}

std::vector<std::string> XhtmlPage::texts(const std::string& xpath) const {
    std::vector<std::string> result;
    XPathResult found;
    evaluate(_doc, xpath, found);
    xmlNodeSetPtr nodes = found.nodes();
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
        xmlChar* content = xmlNodeGetContent(nodes->nodeTab[i]);
        // A null content still adds an empty string, so the list keeps one entry for each selected
        // node.
        result.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
        xmlFree(content);
    }
    return result;
}

int XhtmlPage::count(const std::string& xpath) const {
    XPathResult found;
    evaluate(_doc, xpath, found);
    return found.nodes() ? found.nodes()->nodeNr : 0;
}

}  // namespace velkarotest
