/*
 * As a save writes a document, each part is checked against the tavrinXML reader limits. Only the
 * first refusal in file order is kept. startElement and endElement keep a stack of open element
 * names and of each element's namespace declarations, so m_inScope is always the sum over the open
 * elements. nodes() counts nodes the way the reader does, merging side-by-side texts or CDATA
 * sections. part() compares each length with maxLength. Calls must come in file order, with one
 * endElement for each startElement. The free functions count declarations on a tree that was
 * already read.
 */
#include "editor/model/SavedFileLimits.h"

#include <algorithm>

namespace velkaro::editor {

namespace {

using tavrinXML::maxLength;

// The parser holds a start tag whole and counts its length from where its
// input buffer begins, up to one read of the file (a few thousand bytes)
// before the tag: a tag this much shorter than the limit reads wherever it
// stands in the file.
constexpr std::size_t kParserBufferLead = 16 * 1024;

// What a part is called in a reason.
struct PartWords {
    // Used in the refusal as "<subject> <where> would be ...".
    const char* subject;
    const char* unit;  // what the limit is for
};

// Tag has no case here because startElement words its own tag refusal. Any part without a case
// gets the generic words.
PartWords wordsFor(SavedFileLimits::Part part) {
    using Part = SavedFileLimits::Part;
    switch (part) {
    case Part::Text: return {"a text", "one text"};
    case Part::CharacterData: return {"a CDATA section", "one CDATA section"};
    case Part::Comment: return {"a comment", "one comment"};
    case Part::ProcessingInstruction: return {"a processing instruction", "one processing instruction"};
    case Part::AttributeValue: return {"an attribute value", "one attribute value"};
    case Part::Name: return {"a name", "one name"};
    default: return {"a part", "one part"};
    }
}

// Only attributes named "xmlns" or "xmlns:..." are counted, however many other attributes the
// element has.
unsigned declarationsOf(const tavrinXML::AttributeList& attributes) {
    return static_cast<unsigned>(std::count_if(attributes.begin(), attributes.end(), [](const auto& attribute) {
        return isNamespaceDeclaration(attribute.first);
    }));
}

// The count adds up along the path from the root, and the subtree's maximum is returned. A root
// with 2 declarations, a child with 1 and a grandchild with none give 3. Null children are
// skipped.
unsigned mostInScopeBelow(const tavrinXML::Node& node, unsigned around) {
    const unsigned inScope = around + declarationsOf(node.attributes);
    unsigned most = inScope;
    for (const tavrinXML::Node* child : node.children) {
        if (child) most = std::max(most, mostInScopeBelow(*child, inScope));
    }
    return most;
}

}  // namespace

bool isNamespaceDeclaration(const std::string& attributeName) {
    // rfind with position 0 is a prefix test: "xmlns:a" matches, "xmlnsa" does not.
    return attributeName == "xmlns" || attributeName.rfind("xmlns:", 0) == 0;
}

unsigned mostNamespacesInScope(const tavrinXML::Node& root) { return mostInScopeBelow(root, 0); }

void SavedFileLimits::refuse(const std::string& what) {
    // Later problems are ignored, so the message names the first limit crossed, and the fixed
    // closing is added once.
    if (m_refusal.empty()) m_refusal = "The file would not read back as saved: " + what + ". Nothing was written.";
}

std::string SavedFileLimits::where() const {
    // The innermost open element names the place.
    return m_open.empty() ? std::string("around the root element") : "in the element <" + m_open.back() + ">";
}

void SavedFileLimits::nodes(unsigned long count, Run run) {
    // A text after a text, or a CDATA section after a CDATA section, adds no node because the
    // reader merges them. Run::None never merges. m_run is updated on every call, so text, text,
    // comment, text counts 3 nodes.
    const bool sameRun = run != Run::None && run == m_run;
    m_run = run;
    if (sameRun) return;
    m_nodes += count;
    // This can repeat on every later node, but refuse keeps only the first message.
    if (m_nodes > tavrinXML::maxNodes()) {
        refuse("the file would hold more than the limit of " + std::to_string(tavrinXML::maxNodes()) +
               " nodes (elements, attributes, texts, comments and the like; the save lays every element out on a line "
               "of its own, and the reader counts the white space between them)");
    }
}

void SavedFileLimits::startElement(const std::string& element, const tavrinXML::AttributeList& attributes,
                                   std::size_t tagBytes) {
    // The name and the declaration count are pushed together, and endElement pops them together,
    // so m_inScope stays the sum over the open elements.
    m_open.push_back(element);
    const unsigned declarations = declarationsOf(attributes);
    m_declarations.push_back(declarations);
    m_inScope += declarations;
    // One node for the element and one for each attribute. Passing Run::None also ends any text
    // run, so the first text inside starts a new node.
    nodes(1 + attributes.size());
    const std::string subject = "the element <" + element + ">";
    // The depth includes the new element, so the root alone is depth 1.
    if (m_open.size() > tavrinXML::maxElementDepth()) {
        refuse(subject + " would be nested " + std::to_string(m_open.size()) + " levels deep, deeper than the limit of " +
               std::to_string(tavrinXML::maxElementDepth()));
    }
    if (attributes.size() > tavrinXML::maxAttributesPerElement()) {
        refuse(subject + " would have " + std::to_string(attributes.size()) + " attributes, more than the limit of " +
               std::to_string(tavrinXML::maxAttributesPerElement()) + " for one element");
    }
    if (m_inScope > tavrinXML::maxNamespacesInScope()) {
        refuse(subject + " would be in the scope of " + std::to_string(m_inScope) +
               " namespace declarations, more than the limit of " + std::to_string(tavrinXML::maxNamespacesInScope()));
    }
    // The element name and every attribute name are checked as names.
    part(Part::Name, element.size());
    for (const auto& attribute : attributes) part(Part::Name, attribute.first.size());
    const std::size_t tagLimit = maxLength(Part::Tag);
    // The tag must leave room for the parser's buffer lead. It passes only while tagBytes is at
    // most the limit minus 16384.
    if (tagBytes + kParserBufferLead > tagLimit) {
        refuse("the start tag of " + subject + " would be " + std::to_string(tagBytes) +
               " bytes long, more than the limit of about " + std::to_string(tagLimit) + " bytes for one tag");
    }
}

void SavedFileLimits::endElement() {
    // Resetting the run makes text after a closing tag a new node. An end with no open element
    // only does this.
    m_run = Run::None;
    if (m_open.empty()) return;
    m_inScope -= m_declarations.back();
    m_declarations.pop_back();
    m_open.pop_back();
}

void SavedFileLimits::attributeValue(std::size_t bytes) { part(Part::AttributeValue, bytes); }

void SavedFileLimits::text(std::size_t bytes) {
    // This must run before nodes() replaces m_run. The length of a merged run is summed, and the
    // whole run is checked each time: pieces of 10 and 5 bytes are checked as 10, then 15.
    if (m_run != Run::Text) m_textBytes = 0;
    nodes(1, Run::Text);
    m_textBytes += bytes;
    part(Part::Text, m_textBytes);
}

void SavedFileLimits::characterData(std::size_t bytes) {
    // CDATA sections merge into one node, but each section's length is checked alone, not summed.
    nodes(1, Run::CharacterData);
    part(Part::CharacterData, bytes);
}

void SavedFileLimits::comment(std::size_t bytes) {
    // Comments never merge.
    nodes(1);
    part(Part::Comment, bytes);
}

void SavedFileLimits::processingInstruction(std::size_t targetBytes, std::size_t bytes) {
    nodes(1);
    // The target is checked as a name, and the whole instruction against its own limit.
    part(Part::Name, targetBytes);
    part(Part::ProcessingInstruction, bytes);
}

void SavedFileLimits::part(Part part, std::size_t bytes) {
    if (bytes > maxLength(part)) {
        const PartWords words = wordsFor(part);
        refuse(std::string(words.subject) + " " + where() + " would be " + std::to_string(bytes) +
               " bytes long, more than the limit of " + std::to_string(maxLength(part)) + " bytes for " + words.unit);
    }
}

// The MiB figure is rounded down by integer division; a limit of 10485760 bytes would read "10
// MiB".
void SavedFileLimits::fileSize(std::size_t bytes) {
    if (bytes > tavrinXML::maxFileBytes()) {
        refuse("the file would be larger than the limit of " + std::to_string(tavrinXML::maxFileBytes()) +
               " bytes (" + std::to_string(tavrinXML::maxFileBytes() / (1024 * 1024)) + " MiB) for one configuration file");
    }
}

}  // namespace velkaro::editor
