#include "xml/LibxmlDocument.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <memory>
#include <optional>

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

std::string withoutLineEnd(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// One error of the parser, kept beyond the parser's own record of it.
struct ParserFault {
    int domain = 0;
    int code = 0;
    int line = 0;
    int column = 0;
    std::string message;
};

ParserFault faultOf(const xmlError& error) {
    return {error.domain, error.code, error.line, error.int2, withoutLineEnd(error.message)};
}

// What the parser meets while it reads one document: whether the document
// type declares entities (the declaration itself is handled as libxml2
// always handles it, so reading is unchanged), and the first error that
// stopped the parser. The parser goes on reporting after that error, and what it
// reports last is often only a consequence ("Extra content at the end of
// the document" after a text it would not take), so the first one says why.
struct ReadWatch {
    xmlParserCtxt* context = nullptr;
    entityDeclSAXFunc declare = nullptr;
    bool declared = false;
    std::optional<ParserFault> firstFault;
};

void noteEntityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
    auto* watch = static_cast<ReadWatch*>(static_cast<xmlParserCtxt*>(context)->_private);
    watch->declared = true;
    if (watch->declare) watch->declare(context, name, type, publicId, systemId, content);
}

// An error after which the parser gives up the document: a fatal one, or a
// failed allocation, as which it also reports its size limits (it stops
// there, though the error is not marked fatal).
bool stopsTheParser(const xmlError& error) {
    return error.level == XML_ERR_FATAL || error.code == XML_ERR_NO_MEMORY;
}

// Receives every error of the read, ours and those of the parsers libxml2
// makes for an entity's replacement text (whose places are in that text,
// not in the file); only the document's own errors that stop the parser are
// kept, and no failure to open a file, which the last error reports.
void noteError(void* data, xmlError* error) {
    auto* context = static_cast<xmlParserCtxt*>(data);
    auto* watch = context ? static_cast<ReadWatch*>(context->_private) : nullptr;
    if (!watch || watch->context != context || !error || !stopsTheParser(*error) || error->domain == XML_FROM_IO ||
        watch->firstFault)
        return;
    watch->firstFault = faultOf(*error);
}

void describe(const std::optional<ParserFault>& fault, ReadProblem& problem) {
    if (!fault || fault->domain == XML_FROM_IO || fault->code == XML_IO_LOAD_ERROR) {
        problem.kind = ReadProblem::Kind::CannotOpen;
        return;
    }
    problem.line = fault->line;
    problem.column = fault->column;
    problem.message = fault->message;
    // The parser reports its depth limit as an internal error of this text,
    // and a text beyond its size limit as a failed allocation of this one.
    if (fault->code == XML_ERR_INTERNAL_ERROR && fault->message.rfind("Excessive depth", 0) == 0)
        problem.kind = ReadProblem::Kind::TooDeep;
    else if (fault->message.find("huge text node") != std::string::npos)
        problem.kind = ReadProblem::Kind::TextTooLong;
    else
        problem.kind = ReadProblem::Kind::NotWellFormed;
}

}  // namespace

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

// The parser refuses an element when more than xmlParserMaxDepth elements
// are open around it.
unsigned maxElementDepth() { return xmlParserMaxDepth + 1; }

std::size_t maxTextLength() { return XML_MAX_TEXT_LENGTH; }

DocumentPtr readDocumentFile(const std::string& path, std::string& error, ReadProblem* problem) {
    ReadProblem found;
    DocumentPtr doc;
    {
        QuietLibxml quiet;
        const std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
        if (context && context->sax) {
            ReadWatch watch;
            watch.context = context.get();
            watch.declare = context->sax->entityDecl;
            context->sax->entityDecl = noteEntityDeclaration;
            context->sax->serror = noteError;
            context->_private = &watch;
            doc.reset(xmlCtxtReadFile(context.get(), path.c_str(), nullptr, kReadOptions));
            found.declaresEntities = watch.declared;
            if (!doc) {
                const xmlError* last = xmlCtxtGetLastError(context.get());
                describe(watch.firstFault ? watch.firstFault
                                          : (last ? std::optional(faultOf(*last)) : std::nullopt),
                         found);
            }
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
