#include "xml/LibxmlDocument.h"

#include <libxml/SAX2.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "xml/AttributeCounter.h"
#include "xml/LimitedInput.h"
#include "xml/LongPartStart.h"
#include "xml/ParserFault.h"
#include "xml/QuietLibxml.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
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
// where a part it refuses as too long is found again, counts the
// attributes the document type declares for each element, and counts the
// nodes of the document.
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
    // The names listed in the declarations the parser has read, also those
    // of the text of parameter entities.
    unsigned listedNames = 0;
    // The namespace declarations of each open element, and their sum.
    std::vector<int> namespacesDeclared;
    unsigned namespacesInScope = 0;
    // The watch's own handlers of start and end tags, which these count
    // around.
    startElementNsSAX2Func noteStart = nullptr;
    endElementNsSAX2Func noteEnd = nullptr;
    unsigned long nodes = 0;
    // A run of text, or of CDATA, that the tree builder adds to one node.
    enum class Run { None, Text, CharacterData };
    Run run = Run::None;
    std::optional<Refusal> refusal;
    const LimitedInput* input = nullptr;
};

ReadWatch& watchOf(void* context) { return *static_cast<ReadWatch*>(static_cast<xmlParserCtxt*>(context)->_private); }

// The line the parser has reached in the file itself, also while it reads
// the text of a parameter entity.
int lineInTheFile(const xmlParserCtxt* context) {
    return context->inputNr > 0 && context->inputTab[0] ? context->inputTab[0]->line : 0;
}

// Ends the read where the parser goes beyond one of our limits. The parser
// of an entity's text (a context of its own) stops at once, the document's
// at its next report.
void refuse(void* context, ReadProblem::Kind kind) {
    ReadWatch& watch = watchOf(context);
    if (!watch.refusal)
        watch.refusal = Refusal{kind, lineInTheFile(watch.context), ReadProblem::LinePlace::WhereParserStopped};
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

// Counts one more node of the document, or none for more of a run that the
// tree builder adds to the node before; false once the count is beyond the
// limit (the read is stopped then).
bool countNodes(void* context, unsigned long count, ReadWatch::Run run = ReadWatch::Run::None) {
    ReadWatch& watch = watchOf(context);
    if (watch.refusal) {
        xmlStopParser(static_cast<xmlParserCtxt*>(context));
        return false;
    }
    const bool sameRun = run != ReadWatch::Run::None && run == watch.run;
    watch.run = run;
    if (sameRun) return true;
    watch.nodes += count;
    if (watch.nodes <= maxNodes()) return true;
    refuse(context, ReadProblem::Kind::TooManyNodes);
    return false;
}

// The parser lets go of the input it has read only when little of what it
// holds is left unread, which after long parts it may not be for many of
// them; it refuses to hold more than XML_MAX_LOOKUP_LIMIT bytes at once, so
// long parts in a row would be refused together, none of them beyond its
// own limit. Once it has reported a tag, or a declaration of an attribute
// or an entity (which may hold long values), nothing of it lies in the
// input any more: what it read is let go of then.
void letGoOfReadInput(void* context) {
    constexpr long kHeldBytes = 64 * 1024;
    auto* parser = static_cast<xmlParserCtxt*>(context);
    xmlParserInput* input = parser->input;
    if (parser != watchOf(context).context || parser->inputNr != 1 || !input || !input->buf || !input->cur ||
        !input->base || input->cur - input->base < kHeldBytes)
        return;
    xmlParserInputShrink(input);
}

// The parser reads the text of an entity as content where the document
// refers to it, past the counting of the file's own start tags: an entity
// whose text holds a tag beyond the limit is refused where it is declared.
bool holdsTagBeyondLimit(const xmlChar* content) {
    if (!content) return false;
    AttributeCounter counter(maxAttributesPerElement(), maxListedNames());
    counter.read(reinterpret_cast<const char*>(content));
    return counter.lineOfTagBeyondLimit() != 0;
}

// The names the declarations in a parameter entity's text list, which the
// parser reads again wherever the entity is referred to: at most the limit
// once more before the declarations it has read go beyond it.
unsigned namesListedIn(const xmlChar* content) {
    if (!content) return 0;
    AttributeCounter counter = AttributeCounter::forInternalSubset(maxAttributesPerElement(), maxListedNames());
    counter.read(reinterpret_cast<const char*>(content));
    return counter.listedNames();
}

// Adds names listed in the declarations read; false once they are beyond
// the limit (the read is stopped then).
bool namesFitTheLimit(void* context, unsigned long names) {
    ReadWatch& watch = watchOf(context);
    if (watch.listedNames + names <= maxListedNames()) return true;
    refuse(context, ReadProblem::Kind::TooManyListedNames);
    return false;
}

void noteEntityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
    ReadWatch& watch = watchOf(context);
    watch.declared = true;
    if (!countNodes(context, 1)) return;
    if (type == XML_INTERNAL_GENERAL_ENTITY && holdsTagBeyondLimit(content)) {
        refuse(context, ReadProblem::Kind::TooManyAttributes);
        return;
    }
    if (type == XML_INTERNAL_PARAMETER_ENTITY && !namesFitTheLimit(context, namesListedIn(content))) return;
    if (watch.handlers.entityDecl) watch.handlers.entityDecl(context, name, type, publicId, systemId, content);
    letGoOfReadInput(context);
}

void countAttributeDeclaration(void* context, const xmlChar* element, const xmlChar* name, int type, int value,
                               const xmlChar* defaultValue, xmlEnumeration* values) {
    ReadWatch& watch = watchOf(context);
    unsigned long names = 0;
    for (const xmlEnumeration* value = values; value; value = value->next) ++names;
    if (!countNodes(context, 1) || !namesFitTheLimit(context, names)) {
        xmlFreeEnumeration(values);  // the handler's to free
        return;
    }
    watch.listedNames += static_cast<unsigned>(names);
    if (++watch.declaredAttributes[toText(element)] > maxDeclaredAttributesPerElement()) {
        xmlFreeEnumeration(values);
        refuse(context, ReadProblem::Kind::TooManyAttributeDeclarations);
        return;
    }
    if (watch.handlers.attributeDecl) {
        watch.handlers.attributeDecl(context, element, name, type, value, defaultValue, values);
    } else {
        xmlFreeEnumeration(values);
    }
    letGoOfReadInput(context);
}

// The nodes the tree builder makes of the start tag's attributes: one for
// each, and one for each entity reference in their values (an attribute
// whose value holds references gets a reference node for each; the
// parser has already replaced references to characters, and one to "&" that
// it keeps as "&#38;" goes into the text).
unsigned long attributeNodes(int attributeCount, const xmlChar** attributes) {
    unsigned long nodes = static_cast<unsigned>(attributeCount);
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* end = attributes[5 * i + 4];
        for (const xmlChar* at = attributes[5 * i + 3]; (at = std::find(at, end, '&')) != end; ++at)
            if (at + 1 == end || at[1] != '#') ++nodes;
    }
    return nodes;
}

// The names an element's content model lists: its leaves.
unsigned long namesListedIn(const xmlElementContent* content) {
    if (!content) return 0;
    if (content->type == XML_ELEMENT_CONTENT_ELEMENT || content->type == XML_ELEMENT_CONTENT_PCDATA) return 1;
    return namesListedIn(content->c1) + namesListedIn(content->c2);
}

void countElementDeclaration(void* context, const xmlChar* name, int type, xmlElementContent* content) {
    ReadWatch& watch = watchOf(context);
    const unsigned long names = namesListedIn(content);
    if (!countNodes(context, 1) || !namesFitTheLimit(context, names)) return;
    watch.listedNames += static_cast<unsigned>(names);
    if (watch.handlers.elementDecl) watch.handlers.elementDecl(context, name, type, content);
}

// Counts the element with its attributes and namespace declarations as
// nodes, and the namespace declarations in its scope.
void countStartTag(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                   int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                   const xmlChar** attributes) {
    ReadWatch& watch = watchOf(context);
    if (!countNodes(context, 1ul + attributeNodes(attributeCount, attributes) + static_cast<unsigned>(namespaceCount)))
        return;
    watch.namespacesDeclared.push_back(namespaceCount);
    watch.namespacesInScope += static_cast<unsigned>(namespaceCount);
    if (watch.namespacesInScope > maxNamespacesInScope()) {
        refuse(context, ReadProblem::Kind::TooManyNamespaces);
        return;
    }
    if (watch.noteStart)
        watch.noteStart(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                        attributes);
    letGoOfReadInput(context);
}

void forgetNamespacesOfElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    ReadWatch& watch = watchOf(context);
    watch.run = ReadWatch::Run::None;
    if (!watch.namespacesDeclared.empty()) {
        watch.namespacesInScope -= static_cast<unsigned>(watch.namespacesDeclared.back());
        watch.namespacesDeclared.pop_back();
    }
    if (watch.noteEnd) watch.noteEnd(context, localName, prefix, uri);
    letGoOfReadInput(context);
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

// The markup that the tree builder makes a node of by itself (a start tag
// counts its attributes with it, see countStartTag); CDATA that the parser
// reports in pieces goes into one node.
template <auto handler>
constexpr std::optional<ReadWatch::Run> nodeOfMarkup() {
    if constexpr (isHandler<handler, &xmlSAXHandler::cdataBlock>()) return ReadWatch::Run::CharacterData;
    if constexpr (isHandler<handler, &xmlSAXHandler::comment>() ||
                  isHandler<handler, &xmlSAXHandler::processingInstruction>() ||
                  isHandler<handler, &xmlSAXHandler::reference>())
        return ReadWatch::Run::None;
    return std::nullopt;
}

// A handler of the parser's that notes where the markup it reports ends
// (and whether the root element is open) and counts the node it makes, then
// hands it on to libxml2's own handler.
template <typename Handler, Handler xmlSAXHandler::*handler>
struct MarkupEndNote;

template <typename... Args, void (*xmlSAXHandler::*handler)(void*, Args...)>
struct MarkupEndNote<void (*)(void*, Args...), handler> {
    static void note(void* context, Args... args) {
        ReadWatch& watch = watchOf(context);
        if constexpr (constexpr std::optional<ReadWatch::Run> run = nodeOfMarkup<handler>()) {
            if (!countNodes(context, 1, *run)) return;
        }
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

// A handler of the parser's that counts the node it makes (or none for more
// of the run `run` of the node before), then hands it on to libxml2's own
// handler.
template <typename Handler, Handler xmlSAXHandler::*handler, ReadWatch::Run run>
struct NodeCount;

template <typename... Args, void (*xmlSAXHandler::*handler)(void*, Args...), ReadWatch::Run run>
struct NodeCount<void (*)(void*, Args...), handler, run> {
    static void count(void* context, Args... args) {
        if (!countNodes(context, 1, run)) return;
        const ReadWatch& watch = watchOf(context);
        if (watch.handlers.*handler) (watch.handlers.*handler)(context, args...);
    }
};

// A handler libxml2 leaves out stays out.
template <typename Handler, Handler xmlSAXHandler::*handler, ReadWatch::Run run>
void countNodesOf(xmlSAXHandler& handlers) {
    if (handlers.*handler) handlers.*handler = NodeCount<Handler, handler, run>::count;
}

// Text the tree builder adds to the text node before it, or makes a node of.
// The parser tells white space apart from other text only when its handler
// for it is another one than for text (which is libxml2's own choice).
void watchText(xmlSAXHandler& handlers) {
    using Run = ReadWatch::Run;
    const bool same = handlers.ignorableWhitespace == handlers.characters;
    countNodesOf<charactersSAXFunc, &xmlSAXHandler::characters, Run::Text>(handlers);
    if (same) {
        handlers.ignorableWhitespace = handlers.characters;
    } else {
        countNodesOf<ignorableWhitespaceSAXFunc, &xmlSAXHandler::ignorableWhitespace, Run::Text>(handlers);
    }
}

// Called once the internal subset of the document type has been read: the
// parser forgets the defaults its attribute declarations give. The tree
// builder leaves defaulted attribute values out anyway, but would give
// every start tag of an element the namespace declarations (xmlns...)
// declared with a default for it: sixteen of them to each of a file of
// short tags take many times the memory and time of the tags themselves.
void forgetAttributeDefaults(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
    const ReadWatch& watch = watchOf(context);
    if (watch.handlers.externalSubset) watch.handlers.externalSubset(context, name, externalId, systemId);
    auto* parser = static_cast<xmlParserCtxt*>(context);
    if (parser->attsDefault) {
        xmlHashFree(parser->attsDefault, xmlHashDefaultDeallocator);
        parser->attsDefault = nullptr;
    }
}

// The declarations of the document type, counted as nodes (those of
// attributes and entities with their other checks).
void watchDeclarations(xmlSAXHandler& handlers) {
    using Run = ReadWatch::Run;
    handlers.entityDecl = noteEntityDeclaration;
    handlers.attributeDecl = countAttributeDeclaration;
    handlers.elementDecl = countElementDeclaration;
    countNodesOf<notationDeclSAXFunc, &xmlSAXHandler::notationDecl, Run::None>(handlers);
    countNodesOf<unparsedEntityDeclSAXFunc, &xmlSAXHandler::unparsedEntityDecl, Run::None>(handlers);
    handlers.externalSubset = forgetAttributeDefaults;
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
    watch->firstFault->afterLimitReached = (watch->input && watch->input->endedEarly()) || watch->refusal;
    watch->firstFault->inDocumentType = context->inSubset != 0;
    watch->firstFault->root = watch->openElements > 0 ? RootElement::Open
                              : watch->rootEnded     ? RootElement::Ended
                                                     : RootElement::NotYet;
}

// What xmlCtxtReadFile does, with the file read through `input`.
DocumentPtr readFile(xmlParserCtxt& context, const std::string& path, LimitedInput& input) {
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

// The first of our limits the document goes beyond: a declaration or a
// node that stopped the parser, or a start tag that ended its input; or else
// the end of the bytes it may read, which comes after everything else.
std::optional<Refusal> firstRefusal(const ReadWatch& watch, const LimitedInput& input) {
    const int tagLine = input.lineOfTagBeyondLimit();
    if (tagLine && (!watch.refusal || tagLine <= watch.refusal->line))
        return Refusal{ReadProblem::Kind::TooManyAttributes, tagLine, ReadProblem::LinePlace::WherePartBegins};
    const int namesLine = input.lineOfNamesBeyondLimit();
    if (namesLine && (!watch.refusal || namesLine <= watch.refusal->line))
        return Refusal{ReadProblem::Kind::TooManyListedNames, namesLine, ReadProblem::LinePlace::WherePartBegins};
    if (!watch.refusal && input.beyondByteLimit())
        return Refusal{ReadProblem::Kind::TooLarge, 0, ReadProblem::LinePlace::WhereParserStopped};
    return watch.refusal;
}

// The file is already larger than what may be read of it: refused without
// reading it. (The limit holds as it is read too.)
bool isLargerThanTheLimit(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::uintmax_t>(status.st_size) > maxFileBytes();
}

}  // namespace

std::string toText(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

// The parser refuses an element when more than xmlParserMaxDepth elements
// are open around it.
unsigned maxElementDepth() { return xmlParserMaxDepth + 1; }

// A configuration needs a handful of attributes on an element at most.
// Even with every tag at the limit, a file up to the size cap reads
// about as fast as one of ordinary elements.
unsigned maxAttributesPerElement() { return 256; }

// A configuration declares none.
unsigned maxDeclaredAttributesPerElement() { return 16; }

// A configuration declares none. A single list of this many names at the
// limit reads in a few hundredths of a second.
unsigned maxListedNames() { return 4096; }

// A configuration declares two or three namespaces on its root element.
unsigned maxNamespacesInScope() { return 256; }

// A configuration of a few hundred kilobytes holds some ten thousand nodes.
// The editor's model of a node takes up to about 1.5 kilobytes (an empty
// element of a record with many keys), so that a file at the limit takes
// well under 2 GB to open.
unsigned maxNodes() { return 500000; }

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
    if (isLargerThanTheLimit(path)) {
        found.kind = ReadProblem::Kind::TooLarge;
    } else {
        QuietLibxml quiet;
        // Outlives the context, which frees the file's input.
        LimitedInput input(maxAttributesPerElement(), maxListedNames(), maxFileBytes());
        const std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
        if (context && context->sax) {
            ReadWatch watch;
            watch.context = context.get();
            watch.handlers = *context->sax;
            watchDeclarations(*context->sax);
            watchText(*context->sax);
            watchMarkup(*context->sax);
            watch.noteStart = context->sax->startElementNs;
            watch.noteEnd = context->sax->endElementNs;
            context->sax->startElementNs = countStartTag;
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
            if (refusal && (!fault || fault->afterLimitReached || refusal->line <= fault->line)) {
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
