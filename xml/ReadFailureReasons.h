// Why a configuration file cannot be read, in the words its user is given:
// the editor's Open, velkaro-resave and velkaro-replay say the same for the
// same file. Each reason is one sentence or two and ends with a full stop.
#pragma once

#include <string>

#include "platform/files/SystemErrorReason.h"

namespace tavrinXML {

struct ReadProblem;

// Why the file cannot be handed to the document reader, found before it
// reads: it does not exist, it cannot be reached (systemErrorReason), it is
// a folder or not a regular file at all (a pipe would keep the reader
// waiting), or this process may not read it. Empty when none of these holds.
std::string whyFileCannotBeOpened(const std::string& path);

// The words for a system error (an errno value) met on the way to a file or
// in reading it, the same as the frame script readers give.
using velkaro::files::systemErrorReason;

// What the document reader (LibxmlDocument.h) found wrong, with the place of
// the first fault and the parser's words where it knows them.
std::string explainReadProblem(const ReadProblem& problem);

// Why the engine's reader gets no document from the file: the two above in
// turn. Empty when it reads one. Entity declarations are no reason here: the
// engine reads such a file without substituting them.
std::string whyDocumentCannotBeRead(const std::string& path);

}  // namespace tavrinXML
