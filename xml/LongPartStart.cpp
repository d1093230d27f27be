#include "xml/LongPartStart.h"

#include <algorithm>
#include <fstream>
#include <memory>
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

// Reads past the first `closer` ("-->", "?>", ...); false at the end of the file.
bool readPast(LineReader& reader, std::string_view closer) {
    std::size_t matched = 0;
    while (matched < closer.size()) {
        const int c = reader.get();
        if (c == kEnd) return false;
        if (c == static_cast<unsigned char>(closer[matched])) {
            ++matched;
        } else {
            matched = c == static_cast<unsigned char>(closer[0]) ? 1 : 0;
        }
    }
    return true;
}

bool isWordCharacter(int c) {
    return c != kEnd && !isBlank(c) && c != '"' && c != '\'' && c != '>' && c != '[' && c != '<';
}

std::string readWord(LineReader& reader) {
    std::string word;
    while (isWordCharacter(reader.peek())) word += static_cast<char>(reader.get());
    return word;
}

// Reads the file piece by piece (white space, text, markup) up to the
// parser's stop. A value the parser named is the one that holds the stop;
// otherwise the long part is the longest piece up to the stop: the parser
// may have taken it whole and stopped only when it read on.
class StopFinder {
public:
    StopFinder(LineReader& reader, long stop, RootElement rootAtStop, bool valueTooLong, bool inDocumentType)
        : reader_(reader),
          stop_(stop),
          root_(rootAtStop),
          valueTooLong_(valueTooLong),
          inSubset_(inDocumentType) {}

    std::optional<LongPart> find() {
        // A start tag's end that the parser had not read when it reported
        // the element.
        if (reader_.peek() == '/') reader_.get();
        if (reader_.peek() == '>') reader_.get();
        std::optional<LongPart> longest;
        long longestLength = -1;
        while (reader_.offset() < stop_ && reader_.peek() != kEnd) {
            const long start = reader_.offset();
            const std::optional<LongPart> piece = nextPiece();
            if (!piece) continue;
            if ((valueTooLong_ || piece->measuredBeyondLimit) && reachedStop()) return piece;
            const long length = std::min(reader_.offset(), stop_) - start;
            if (length > longestLength) {
                longest = piece;
                longestLength = length;
            }
        }
        return longest;
    }

private:
    bool reachedStop() const { return reader_.offset() >= stop_; }

    // Reads the next piece; nothing for a character between the
    // declarations of the document type.
    std::optional<LongPart> nextPiece() {
        using Part = ReadProblem::Part;
        const int line = reader_.line();
        const int c = reader_.peek();
        if (isBlank(c)) {
            skipBlanks(reader_);
            return whiteSpace(line);
        }
        if (c == '<') return markup();
        if (inSubset_) {
            // "[", "]", the DOCTYPE's ">" and parameter entity references.
            reader_.get();
            return std::nullopt;
        }
        readUntil(reader_, "<");
        return LongPart{Part::Text, line};
    }

    LongPart whiteSpace(int line) const {
        using Part = ReadProblem::Part;
        if (inSubset_ || root_ == RootElement::NotYet) return {Part::WhiteSpaceBeforeRoot, line};
        return {root_ == RootElement::Ended ? Part::WhiteSpaceAfterRoot : Part::Text, line};
    }

    LongPart markup() {
        using Part = ReadProblem::Part;
        const int line = reader_.line();
        reader_.get();
        const int c = reader_.peek();
        if (c == '!') {
            reader_.get();
            if (reader_.peek() == '-') return closed("-->", {Part::Comment, line});
            if (reader_.peek() == '[') return closed("]]>", {Part::CharacterData, line});
            return declaration(line);
        }
        if (c == '?' || c == '/') return closed(c == '?' ? "?>" : ">", {Part::Tag, line});
        inSubset_ = false;
        return tag(line, Part::AttributeValue, Part::Tag);
    }

    LongPart closed(std::string_view closer, LongPart part) {
        readPast(reader_, closer);
        return part;
    }

    // A declaration of the document type, or the DOCTYPE itself, whose
    // internal subset is read in pieces of its own.
    LongPart declaration(int line) {
        using Part = ReadProblem::Part;
        const std::string keyword = readWord(reader_);
        if (keyword == "ATTLIST") return tag(line, Part::DefaultValue, Part::Declaration);
        // The quoted values after SYSTEM (one) or PUBLIC (two) are
        // identifiers; an entity's value is not.
        int identifiers = 0;
        for (;;) {
            skipBlanks(reader_);
            const int c = reader_.peek();
            if (c == '"' || c == '\'') {
                const Part value = identifiers-- > 0 ? Part::Identifier : Part::Declaration;
                if (std::optional<LongPart> part = quoted(line, value, Part::Declaration)) return *part;
            } else if (c == '[' && keyword == "DOCTYPE") {
                reader_.get();
                inSubset_ = true;
                return {Part::Declaration, line};
            } else if (c == '>' || c == kEnd) {
                return closed(">", {Part::Declaration, line});
            } else {
                const std::string word = readWord(reader_);
                if (word == "SYSTEM") identifiers = 1;
                if (word == "PUBLIC") identifiers = 2;
                if (word.empty()) reader_.get();
            }
        }
    }

    // A start tag or an attribute list declaration: its quoted values are
    // `value`, the rest `whole`.
    LongPart tag(int line, ReadProblem::Part value, ReadProblem::Part whole) {
        while (readUntil(reader_, "\"'>") && reader_.peek() != '>') {
            if (std::optional<LongPart> part = quoted(line, value, whole)) return *part;
        }
        return closed(">", {whole, line});
    }

    // A quoted value of the markup that begins on `markupLine`, when it holds
    // the stop: the long part when the parser named it or it is longer than
    // its limit to its closing quote, or else the markup that holds it (which
    // the parser could not hold at once with the value).
    std::optional<LongPart> quoted(int markupLine, ReadProblem::Part value, ReadProblem::Part whole) {
        const int line = reader_.line();
        const long start = reader_.offset();
        const char quote[] = {static_cast<char>(reader_.get()), '\0'};
        if (readUntil(reader_, quote) && !reachedStop()) {
            reader_.get();
            return std::nullopt;
        }
        if (valueTooLong_) return LongPart{value, line};
        const long length = reader_.offset() - start - 1;
        if (length > static_cast<long>(maxLength(value))) return LongPart{value, line, true};
        return LongPart{whole, markupLine};
    }

    LineReader& reader_;
    long stop_;
    RootElement root_;
    bool valueTooLong_;
    bool inSubset_;
};

// The file from a place on; null when it cannot be read there.
std::unique_ptr<std::ifstream> fileFrom(const std::string& path, FilePlace from) {
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in || from.offset < 0 || !in->seekg(from.offset)) return nullptr;
    return in;
}

}  // namespace

int lineWhereLongPartBegins(const std::string& path, ReadProblem::Part part, FilePlace from, long stop) {
    const std::unique_ptr<std::ifstream> in = fileFrom(path, from);
    if (!in) return 0;
    LineReader reader(*in, from);
    using Part = ReadProblem::Part;
    switch (part) {
    case Part::Text: return lineOfText(reader, stop);
    case Part::CharacterData: return lineOfOpener(reader, "<![CDATA[");
    case Part::Comment: return lineOfOpener(reader, "<!--");
    case Part::ProcessingInstruction: return lineOfOpener(reader, "<?");
    default: return 0;
    }
}

std::optional<LongPart> partHoldingTheStop(const std::string& path, MarkupEnd from, long stop,
                                           RootElement rootAtStop, bool valueTooLong) {
    const std::unique_ptr<std::ifstream> in = fileFrom(path, from.place);
    if (!in) return std::nullopt;
    LineReader reader(*in, from.place);
    return StopFinder(reader, stop, rootAtStop, valueTooLong, from.inDocumentType).find();
}

}  // namespace tavrinXML
