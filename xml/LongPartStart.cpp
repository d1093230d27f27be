#include "xml/LongPartStart.h"

#include <fstream>
#include <string_view>

namespace tavrinXML {

namespace {

// Reads a file from a known place on, counting lines as the parser does
// (at each "\n").
class LineReader {
public:
    LineReader(std::istream& in, FilePlace from) : in_(in), offset_(from.offset), line_(from.line) {}

    int peek() { return in_.peek(); }
    int get() {
        const int c = in_.get();
        if (c == std::char_traits<char>::eof()) return c;
        ++offset_;
        if (c == '\n') ++line_;
        return c;
    }
    // The offset and the line of the next character.
    long offset() const { return offset_; }
    int line() const { return line_; }

private:
    std::istream& in_;
    long offset_;
    int line_;
};

constexpr int kEnd = std::char_traits<char>::eof();

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skipBlanks(LineReader& reader) {
    while (isBlank(reader.peek())) reader.get();
}

// The line of the first "<" that begins `opener` ("<!--", "<![CDATA[", "<?").
int lineOfOpener(LineReader& reader, std::string_view opener) {
    for (;;) {
        const int line = reader.line();
        const int c = reader.get();
        if (c == kEnd) return 0;
        if (c != '<') continue;
        std::size_t matched = 1;
        // A mismatch is left unread: it may be the next "<".
        while (matched < opener.size() && reader.peek() == static_cast<unsigned char>(opener[matched])) {
            reader.get();
            ++matched;
        }
        if (matched == opener.size()) return line;
    }
}

// A text begins after a start tag's ">" (where the parser reports the
// element) or right where the last markup ended; its line is that of its
// first character that is not blank, or of its start when what the parser
// read of it is blank.
int lineOfText(LineReader& reader, long stop) {
    if (reader.peek() == '>') reader.get();
    const int start = reader.line();
    skipBlanks(reader);
    const int c = reader.peek();
    return c == kEnd || c == '<' || reader.offset() > stop ? start : reader.line();
}

// Reads up to the first of `ends` (left unread); false at the end of the file.
bool readUntil(LineReader& reader, std::string_view ends) {
    for (int c = reader.peek(); c != kEnd; c = reader.peek()) {
        if (ends.find(static_cast<char>(c)) != std::string_view::npos) return true;
        reader.get();
    }
    return false;
}

// The line of the next "<" when it begins a tag: an element's start or end
// tag, or the XML declaration.
int lineOfTag(LineReader& reader) {
    if (!readUntil(reader, "<")) return 0;
    const int line = reader.line();
    reader.get();
    const int c = reader.peek();
    return c == kEnd || c == '!' || isBlank(c) ? 0 : line;
}

// The start tag that begins next holds the long value: the first of its
// values that does not end before the parser stopped. The line is that of
// the value's opening quote.
int lineOfAttributeValue(LineReader& reader, long stop) {
    if (!readUntil(reader, "<")) return 0;
    reader.get();
    const int first = reader.peek();
    // Only an element's start tag, never a declaration or an end tag.
    if (first == kEnd || first == '!' || first == '?' || first == '/' || isBlank(first)) return 0;
    if (!readUntil(reader, " \t\r\n/>")) return 0;
    for (;;) {
        skipBlanks(reader);
        const int c = reader.peek();
        if (c == kEnd || c == '/' || c == '>') return 0;
        if (!readUntil(reader, " \t\r\n=")) return 0;
        skipBlanks(reader);
        if (reader.get() != '=') return 0;
        skipBlanks(reader);
        const int line = reader.line();
        const int quote = reader.get();
        if (quote != '"' && quote != '\'') return 0;
        const char quoteText[] = {static_cast<char>(quote), '\0'};
        if (!readUntil(reader, quoteText) || reader.offset() > stop) return line;
        reader.get();
    }
}

}  // namespace

int lineWhereLongPartBegins(const std::string& path, ReadProblem::Part part, FilePlace from, long stop) {
    std::ifstream in(path, std::ios::binary);
    if (!in || from.offset < 0 || !in.seekg(from.offset)) return 0;
    LineReader reader(in, from);
    using Part = ReadProblem::Part;
    switch (part) {
    case Part::Text: return lineOfText(reader, stop);
    case Part::CharacterData: return lineOfOpener(reader, "<![CDATA[");
    case Part::Comment: return lineOfOpener(reader, "<!--");
    case Part::ProcessingInstruction: return lineOfOpener(reader, "<?");
    case Part::AttributeValue: return lineOfAttributeValue(reader, stop);
    case Part::Tag: return lineOfTag(reader);
    case Part::Name: break;
    }
    return 0;
}

}  // namespace tavrinXML
