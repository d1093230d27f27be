// Counts the attributes of each start tag in a document's text as it goes
// by, piece after piece, without building anything: the parser's own work on
// a start tag grows with the square of its attribute count, so a tag with
// too many is found before the parser gets it. Markup that holds no start
// tag is passed over (comments, CDATA sections, processing instructions,
// the document type with its internal subset, quoted values), as is text.
// It also counts the names listed in parentheses in the declarations of the
// internal subset (an element's content model, an attribute's enumeration):
// the parser's work on them grows with the square of their count.
#pragma once

#include <string_view>

namespace tavrinXML {

class AttributeCounter {
public:
    // `nameLimit` for the names listed in the internal subset's declarations.
    AttributeCounter(unsigned limit, unsigned nameLimit) : limit_(limit), nameLimit_(nameLimit) {}

    // A counter of text that stands where declarations of the internal
    // subset do (the text of a parameter entity).
    static AttributeCounter forInternalSubset(unsigned limit, unsigned nameLimit);

    // The next piece of the text, in UTF-8 or any encoding that writes the
    // characters of markup as single ASCII bytes.
    void read(std::string_view text);

    // The line (from 1, counted at each "\n") on which the first start tag
    // with more attributes than the limit begins; 0 while there is none.
    int lineOfTagBeyondLimit() const { return lineBeyondLimit_; }

    // The line on which the declaration begins that lists the first name
    // beyond the name limit; 0 while there is none.
    int lineOfNamesBeyondLimit() const { return lineOfNamesBeyondLimit_; }

    // The names listed so far.
    unsigned listedNames() const { return names_; }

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

    void countName(char c);

    unsigned limit_;
    unsigned nameLimit_;
    State state_ = State::Text;
    State afterLiteral_ = State::Text;
    char quote_ = '"';
    bool inSubset_ = false;
    int run_ = 0;  // "-", "]" or "?" just before, for the ends of comments, CDATA sections and instructions
    int line_ = 1;
    int tagLine_ = 0;
    unsigned attributes_ = 0;
    int lineBeyondLimit_ = 0;
    int parentheses_ = 0;  // open in the declaration
    bool inName_ = false;
    unsigned names_ = 0;
    int lineOfNamesBeyondLimit_ = 0;
};

}  // namespace tavrinXML
