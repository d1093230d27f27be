// Where a part of a file that the parser refused as too long begins, and
// what it is when the parser's words do not say. The parser stops somewhere
// inside such a part and keeps no record of its start, so the file is read
// again from the last place where the parser had finished a piece of markup:
// what follows there up to the long part holds no markup of its own, or
// only markup the reading walks over.
#pragma once

#include "xml/LibxmlDocument.h"

#include <optional>
#include <string>

namespace tavrinXML {

// A place in the file: its byte offset and its line (from 1).
struct FilePlace {
    long offset = 0;
    int line = 1;
};

// The line on which the long part begins, found from `from` on; 0 when the
// file does not show it there. `stop` is where the parser stopped: inside
// the long part, or at its start. For texts, CDATA sections, comments and
// processing instructions.
int lineWhereLongPartBegins(const std::string& path, ReadProblem::Part part, FilePlace from, long stop);

// A place where the parser had finished a piece of markup, and whether it
// was in the document type then.
struct MarkupEnd {
    FilePlace place{-1, 0};
    bool inDocumentType = false;
};

// Where the parser stood towards the root element.
enum class RootElement { NotYet, Open, Ended };

struct LongPart {
    ReadProblem::Part part;
    int line;  // where it begins
    // Measured to its end in the file and longer than maxLength(part).
    bool measuredBeyondLimit = false;
};

// The part that holds the parser's stop, found from `from` on, when the
// parser named a quoted value as too long (`valueTooLong`: an attribute
// value, a default value or an identifier of the document type), or named
// nothing but the limit of what it holds at once: then a value is named only
// when it is itself longer than its limit, measured to its end (the tag or
// declaration that holds it is named otherwise), and white space by where
// it stands (`rootAtStop`). Nothing when the file does not show it.
std::optional<LongPart> partHoldingTheStop(const std::string& path, MarkupEnd from, long stop,
                                           RootElement rootAtStop, bool valueTooLong);

}  // namespace tavrinXML
