// An error of the parser that stopped it, kept beyond the parser's own
// record of it with where the parser stood, and what it tells a reader.
#pragma once

#include "xml/LibxmlDocument.h"
#include "xml/LongPartStart.h"

#include <libxml/xmlerror.h>

#include <optional>
#include <string>

namespace tavrinXML {

struct ParserFault {
    int domain = 0;
    int code = 0;
    int line = 0;
    int column = 0;
    std::string message;
    // Where the parser stopped, and where it had last finished a piece of
    // markup, and the one before (offset -1: not known).
    long stop = -1;
    MarkupEnd markupEnd;
    MarkupEnd earlierMarkupEnd;
    // The parser met it only after one of our limits had ended the read (the
    // input before a tag beyond the attribute limit or at the byte limit, or
    // the parser at a node beyond a limit): it follows from that end.
    bool afterLimitReached = false;
    // Where the parser stood.
    bool inDocumentType = false;
    RootElement root = RootElement::NotYet;
};

ParserFault faultOf(const xmlError& error);

// Fills `problem` from the parser's first fault: a file that cannot be read
// (no fault at all, or one of reading), nesting beyond the limit, a part
// longer than the parser's limit for it (named, and placed by reading the
// file at `path` again), or a document that is not well-formed.
void describe(const std::optional<ParserFault>& fault, const std::string& path, ReadProblem& problem);

}  // namespace tavrinXML
