/*
 * A character-by-character state machine that follows XML markup through pieces of text given to
 * read, keeping its state between calls so that a tag, comment or quoted value may span pieces. In
 * start tags it counts each "=" outside a quoted value as one attribute. In declarations of the
 * internal subset it counts the names listed inside parentheses. Once either count passes its
 * limit, the line where that tag or declaration began is kept and all later text is passed over.
 */
#include "xml/AttributeCounter.h"

namespace tavrinXML {

AttributeCounter AttributeCounter::forInternalSubset(unsigned limit, unsigned nameLimit) {
    AttributeCounter counter(limit, nameLimit);
    // Starting between declarations, the text is read as a run of subset declarations; a "]" in it
    // leaves the subset as though a document type were open.
    counter.inSubset_ = true;
    counter.state_ = State::Subset;
    return counter;
}

void AttributeCounter::read(std::string_view text) {
    for (const char c : text) {
        // Once a line beyond a limit is set, the rest of this piece and every later piece is
        // skipped, so the first such line stays.
        if (lineBeyondLimit_ || lineOfNamesBeyondLimit_) return;
        // Counted before the step, so the tagLine_ taken at "<" is the line of the "<" itself.
        if (c == '\n') ++line_;
        step(c);
    }
}

bool AttributeCounter::opensLiteral(char c) {
    if (c != '"' && c != '\'') return false;
    quote_ = c;
    // Saved so that the closing quote returns to the tag, document type or declaration that holds
    // the value.
    afterLiteral_ = state_;
    state_ = State::Literal;
    return true;
}

void AttributeCounter::step(char c) {
    switch (state_) {
    case State::Text:
        if (c == '<') {
            state_ = State::Open;
            tagLine_ = line_;
        }
        return;
    case State::Open:
        if (c == '!') {
            state_ = State::Bang;
        } else if (c == '?') {
            state_ = State::Instruction;
            run_ = 0;
        } else if (inSubset_) {
            state_ = State::Declaration;
            parentheses_ = 0;
        } else if (c == '/') {
            state_ = State::EndTag;
        } else {
            // The tag's name begins: a start tag, whose every attribute
            // has one "=" outside its quoted value.
            state_ = State::StartTag;
            attributes_ = 0;
            // The name's first character is stepped again as part of the start tag, which would
            // otherwise lose it.
            step(c);
        }
        return;
    case State::Bang:
        if (c == '-') {
            state_ = State::BangDash;
        } else if (c == '[' && !inSubset_) {
            state_ = State::CharacterData;
            run_ = 0;
        } else {
            // Inside the subset "<!ELEMENT" or "<!ATTLIST" becomes a declaration; outside it
            // "<!DOCTYPE" becomes the document type.
            state_ = inSubset_ ? State::Declaration : State::DocumentType;
            parentheses_ = 0;
        }
        return;
    case State::BangDash:
        state_ = c == '-' ? State::Comment : (inSubset_ ? State::Declaration : State::DocumentType);
        run_ = 0;
        parentheses_ = 0;
        return;
    case State::Comment:
        // Only "-->" ends a comment: run_ counts the dashes just before ">", and any other
        // character resets it.
        if (c == '>' && run_ >= 2) state_ = outsideMarkup();
        run_ = c == '-' ? run_ + 1 : 0;
        return;
    case State::CharacterData:
        // Only "]]>" ends the section, counted the same way.
        if (c == '>' && run_ >= 2) state_ = State::Text;
        run_ = c == ']' ? run_ + 1 : 0;
        return;
    case State::Instruction:
        if (c == '>' && run_ > 0) state_ = outsideMarkup();
        // run_ is 1 only right after "?", so "?>" ends the instruction.
        run_ = c == '?' ? 1 : 0;
        return;
    case State::EndTag:
        if (c == '>') state_ = State::Text;
        return;
    case State::StartTag:
        if (opensLiteral(c)) return;
        if (c == '=') {
            if (++attributes_ > limit_) lineBeyondLimit_ = tagLine_;
        } else if (c == '>') {
            state_ = State::Text;
        }
        return;
    case State::DocumentType:
        if (opensLiteral(c)) return;
        if (c == '[') {
            inSubset_ = true;
            state_ = State::Subset;
        } else if (c == '>') {
            state_ = State::Text;
        }
        return;
    case State::Subset:
        // Blanks and parameter entity references stand between declarations.
        if (c == '<') {
            tagLine_ = line_;
            state_ = State::Open;
        } else if (c == ']') {
            inSubset_ = false;
            // The "]" goes back to the document type, whose ">" then ends it.
            state_ = State::DocumentType;
        }
        return;
    case State::Declaration:
        if (opensLiteral(c)) return;
        if (c == '>') {
            state_ = State::Subset;
        } else {
            countName(c);
        }
        return;
    case State::Literal:
        if (c == quote_) state_ = afterLiteral_;
        return;
    }
}

// A name begins inside parentheses after a character that ends none.
void AttributeCounter::countName(char c) {
    if (c == '(') {
        ++parentheses_;
    } else if (c == ')' && parentheses_ > 0) {
        --parentheses_;
    }
    // In "(a|bc)" two names are counted: "a" and "bc"; inName_ keeps "bc" from counting twice, and
    // characters outside parentheses, such as the declared element's name, count none.
    const bool inName = parentheses_ > 0 && c != '(' && c != ')' && c != '|' && c != ',' && c != '*' && c != '+' &&
                        c != '?' && c != ' ' && c != '\t' && c != '\n' && c != '\r';
    if (inName && !inName_ && ++names_ > nameLimit_) lineOfNamesBeyondLimit_ = tagLine_;
    inName_ = inName;
}

}  // namespace tavrinXML
