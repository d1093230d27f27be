#include "editor/model/DocumentText.h"

#include "editor/model/CarriedElement.h"
#include "editor/model/SavedFileLimits.h"
#include "editor/model/XmlSafeText.h"
#include "xml/tavrinXML.h"

#include <libxml/tree.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace velkaro::editor {

namespace {

// libxml2's formatted output: two spaces per level, up to thirty levels.
constexpr std::size_t kIndentStep = 2;
constexpr std::size_t kMostIndentedLevel = 30;

const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

bool isXmlName(const std::string& name) { return xmlValidateName(xml(name), 0) == 0; }

// A comment may not hold "--" nor end with "-"; a file never gives one that
// does, but the text is made safe all the same.
std::string commentSafeText(std::string text) {
    for (size_t pos = text.find("--"); pos != std::string::npos; pos = text.find("--", pos)) text.insert(pos + 1, " ");
    if (!text.empty() && text.back() == '-') text += ' ';
    return text;
}

std::string processingInstructionSafeText(std::string text) {
    for (size_t pos = text.find("?>"); pos != std::string::npos; pos = text.find("?>", pos)) text.insert(pos + 1, " ");
    return text;
}

bool isWrittenContent(const tavrinXML::Node& node) {
    return node.name == kTextPiece || node.name == kCharacterData || node.name == kComment ||
           node.name == kProcessingInstruction;
}

// True when the element holds comments or processing instructions and
// nothing else: no child element, character data or text.
bool holdsOnlyAsides(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (child && (!isContentNode(*child) || child->name == kTextPiece)) return false;
    }
    return true;
}

// The quote character that the value holds fewer of, so that fewer of its
// characters need a reference than the file it was read from had.
char quoteFor(const std::string& value) {
    const auto doubles = std::count(value.begin(), value.end(), '"');
    const auto singles = std::count(value.begin(), value.end(), '\'');
    return singles < doubles ? '\'' : '"';
}

// Appends the text with the characters `special` names replaced by what
// `escape` gives for them.
template <typename Escape>
void appendEscaped(std::string& out, const std::string& text, std::string_view special, Escape escape) {
    bool isSpecial[256] = {};
    for (const char c : special) isSpecial[static_cast<unsigned char>(c)] = true;
    size_t from = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!isSpecial[static_cast<unsigned char>(text[at])]) continue;
        out.append(text, from, at - from);
        escape(out, text[at]);
        from = at + 1;
    }
    out.append(text, from, std::string::npos);
}

// An attribute value in its quotes: the quote character, "<" and "&" as
// references, and the white space that the reader would make a space.
void appendAttributeValue(std::string& out, const std::string& value, char quote) {
    const char* special = quote == '"' ? "<&\"\n\r\t" : "<&'\n\r\t";
    appendEscaped(out, value, special, [](std::string& to, char c) {
        switch (c) {
        case '<': to += "&lt;"; break;
        case '&': to += "&amp;"; break;
        case '"': to += "&quot;"; break;
        case '\'': to += "&apos;"; break;
        case '\n': to += "&#10;"; break;
        case '\r': to += "&#13;"; break;
        default: to += "&#9;"; break;
        }
    });
}

// Character content as libxml2 writes it: "<", ">" and "&" as references,
// and a carriage return, which the reader would take for a line end. The
// reader counts a text by its characters, not by how they are written.
void appendText(std::string& out, const std::string& text) {
    appendEscaped(out, text, "<>&\r", [](std::string& to, char c) {
        switch (c) {
        case '<': to += "&lt;"; break;
        case '>': to += "&gt;"; break;
        case '&': to += "&amp;"; break;
        default: to += "&#13;"; break;
        }
    });
}

class TextWriter {
public:
    TextWriter(SavedFileLimits& limits, std::string& out, std::string& error)
        : m_limits(limits), m_out(out), m_error(error) {}

    // The element at its level; `formatted` while the elements around it
    // are laid out one per line.
    bool element(const tavrinXML::Node& node, size_t level, bool formatted) {
        if (!isXmlName(node.name)) {
            m_error = "Cannot write an element named \"" + node.name + "\".";
            return false;
        }
        const size_t tagStart = m_out.size();
        m_out += '<';
        m_out += node.name;
        std::vector<size_t> valueSizes;
        for (const auto& [name, value] : node.attributes) {
            const std::string safe = xmlSafeText(value);
            const char quote = quoteFor(safe);
            m_out += ' ';
            m_out += name;
            m_out += '=';
            m_out += quote;
            const size_t valueStart = m_out.size();
            appendAttributeValue(m_out, safe, quote);
            valueSizes.push_back(m_out.size() - valueStart);
            m_out += quote;
        }

        std::vector<const tavrinXML::Node*> content;
        for (const tavrinXML::Node* child : node.children) {
            if (child && (isElement(*child) || isWrittenContent(*child))) content.push_back(child);
        }
        // The element's value is its text, which the formatted output would
        // fill with line breaks around the comments; an empty text keeps the
        // output from laying the element out.
        const bool onlyAsides = !node.children.empty() && holdsOnlyAsides(node);
        const std::string leafText = node.children.empty() ? xmlSafeText(node.text) : std::string();
        const bool empty = node.children.empty() ? leafText.empty() : content.empty() && !onlyAsides;
        m_out += empty ? "/>" : ">";
        m_limits.startElement(node.name, node.attributes, m_out.size() - tagStart);
        for (const size_t size : valueSizes) m_limits.attributeValue(size);
        if (!empty) {
            if (node.children.empty()) {
                appendText(m_out, leafText);
                m_limits.text(leafText.size());
            } else if (!children(content, level, formatted && !onlyAsides)) {
                return false;
            }
            m_out += "</";
            m_out += node.name;
            m_out += '>';
        }
        m_limits.endElement();
        return true;
    }

    // A comment or processing instruction.
    void aside(const std::string& name, const std::string& text, const tavrinXML::AttributeList& attributes) {
        const std::string safe = xmlSafeText(text);
        if (name == kComment) {
            const std::string comment = commentSafeText(safe);
            m_out.append("<!--").append(comment).append("-->");
            m_limits.comment(comment.size());
            return;
        }
        std::string target = "pi";
        for (const auto& [attribute, value] : attributes) {
            if (attribute == "target") target = value;
        }
        const std::string instruction = processingInstructionSafeText(safe);
        m_out.append("<?").append(target).append(" ").append(instruction).append("?>");
        m_limits.processingInstruction(target.size(), instruction.size());
    }

private:
    // A line end and the indentation of the level: a text to the reader.
    void lineBreak(size_t level) {
        const size_t start = m_out.size();
        m_out += '\n';
        m_out.append(kIndentStep * std::min(level, kMostIndentedLevel), ' ');
        m_limits.text(m_out.size() - start);
    }

    // An element's children; laid out one per line unless the element holds
    // text or character data, whose white space would change.
    bool children(const std::vector<const tavrinXML::Node*>& content, size_t level, bool formatted) {
        const bool layOut = formatted && std::none_of(content.begin(), content.end(), [](const tavrinXML::Node* child) {
                                return child->name == kTextPiece || child->name == kCharacterData;
                            });
        for (const tavrinXML::Node* child : content) {
            if (child->name == kTextPiece) {
                const std::string text = xmlSafeText(child->text);
                appendText(m_out, text);
                if (!text.empty()) m_limits.text(text.size());
            } else if (child->name == kCharacterData) {
                characterData(xmlSafeText(child->text));
            } else {
                if (layOut) lineBreak(level + 1);
                if (isElement(*child)) {
                    if (!element(*child, level + 1, layOut)) return false;
                } else {
                    aside(child->name, child->text, child->attributes);
                }
            }
            // A document that will not be written is not written further.
            m_limits.fileSize(m_out.size());
            if (!m_limits.refusal().empty()) return true;
        }
        if (layOut) lineBreak(level);
        return true;
    }

    // A CDATA section, split where the text holds its end "]]>".
    void characterData(const std::string& text) {
        const auto section = [this](const std::string& part) {
            m_out.append("<![CDATA[").append(part).append("]]>");
            m_limits.characterData(part.size());
        };
        if (text.empty()) {
            section(text);
            return;
        }
        size_t start = 0;
        size_t end = 0;
        for (; end < text.size(); ++end) {
            if (text.compare(end, 3, "]]>") == 0) {
                end += 2;
                section(text.substr(start, end - start));
                start = end;
            }
        }
        if (start != end) section(text.substr(start));
    }

    SavedFileLimits& m_limits;
    std::string& m_out;
    std::string& m_error;
};

}  // namespace

bool documentText(const tavrinXML::Node& root, const FileFrame* frame, SavedFileLimits& limits, std::string& text,
                  std::string& error) {
    error.clear();
    if (!isXmlName(root.name)) {
        error = "Cannot write a root element named \"" + root.name + "\".";
        return false;
    }
    text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    TextWriter writer(limits, text, error);
    const auto asides = [&](const CarriedElements& kept) {
        for (const CarriedElement& node : kept) {
            if (node.name == kComment || node.name == kProcessingInstruction) {
                writer.aside(node.name, node.text, node.attributes);
                text += '\n';
            }
        }
    };
    if (frame) asides(frame->prolog);
    if (!writer.element(root, 0, true)) return false;
    text += '\n';
    if (frame) asides(frame->epilog);
    limits.fileSize(text.size());
    return true;
}

}  // namespace velkaro::editor
