// Where a part of a file that the parser refused as too long begins. The
// parser stops somewhere inside such a part and keeps no record of its
// start, so the file is read again from the last place where the parser had
// finished a piece of markup: what follows there up to the long part holds
// no markup of its own.
#pragma once

#include "xml/LibxmlDocument.h"

#include <string>

namespace tavrinXML {

// A place in the file: its byte offset and its line (from 1).
struct FilePlace {
    long offset = 0;
    int line = 1;
};

// The line on which the long part begins, found from `from` on; 0 when the
// file does not show it there. `stop` is where the parser stopped: inside
// the long part, or at its start.
int lineWhereLongPartBegins(const std::string& path, ReadProblem::Part part, FilePlace from, long stop);

}  // namespace tavrinXML
