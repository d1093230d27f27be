#include "xml/LibxmlDocument.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <memory>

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

struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Notes whether the document type declares entities; the declaration itself
// is handled as libxml2 always handles it, so reading is unchanged.
struct EntityWatch {
    entityDeclSAXFunc declare = nullptr;
    bool declared = false;
};

void noteEntityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
    auto* watch = static_cast<EntityWatch*>(static_cast<xmlParserCtxt*>(context)->_private);
    watch->declared = true;
    if (watch->declare) watch->declare(context, name, type, publicId, systemId, content);
}

std::string withoutLineEnd(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void describe(const xmlError* failure, ReadProblem& problem) {
    if (!failure || failure->domain == XML_FROM_IO || failure->code == XML_IO_LOAD_ERROR) {
        problem.kind = ReadProblem::Kind::CannotOpen;
        return;
    }
    problem.line = failure->line;
    problem.column = failure->int2;
    problem.message = withoutLineEnd(failure->message);
    // The parser reports its depth limit as an internal error of this text.
    const bool tooDeep = failure->code == XML_ERR_INTERNAL_ERROR && failure->message &&
                         std::strncmp(failure->message, "Excessive depth", 15) == 0;
    problem.kind = tooDeep ? ReadProblem::Kind::TooDeep : ReadProblem::Kind::NotWellFormed;
}

}  // namespace

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

unsigned maxElementDepth() { return xmlParserMaxDepth; }

DocumentPtr readDocumentFile(const std::string& path, std::string& error, ReadProblem* problem) {
    ReadProblem found;
    DocumentPtr doc;
    {
        QuietLibxml quiet;
        const std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
        if (context && context->sax) {
            EntityWatch watch{context->sax->entityDecl, false};
            context->sax->entityDecl = noteEntityDeclaration;
            context->_private = &watch;
            doc.reset(xmlCtxtReadFile(context.get(), path.c_str(), nullptr, kReadOptions));
            found.declaresEntities = watch.declared;
            if (!doc) describe(xmlCtxtGetLastError(context.get()), found);
        } else {
            found.kind = ReadProblem::Kind::CannotOpen;
        }
    }
    if (!doc) {
        error = "Parser::parseXMLfile:  Error opening file: " + path;
    } else if (!xmlDocGetRootElement(doc.get())) {
        found.kind = ReadProblem::Kind::NoRootElement;
        error = "Parser::parseXMLfile:  Error finding root node in document";
        doc.reset();
    }
    if (problem) *problem = found;
    return doc;
}

}  // namespace tavrinXML
