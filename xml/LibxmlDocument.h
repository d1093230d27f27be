// A configuration file read into a libxml2 document with the settings that
// every reader of configuration files uses, for the readers built on
// libxml2's tree (the engine's Node reader and the editor's document reader).
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>

namespace tavrinXML {

struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

// libxml2's text as a string; empty for null.
std::string toText(const xmlChar* value);

// What a read found wrong, for readers that say why a file is refused (the
// engine's reader only says that it could not read the file).
struct ReadProblem {
    enum class Kind {
        None,
        CannotOpen,
        TooDeep,
        TooLong,
        TooManyAttributes,             // a start tag beyond maxAttributesPerElement()
        TooManyAttributeDeclarations,  // the document type, beyond maxDeclaredAttributesPerElement()
        TooManyListedNames,            // the document type, beyond maxListedNames()
        TooManyNamespaces,             // an element in the scope of more than maxNamespacesInScope()
        TooManyNodes,                  // more than maxNodes()
        TooLarge,                      // more bytes than maxFileBytes()
        NotWellFormed,
        NoRootElement
    };
    Kind kind = Kind::None;
    // What is longer than the parser's limit for it (TooLong, maxLength()).
    enum class Part {
        Text,
        CharacterData,
        Comment,
        AttributeValue,
        ProcessingInstruction,
        Name,
        Tag,
        Identifier,    // a SYSTEM or PUBLIC identifier of the document type
        DefaultValue,  // an attribute's default value declared in the document type
        Declaration,   // any other declaration of the document type
        WhiteSpaceBeforeRoot,
        WhiteSpaceAfterRoot,
        Unknown  // more than the parser holds at once, where the file does not show what
    };
    Part longPart = Part::Text;
    // The parser stopped at the limit of what it holds at once, which it
    // counts from where its input buffer begins: the part is about as long
    // as maxLength(longPart), not surely longer.
    bool aboutTheLimit = false;
    // Where the parser met the first fault of the document (NotWellFormed,
    // TooDeep); what it reports after that is a consequence. For TooLong and
    // the attribute limits a line only, and `linePlace` says what it is.
    int line = 0;
    int column = 0;
    enum class LinePlace { WherePartBegins, WhereParserStopped };
    LinePlace linePlace = LinePlace::WherePartBegins;
    std::string message;  // the parser's own words, without a line end
    // The document type declares entities (general or parameter ones),
    // whether or not the document was read.
    bool declaresEntities = false;
};

// The deepest nesting of elements the parser reads (the root element is
// level 1); a document nested deeper is refused. The parser's own limit,
// which no reader lifts.
unsigned maxElementDepth();

// The most attributes one start tag may hold; a document with a tag that
// holds more is refused before the parser reads that tag, whose work on a tag
// grows with the square of its attribute count. Namespace declarations count.
unsigned maxAttributesPerElement();

// The most attributes the document type may declare for one element name. The
// parser files each declaration among those of its element, looking through
// them, so many declarations for one element would cost with the square of
// their count. (Their defaults are not applied: see readDocumentFile.)
unsigned maxDeclaredAttributesPerElement();

// The most names the declarations of the document type may list in
// parentheses, all together: the elements and text of content models and
// the values of enumerations. The parser compares each value of an
// enumeration with every one before it, and files names where looking them up
// grows slower with their count. The names of a parameter entity's text
// count each time the entity is referred to; a declaration in the file
// that lists one beyond the limit is refused before the parser reads it.
unsigned maxListedNames();

// The most namespace declarations one element may be in the scope of (its
// own and those of the elements around it). The parser looks every prefixed
// name up through all of them, so many declarations far up a deep nesting
// would cost as much on each use as many attributes on every tag.
unsigned maxNamespacesInScope();

// The most nodes a document may hold: elements, their attributes and
// namespace declarations, texts (a run of text and references to characters
// between two other nodes is one), CDATA sections, comments, processing
// instructions, entity references (also those in attribute values) and the
// declarations of the document type.
// Each takes memory in every reader (the parser's tree, the readers' own
// trees, the editor's model of it) far beyond the few bytes it may take in
// the file; a document with more is refused where the parser reaches the
// first node beyond the limit.
unsigned maxNodes();

// The most bytes a configuration file may hold. Every reader stops reading
// at this many, whatever size the file had when it was opened (another
// program may extend it while it is read, a pipe has no size), and refuses
// the file.
constexpr std::size_t maxFileBytes() { return 64u * 1024u * 1024u; }

// The longest text (in bytes) the parser takes in one piece of element
// content, one CDATA section, comment, attribute value or processing
// instruction; a document holding a longer one is refused. The parser's own
// limit, which no reader lifts: lifting it lifts the depth limit and the
// entity limits with it.
std::size_t maxTextLength();

// The parser's limit (in bytes) for one part of that kind: maxTextLength()
// for texts, CDATA sections, comments, attribute and default values and
// processing instructions, a limit of its own for names and identifiers. A
// start tag (with its attributes), a declaration or white space longer than
// about the limit of what the parser holds at once is refused: the parser
// counts from where its input buffer begins, a few thousand bytes before the
// part at most.
std::size_t maxLength(ReadProblem::Part part);

// The file's document, which has a root element; null with the reader's error
// text (no line end) when the file cannot be read or holds no root element.
// Network access is refused, entities are never substituted, no external DTD
// is loaded and no default of the document type's attribute declarations is
// applied (neither an attribute value nor a namespace declaration): a
// configuration file cannot make the reader fetch anything or blow up in
// size. libxml2's own messages are silenced, since failures are reported
// through the error text; `problem`, when given, says what was wrong.
DocumentPtr readDocumentFile(const std::string& path, std::string& error, ReadProblem* problem = nullptr);

}  // namespace tavrinXML
