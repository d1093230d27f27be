/*
 * Turns a libxml2 document into the tavrinXML::Node tree the editor works on, and turns a read
 * failure into a sentence for the user. Each element gets the name, text and engine-visible
 * children the engine's reader would give it, plus the comments, processing instructions and text
 * pieces the engine drops. readDocument reads the file, refuses entity declarations and explains
 * any other failure. It then walks the top-level nodes: the root goes through the recursive
 * convertElement, and comments and processing instructions around it are copied into the prolog
 * and epilog.
 */
#include "editor/model/DocumentReader.h"

#include "xml/LibxmlDocument.h"
#include "xml/tavrinXML.h"

#include <libxml/tree.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace velkaro::editor {

namespace {

using tavrinXML::DocumentPtr;
using tavrinXML::toText;

std::string qualifiedName(const xmlNs* ns, const xmlChar* name) {
    // Attribute names keep their prefix: prefix "x" and name "id" give "x:id". convertElement
    // names elements by the local name alone.
    if (ns && ns->prefix) return toText(ns->prefix) + ":" + toText(name);
    return toText(name);
}

tavrinXML::AttributeList attributesOf(xmlNode* node) {
    tavrinXML::AttributeList attributes;
    for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
        // Namespace declarations come first as xmlns or xmlns:prefix attributes, ahead of the
        // ordinary attributes whatever their order in the file.
        attributes.emplace_back(ns->prefix ? "xmlns:" + toText(ns->prefix) : std::string("xmlns"), toText(ns->href));
    }
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        // xmlNodeGetContent returns a newly allocated copy of the value, hence the xmlFree after
        // conversion.
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
        attributes.emplace_back(qualifiedName(attribute->ns, attribute->name), toText(value));
        xmlFree(value);
    }
    return attributes;
}

std::unique_ptr<tavrinXML::Node> contentNode(std::string_view name, const std::string& text) {
    return std::make_unique<tavrinXML::Node>(std::string(name), text);
}

std::unique_ptr<tavrinXML::Node> convertElement(xmlNode* node, tavrinXML::Node* parent);

// A comment or processing instruction as a kept node; null for other kinds.
std::unique_ptr<tavrinXML::Node> convertAside(xmlNode* node) {
    // A processing instruction also records its target, the libxml2 node name, in the target
    // attribute.
    if (node->type == XML_COMMENT_NODE) return contentNode(kComment, toText(node->content));
    if (node->type == XML_PI_NODE) {
        auto pi = contentNode(kProcessingInstruction, toText(node->content));
        pi->attributes.emplace_back("target", toText(node->name));
        return pi;
    }
    return nullptr;
}

std::unique_ptr<tavrinXML::Node> convertElement(xmlNode* node, tavrinXML::Node* parent) {
    // The engine's reader names an element by its local name.
    auto element = std::make_unique<tavrinXML::Node>(toText(node->name));
    element->parent = parent;
    element->attributes = attributesOf(node);

    std::vector<std::unique_ptr<tavrinXML::Node>> content;
    bool engineChildren = false;
    bool asides = false;
    bool lastWasText = false;
    // lastWasText is not reset after an entity reference or a node that convertAside rejects,
    // because those cases continue past the reset.
    for (xmlNode* child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE: {
            // As in the engine's reader, the last text piece is the
            // element's text. Pieces that only skipped references separate
            // cannot be written apart, so the later one stands for both.
            const std::string text = toText(child->content);
            element->text = text;
            // For example, the pieces "a", an entity reference and "b" leave one piece "b", which
            // is also the element's text.
            if (lastWasText) content.pop_back();
            content.push_back(contentNode(kTextPiece, text));
            lastWasText = true;
            continue;
        }
        case XML_ENTITY_REF_NODE:
            // Skipped as the engine skips it: it cannot be written without
            // the document's type declaration.
            continue;
        case XML_CDATA_SECTION_NODE:
            content.push_back(contentNode(kCharacterData, toText(child->content)));
            // Character data counts as an engine child, so an element that holds it keeps its text
            // pieces.
            content.back()->parent = element.get();
            engineChildren = true;
            break;
        case XML_ELEMENT_NODE:
            content.push_back(convertElement(child, element.get()));
            engineChildren = true;
            break;
        default:
            if (auto aside = convertAside(child)) {
                content.push_back(std::move(aside));
                asides = true;
                break;
            }
            continue;
        }
        lastWasText = false;
    }

    // For example, <a>5</a> becomes text "5" with no children, while <a>1<!--c-->2</a> keeps "1",
    // the comment and "2", with "2" as its text.
    for (auto& item : content) {
        // An element without child elements keeps its text as its value, in
        // pieces only when comments stand between them. Beside child
        // elements every piece stays: the last one is the element's text,
        // which the engine reads where the element holds a value.
        if (item->name == kTextPiece && !engineChildren && !asides) continue;
        item->parent = element.get();
        // children takes raw pointers, so each node is released from its unique_ptr as it is
        // attached; dropped pieces are destroyed with content.
        element->children.push_back(item.release());
    }
    return element;
}

// The line as what it is: where the part begins, or only where the parser
// stopped.
std::string lineExplained(const tavrinXML::ReadProblem& problem) {
    const std::string line = "line " + std::to_string(problem.line);
    return problem.linePlace == tavrinXML::ReadProblem::LinePlace::WherePartBegins ? "it begins on " + line
                                                                                     : "the parser stopped on " + line;
}

std::string longPartExplained(const tavrinXML::ReadProblem& problem) {
    using Part = tavrinXML::ReadProblem::Part;
    const struct {
        Part part;
        const char* subject;
        const char* unit;  // what the limit is for
    } parts[] = {
        {Part::Text, "A text in the file", "one text"},
        {Part::CharacterData, "A CDATA section in the file", "one CDATA section"},
        {Part::Comment, "A comment in the file", "one comment"},
        {Part::AttributeValue, "An attribute value in the file", "one attribute value"},
        {Part::ProcessingInstruction, "A processing instruction in the file", "one processing instruction"},
        {Part::Name, "A name in the file", "one name"},
        {Part::Tag, "A tag in the file", "one tag"},
        {Part::Identifier, "An identifier (SYSTEM or PUBLIC) of the file's document type", "one identifier"},
        {Part::DefaultValue, "A default value in the file's document type", "one attribute value"},
        {Part::Declaration, "A declaration in the file's document type", "one declaration"},
        {Part::WhiteSpaceBeforeRoot, "The white space before the root element", "one stretch of white space"},
        {Part::WhiteSpaceAfterRoot, "The white space after the root element", "one stretch of white space"},
        {Part::Unknown, "A part of the file", "what the parser holds at once"},
    };
    // found is dereferenced without a check, so problem.longPart must match one of the rows above.
    const auto* found = std::find_if(std::begin(parts), std::end(parts),
                                     [&problem](const auto& entry) { return entry.part == problem.longPart; });
    const char* about = problem.aboutTheLimit ? "about " : "";
    return std::string(found->subject) + " is longer than the limit of " + about +
           std::to_string(tavrinXML::maxLength(problem.longPart)) + " bytes for " + found->unit + "; " +
           lineExplained(problem) + ".";
}

std::string explained(const tavrinXML::ReadProblem& problem) {
    using Kind = tavrinXML::ReadProblem::Kind;
    const std::string place = "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column);
    switch (problem.kind) {
    case Kind::CannotOpen: return "The file cannot be read.";
    case Kind::TooDeep:
        // The parser stops at the first element beyond the limit.
        return "The file's elements are nested deeper than the limit of " +
               std::to_string(tavrinXML::maxElementDepth()) + " levels: level " +
               std::to_string(tavrinXML::maxElementDepth() + 1) + " begins at " + place + ".";
    case Kind::TooLong: return longPartExplained(problem);
    case Kind::TooManyAttributes:
        return "An element in the file has more than the limit of " +
               std::to_string(tavrinXML::maxAttributesPerElement()) + " attributes for one element; " +
               lineExplained(problem) + ".";
    case Kind::TooManyAttributeDeclarations:
        return "The file's document type declares more than the limit of " +
               std::to_string(tavrinXML::maxDeclaredAttributesPerElement()) + " attributes for one element; " +
               lineExplained(problem) + ".";
    case Kind::NoRootElement: return "The file holds no root element.";
    case Kind::NotWellFormed:
    // Both fall through to the general message, which adds the parser's message when there is one
    // and ends in a full stop either way.
    case Kind::None: break;
    }
    return "The file is not a well-formed XML document: " + place +
           (problem.message.empty() ? std::string(".") : ": " + problem.message + ".");
}

}  // namespace

bool readDocument(const std::string& path, ReadDocument& document, std::string& error) {
    std::string readerError;
    tavrinXML::ReadProblem problem;
    const DocumentPtr doc = tavrinXML::readDocumentFile(path, readerError, &problem);
    // Checked before the null document, so an entity declaration is reported in place of any other
    // reason.
    if (problem.declaresEntities) {
        error = "The file declares entities (<!ENTITY ...>). Entity declarations are refused: a game "
                "configuration does not use them.";
        return false;
    }
    if (!doc) {
        error = explained(problem);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // document is reset only after a successful read, so on failure it keeps what it held.
    document = ReadDocument{};
    bool beforeRoot = true;
    // Other top-level nodes, such as a document type node, give null from convertAside and are
    // skipped.
    for (xmlNode* node = doc->children; node; node = node->next) {
        if (node == root) {
            document.root = convertElement(root, nullptr);
            beforeRoot = false;
        } else if (auto aside = convertAside(node)) {
            (beforeRoot ? document.prolog : document.epilog).push_back(carryElement(*aside));
        }
    }
    return true;
}

}  // namespace velkaro::editor
