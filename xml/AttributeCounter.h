// Counts the attributes of each start tag in a document's text as it goes
// by, piece after piece, without building anything: the parser's own work on
// a start tag grows with the square of its attribute count, so a tag with
// too many is found before the parser gets it. Markup that holds no start
// tag is passed over (comments, CDATA sections, processing instructions,
// the document type with its internal subset, quoted values), as is text.
#pragma once

#include <string_view>

namespace tavrinXML {

class AttributeCounter {
public:
    explicit AttributeCounter(unsigned limit) : limit_(limit) {}

    // The next piece of the text, in UTF-8 or any encoding that writes the
    // characters of markup as single ASCII bytes.
    void read(std::string_view text);

    // The line (from 1, counted at each "\n") on which the first start tag
    // with more attributes than the limit begins; 0 while there is none.
    int lineOfTagBeyondLimit() const { return lineBeyondLimit_; }

private:
    enum class State {
        Text,         // content, or the prolog between pieces of markup
        Open,         // after "<"
        Bang,         // after "<!"
        BangDash,     // after "<!-"
        Comment,
        CharacterData,
        Instruction,  // a processing instruction or the XML declaration
        EndTag,
        StartTag,
        DocumentType,  // "<!DOCTYPE" outside its internal subset
        Subset,        // the internal subset between declarations
        Declaration,   // a declaration of the internal subset
        Literal,       // a quoted value; `quote_` ends it
    };

    void step(char c);
    // A quote opens a quoted value, after which the reading goes on in the
    // state it left.
    bool opensLiteral(char c);
    // Where the markup that has just ended leaves the reader.
    State outsideMarkup() const { return inSubset_ ? State::Subset : State::Text; }

    unsigned limit_;
    State state_ = State::Text;
    State afterLiteral_ = State::Text;
    char quote_ = '"';
    bool inSubset_ = false;
    int run_ = 0;  // "-", "]" or "?" just before, for the ends of comments, CDATA sections and instructions
    int line_ = 1;
    int tagLine_ = 0;
    unsigned attributes_ = 0;
    int lineBeyondLimit_ = 0;
};

}  // namespace tavrinXML
