// The readers' limits (xml/LibxmlDocument.h) checked on a document as a save
// writes it, before anything is written: a save never writes a file that the
// editor, velkaro-resave or the engine would refuse to read back.
//
// A save can make a part larger than it was read, or add parts: the root
// element gets the schema attributes and namespace declarations it lacks,
// every element is laid out on a line of its own (white space that the
// reader counts as texts, and bytes), and what the editor adds is new. Each
// part is measured as written and as the reader counts it.
#pragma once

#include "xml/LibxmlDocument.h"
#include "xml/tavrinXML.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velkaro::editor {

// True for a namespace declaration ("xmlns" or "xmlns:prefix").
bool isNamespaceDeclaration(const std::string& attributeName);

// The most namespace declarations any element of the tree is in the scope
// of (its own and those of the elements around it).
unsigned mostNamespacesInScope(const tavrinXML::Node& root);

class SavedFileLimits {
public:
    using Part = tavrinXML::ReadProblem::Part;

    // An element begins: its name, its attributes as written (namespace
    // declarations among them) and the length of its start tag as written.
    void startElement(const std::string& name, const tavrinXML::AttributeList& attributes, std::size_t tagBytes);
    void endElement();
    // An attribute value of the element begun last, `bytes` long as written
    // between its quotes.
    void attributeValue(std::size_t bytes);
    // Content of the open element (or around the root element), `bytes` long
    // as the reader counts it: a piece of text (pieces side by side are one
    // text to the reader, white space of the layout among them), a CDATA
    // section (sections side by side are one node), a comment, a processing
    // instruction.
    void text(std::size_t bytes);
    void characterData(std::size_t bytes);
    void comment(std::size_t bytes);
    void processingInstruction(std::size_t targetBytes, std::size_t bytes);
    // The file as written so far.
    void fileSize(std::size_t bytes);

    // Why the saved file would not be read back (the first limit it goes
    // beyond, in the file's order); empty while within every limit.
    const std::string& refusal() const { return m_refusal; }

private:
    // What the node before was, for the runs that the reader takes as one.
    enum class Run { None, Text, CharacterData };

    void refuse(const std::string& what);
    std::string where() const;
    void part(Part part, std::size_t bytes);
    void nodes(unsigned long count, Run run = Run::None);

    std::vector<std::string> m_open;      // names of the open elements
    std::vector<unsigned> m_declarations;  // namespace declarations of each open element
    unsigned m_inScope = 0;
    unsigned long m_nodes = 0;
    Run m_run = Run::None;
    std::size_t m_textBytes = 0;  // of the text run
    std::string m_refusal;
};

}  // namespace velkaro::editor
