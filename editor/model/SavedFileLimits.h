// The readers' limits (xml/LibxmlDocument.h, and the size that Open and
// velkaro-resave take, ConfigurationReading.h) checked on a document as a
// save writes it, before anything is written: a save never writes a file that
// the editor, velkaro-resave or the engine would refuse to read back.
//
// A save can make a part larger than it was read: the root element gets the
// schema attributes and namespace declarations it lacks, a document type's
// namespace defaults are written on their elements, every element is laid
// out on a line of its own, and what the editor adds is new. Each part is
// measured as written and as the reader counts it.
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
    // An attribute value, `bytes` long as written between its quotes.
    void attributeValue(std::size_t bytes);
    // A text, CDATA section, comment or processing instruction of the
    // element that is open, `bytes` long as the reader counts it.
    void part(Part part, std::size_t bytes);
    // The file as written so far.
    void fileSize(std::size_t bytes);

    // Why the saved file would not be read back (the first limit it goes
    // beyond, in the file's order); empty while within every limit.
    const std::string& refusal() const { return m_refusal; }

private:
    void refuse(const std::string& what);
    std::string where() const;
    void name(const std::string& name);

    std::vector<std::string> m_open;      // names of the open elements
    std::vector<unsigned> m_declarations;  // namespace declarations of each open element
    unsigned m_inScope = 0;
    std::string m_refusal;
};

}  // namespace velkaro::editor
