#include "xml/LibxmlDocument.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "xml/AttributeCounter.h"
#include "xml/AttributeLimitedInput.h"
#include "xml/LongPartStart.h"
#include "xml/ParserFault.h"
#include "xml/QuietLibxml.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace tavrinXML {

namespace {

// White space and character data stay as they are.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Where the parser is in the file; offset -1 while it reads an entity's
// text, or a file it decodes from another encoding (whose bytes are not the
// ones it reads).
FilePlace placeOf(const xmlParserCtxt* context) {
    const xmlParserInput* input = context->input;
    if (!input || context->inputNr != 1 || !input->buf || input->buf->encoder || !input->cur || !input->base)
        return {-1, 0};
    return {static_cast<long>(input->consumed) + static_cast<long>(input->cur - input->base), input->line};
}

// A limit of ours that stopped the read, and the line it names.
struct Refusal {
    ReadProblem::Kind kind;
    int line;
    ReadProblem::LinePlace linePlace;
};

// What the parser meets while it reads one document: whether the document
// type declares entities (the declaration itself is handled as libxml2
// always handles it, so reading is unchanged), and the first error that
// stopped the parser. The parser goes on reporting after that error, and what it
// reports last is often only a consequence ("Extra content at the end of
// the document" after a text it would not take), so the first one says why.
// It also follows where the parser last finished a piece of markup, from
// where a part it refuses as too long is found again, and counts the
// attributes the document type declares for each element.
struct ReadWatch {
    xmlParserCtxt* context = nullptr;
    xmlSAXHandler handlers{};  // libxml2's own, which do the reading
    bool declared = false;
    MarkupEnd markupEnd{{0, 1}, false};
    MarkupEnd earlierMarkupEnd;
    int openElements = 0;
    bool rootEnded = false;
    std::optional<ParserFault> firstFault;
    std::unordered_map<std::string, unsigned> declaredAttributes;
    // The namespace declarations of each open element, and their sum.
    std::vector<int> namespacesDeclared;
    unsigned namespacesInScope = 0;
    // The watch's own handlers of start and end tags, which these count
    // around.
    startElementNsSAX2Func noteStart = nullptr;
    endElementNsSAX2Func noteEnd = nullptr;
    std::optional<Refusal> refusal;
    const AttributeLimitedInput* input = nullptr;
};

ReadWatch& watchOf(void* context) { return *static_cast<ReadWatch*>(static_cast<xmlParserCtxt*>(context)->_private); }

// The line the parser has reached in the file itself, also while it reads
// the text of a parameter entity.
int lineInTheFile(const xmlParserCtxt* context) {
    return context->inputNr > 0 && context->inputTab[0] ? context->inputTab[0]->line : 0;
}

// Ends the read at a declaration beyond one of our limits.
void refuse(void* context, ReadProblem::Kind kind) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    watchOf(context).refusal = Refusal{kind, lineInTheFile(parser), ReadProblem::LinePlace::WhereParserStopped};
    xmlStopParser(parser);
}

// The parser reads the text of an entity as content where the document
// refers to it, past the counting of the file's own start tags: an entity
// whose text holds a tag beyond the limit is refused where it is declared.
bool holdsTagBeyondLimit(const xmlChar* content) {
    if (!content) return false;
    AttributeCounter counter(maxAttributesPerElement());
    counter.read(reinterpret_cast<const char*>(content));
    return counter.lineOfTagBeyondLimit() != 0;
}

void noteEntityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
    ReadWatch& watch = watchOf(context);
    watch.declared = true;
    if (type == XML_INTERNAL_GENERAL_ENTITY && holdsTagBeyondLimit(content)) {
        refuse(context, ReadProblem::Kind::TooManyAttributes);
        return;
    }
    if (watch.handlers.entityDecl) watch.handlers.entityDecl(context, name, type, publicId, systemId, content);
}

void countAttributeDeclaration(void* context, const xmlChar* element, const xmlChar* name, int type, int value,
                               const xmlChar* defaultValue, xmlEnumeration* values) {
    ReadWatch& watch = watchOf(context);
    if (++watch.declaredAttributes[toText(element)] > maxDeclaredAttributesPerElement()) {
        xmlFreeEnumeration(values);  // the handler's to free
        refuse(context, ReadProblem::Kind::TooManyAttributeDeclarations);
        return;
    }
    if (watch.handlers.attributeDecl) {
        watch.handlers.attributeDecl(context, element, name, type, value, defaultValue, values);
    } else {
        xmlFreeEnumeration(values);
    }
}

void countNamespacesInScope(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                            int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                            const xmlChar** attributes) {
    ReadWatch& watch = watchOf(context);
    watch.namespacesDeclared.push_back(namespaceCount);
    watch.namespacesInScope += static_cast<unsigned>(namespaceCount);
    if (watch.namespacesInScope > maxNamespacesInScope()) {
        refuse(context, ReadProblem::Kind::TooManyNamespaces);
        return;
    }
    if (watch.noteStart)
        watch.noteStart(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                        attributes);
}

void forgetNamespacesOfElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    ReadWatch& watch = watchOf(context);
    if (!watch.namespacesDeclared.empty()) {
        watch.namespacesInScope -= static_cast<unsigned>(watch.namespacesDeclared.back());
        watch.namespacesDeclared.pop_back();
    }
    if (watch.noteEnd) watch.noteEnd(context, localName, prefix, uri);
}

// The same handler of the parser's (handlers of one type are told apart by
// the member).
template <auto handler, auto other>
constexpr bool isHandler() {
    if constexpr (std::is_same_v<decltype(handler), decltype(other)>) {
        return handler == other;
    } else {
        return false;
    }
}

// A handler of the parser's that notes where the markup it reports ends
// (and whether the root element is open), then hands it on to libxml2's own
// handler.
template <typename Handler, Handler xmlSAXHandler::*handler>
struct MarkupEndNote;

template <typename... Args, void (*xmlSAXHandler::*handler)(void*, Args...)>
struct MarkupEndNote<void (*)(void*, Args...), handler> {
    static void note(void* context, Args... args) {
        ReadWatch& watch = watchOf(context);
        auto* parser = static_cast<xmlParserCtxt*>(context);
        watch.earlierMarkupEnd = watch.markupEnd;
        watch.markupEnd = {placeOf(parser), parser->inSubset != 0};
        if constexpr (isHandler<handler, &xmlSAXHandler::startElementNs>()) ++watch.openElements;
        if constexpr (isHandler<handler, &xmlSAXHandler::endElementNs>()) watch.rootEnded = --watch.openElements == 0;
        if (watch.handlers.*handler) (watch.handlers.*handler)(context, args...);
    }
};

// A handler libxml2 leaves out stays out: the parser reads differently
// without some (CDATA sections as character data, say).
template <typename Handler, Handler xmlSAXHandler::*handler>
void noteMarkupEnds(xmlSAXHandler& handlers) {
    if (handlers.*handler) handlers.*handler = MarkupEndNote<Handler, handler>::note;
}

// Every piece of markup the parser reports, in the document and in the
// document type; character data is not markup.
void watchMarkup(xmlSAXHandler& handlers) {
    noteMarkupEnds<startDocumentSAXFunc, &xmlSAXHandler::startDocument>(handlers);
    noteMarkupEnds<internalSubsetSAXFunc, &xmlSAXHandler::internalSubset>(handlers);
    noteMarkupEnds<startElementNsSAX2Func, &xmlSAXHandler::startElementNs>(handlers);
    noteMarkupEnds<endElementNsSAX2Func, &xmlSAXHandler::endElementNs>(handlers);
    noteMarkupEnds<commentSAXFunc, &xmlSAXHandler::comment>(handlers);
    noteMarkupEnds<processingInstructionSAXFunc, &xmlSAXHandler::processingInstruction>(handlers);
    noteMarkupEnds<cdataBlockSAXFunc, &xmlSAXHandler::cdataBlock>(handlers);
    noteMarkupEnds<referenceSAXFunc, &xmlSAXHandler::reference>(handlers);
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
    watch->firstFault->stop = placeOf(context).offset;
    watch->firstFault->markupEnd = watch->markupEnd;
    watch->firstFault->earlierMarkupEnd = watch->earlierMarkupEnd;
    watch->firstFault->afterInputEnded = watch->input && watch->input->lineOfTagBeyondLimit() != 0;
    watch->firstFault->inDocumentType = context->inSubset != 0;
    watch->firstFault->root = watch->openElements > 0 ? RootElement::Open
                              : watch->rootEnded     ? RootElement::Ended
                                                     : RootElement::NotYet;
}

// What xmlCtxtReadFile does, with the file read through `input`.
DocumentPtr readFile(xmlParserCtxt& context, const std::string& path, AttributeLimitedInput& input) {
    xmlInitParser();
    xmlParserInput* file = xmlLoadExternalEntity(path.c_str(), nullptr, &context);
    if (!file) return nullptr;
    if (file->buf) input.attach(*file->buf);
    // On failure the stream is freed with its input.
    if (inputPush(&context, file) < 0) return nullptr;
    xmlCtxtUseOptions(&context, kReadOptions);
    xmlParseDocument(&context);
    input.finish();
    DocumentPtr doc(context.myDoc);
    context.myDoc = nullptr;
    if (!context.wellFormed) doc.reset();
    return doc;
}

// The first of our limits the document goes beyond: a declaration that
// stopped the parser, or a start tag that ended its input.
std::optional<Refusal> firstRefusal(const ReadWatch& watch, const AttributeLimitedInput& input) {
    const int tagLine = input.lineOfTagBeyondLimit();
    if (tagLine && (!watch.refusal || tagLine <= watch.refusal->line))
        return Refusal{ReadProblem::Kind::TooManyAttributes, tagLine, ReadProblem::LinePlace::WherePartBegins};
    return watch.refusal;
}

}  // namespace

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

// The parser refuses an element when more than xmlParserMaxDepth elements
// are open around it.
unsigned maxElementDepth() { return xmlParserMaxDepth + 1; }

// A configuration needs a handful of attributes on an element at most.
// Even with every tag at the limit, a file up to the editor's size cap reads
// about as fast as one of ordinary elements.
unsigned maxAttributesPerElement() { return 256; }

// Every start tag of the element pays for these as for the square of their
// count: with this many, a file of nothing but such tags still reads about
// as fast as one of ordinary elements.
unsigned maxDeclaredAttributesPerElement() { return 16; }

// A configuration declares two or three namespaces on its root element.
unsigned maxNamespacesInScope() { return 256; }

std::size_t maxTextLength() { return XML_MAX_TEXT_LENGTH; }

std::size_t maxLength(ReadProblem::Part part) {
    using Part = ReadProblem::Part;
    switch (part) {
    case Part::Name:
    case Part::Identifier: return XML_MAX_NAME_LENGTH;
    case Part::Tag:
    case Part::Declaration:
    case Part::WhiteSpaceBeforeRoot:
    case Part::WhiteSpaceAfterRoot:
    case Part::Unknown: return XML_MAX_LOOKUP_LIMIT;
    default: return XML_MAX_TEXT_LENGTH;
    }
}

DocumentPtr readDocumentFile(const std::string& path, std::string& error, ReadProblem* problem) {
    ReadProblem found;
    DocumentPtr doc;
    {
        QuietLibxml quiet;
        // Outlives the context, which frees the file's input.
        AttributeLimitedInput input(maxAttributesPerElement());
        const std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
        if (context && context->sax) {
            ReadWatch watch;
            watch.context = context.get();
            watch.handlers = *context->sax;
            context->sax->entityDecl = noteEntityDeclaration;
            context->sax->attributeDecl = countAttributeDeclaration;
            watchMarkup(*context->sax);
            watch.noteStart = context->sax->startElementNs;
            watch.noteEnd = context->sax->endElementNs;
            context->sax->startElementNs = countNamespacesInScope;
            context->sax->endElementNs = forgetNamespacesOfElement;
            context->sax->serror = noteError;
            context->_private = &watch;
            watch.input = &input;
            doc = readFile(*context, path, input);
            found.declaresEntities = watch.declared;
            // Whichever comes first in the file says why. The parser's fault
            // after the end of its input follows from that end, wherever the
            // cut left the parser (it may be inside an earlier element).
            const std::optional<Refusal> refusal = firstRefusal(watch, input);
            const std::optional<ParserFault>& fault = watch.firstFault;
            if (refusal && (!fault || fault->afterInputEnded || refusal->line <= fault->line)) {
                doc.reset();
                found.kind = refusal->kind;
                found.line = refusal->line;
                found.linePlace = refusal->linePlace;
            } else if (!doc) {
                const xmlError* last = xmlCtxtGetLastError(context.get());
                describe(watch.firstFault ? watch.firstFault
                                          : (last ? std::optional(faultOf(*last)) : std::nullopt),
                         path, found);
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
