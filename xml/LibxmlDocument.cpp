#include "xml/LibxmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace tavrinXML {

namespace {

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

// White space and character data stay as they are.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

DocumentPtr readDocumentFile(const std::string& path, std::string& error) {
    DocumentPtr doc;
    {
        QuietLibxml quiet;
        doc.reset(xmlReadFile(path.c_str(), nullptr, kReadOptions));
    }
    if (!doc) {
        error = "Parser::parseXMLfile:  Error opening file: " + path;
        return nullptr;
    }
    if (!xmlDocGetRootElement(doc.get())) {
        error = "Parser::parseXMLfile:  Error finding root node in document";
        return nullptr;
    }
    return doc;
}

}  // namespace tavrinXML
