/*
 * Turns a failed read into the sentence a user sees. whyDocumentCannotBeRead first checks the path
 * with whyFileCannotBeOpened, and only when that finds nothing runs readDocumentFile with a
 * ReadProblem for it to fill. explainReadProblem then picks the wording by the problem's kind.
 * Limits are quoted from the reader's own functions (maxLength, maxElementDepth and the like), so
 * the numbers in the messages always match what the reader enforces.
 */
#include "xml/ReadFailureReasons.h"

#include "xml/LibxmlDocument.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tavrinXML {

namespace {

// The line as what it is: where the part begins, or only where the parser
// stopped.
std::string lineExplained(const ReadProblem& problem) {
    const std::string line = "line " + std::to_string(problem.line);
    // placeLongPart sets WherePartBegins only when it found the part's start by reading the file
    // again, or for a name; any other place reads as where the parser stopped.
    return problem.linePlace == ReadProblem::LinePlace::WherePartBegins ? "it begins on " + line
                                                                        : "the parser stopped on " + line;
}

std::string longPartExplained(const ReadProblem& problem) {
    using Part = ReadProblem::Part;
    // One row per part: the subject opens the sentence, and the unit closes the limit's phrase.
    const struct {
        Part part;
        const char* subject;
        const char* unit;  // what the limit is for
    } parts[] = {
        {Part::Text, "A text in the file", "one text"},
        {Part::CharacterData, "A CDATA section in the file", "one CDATA section"},
        {Part::Comment, "A comment in the file", "one comment"},
        {Part::AttributeValue, "An attribute value in the file", "one attribute value"},
        {Part::ProcessingInstruction, "A processing instruction in the file", "one processing instruction"},
        {Part::Name, "A name in the file", "one name"},
        {Part::Tag, "A tag in the file", "one tag"},
        {Part::Identifier, "An identifier (SYSTEM or PUBLIC) of the file's document type", "one identifier"},
        {Part::DefaultValue, "A default value in the file's document type", "one attribute value"},
        {Part::Declaration, "A declaration in the file's document type", "one declaration"},
        {Part::WhiteSpaceBeforeRoot, "The white space before the root element", "one stretch of white space"},
        {Part::WhiteSpaceAfterRoot, "The white space after the root element", "one stretch of white space"},
        {Part::Unknown, "A part of the file", "what the parser holds at once"},
    };
    // The part is looked up by value, so the order of the rows does not matter.
    const auto* found = std::find_if(std::begin(parts), std::end(parts),
                                     [&problem](const auto& entry) { return entry.part == problem.longPart; });
    const char* about = problem.aboutTheLimit ? "about " : "";
    return std::string(found->subject) + " is longer than the limit of " + about +
           std::to_string(maxLength(problem.longPart)) + " bytes for " + found->unit + "; " +
           lineExplained(problem) + ".";
}

// "SUBJECT more than the limit of LIMIT WHAT; " and the line, for the
// reader's own limits.
std::string beyondLimit(const char* subject, unsigned limit, const char* what, const ReadProblem& problem) {
    return std::string(subject) + " more than the limit of " + std::to_string(limit) + " " + what + "; " +
           lineExplained(problem) + ".";
}

}  // namespace

std::string whyFileCannotBeOpened(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overload reports failures in `error` instead of throwing.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A folder on the way that this process may not search hides the file;
    // a loop of links, a name too long or a file on the way does too.
    if (error && error != std::errc::no_such_file_or_directory) return systemErrorReason(error.value());
    // A missing file sets `error` to no_such_file_or_directory and a not_found status. It passes
    // the check above and ends here, with the same words as ENOENT.
    if (!fs::exists(status)) return systemErrorReason(ENOENT);
    if (fs::is_directory(status)) return systemErrorReason(EISDIR);
    if (!fs::is_regular_file(status)) return "This is not a regular file.";
    // The status says nothing of this process's rights, so opening the file is the test. Any
    // failure to open is reported as EACCES.
    if (!std::ifstream(path, std::ios::binary).is_open()) return systemErrorReason(EACCES);
    return {};
}

std::string explainReadProblem(const ReadProblem& problem) {
    using Kind = ReadProblem::Kind;
    // Used by TooDeep and by the not-well-formed sentence. For TooLong, describe sets the column
    // to 0 and the line wording comes from lineExplained instead.
    const std::string place = "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column);
    switch (problem.kind) {
    case Kind::CannotOpen: return "The file cannot be read.";
    case Kind::TooDeep:
        // The parser stops at the first element beyond the limit.
        return "The file's elements are nested deeper than the limit of " + std::to_string(maxElementDepth()) +
               " levels: level " + std::to_string(maxElementDepth() + 1) + " begins at " + place + ".";
    case Kind::TooLong: return longPartExplained(problem);
    case Kind::TooManyAttributes:
        return beyondLimit("An element in the file has", maxAttributesPerElement(), "attributes for one element",
                           problem);
    case Kind::TooManyAttributeDeclarations:
        return beyondLimit("The file's document type declares", maxDeclaredAttributesPerElement(),
                           "attributes for one element", problem);
    case Kind::TooManyListedNames:
        return beyondLimit("The declarations of the file's document type list", maxListedNames(),
                           "names in parentheses", problem);
    case Kind::TooManyNamespaces:
        return beyondLimit("An element in the file is in the scope of", maxNamespacesInScope(),
                           "namespace declarations", problem);
    case Kind::TooManyNodes:
        return beyondLimit("The file holds", maxNodes(),
                           "nodes (elements, attributes, texts, comments and the like)", problem);
    case Kind::TooLarge:
        // The MiB figure is rounded down by integer division: 5242880 bytes shows as "(5 MiB)",
        // and 5500000 bytes also shows as "(5 MiB)".
        return "The file is longer than the limit of " + std::to_string(maxFileBytes()) + " bytes (" +
               std::to_string(maxFileBytes() / (1024 * 1024)) + " MiB) for one configuration file.";
    case Kind::NoRootElement: return "The file holds no root element.";
    // Both fall through to the general sentence below, which quotes the parser's own words.
    case Kind::NotWellFormed:
    case Kind::None: break;
    }
    // faultOf has already stripped the message's trailing line ends, so the sentence ends with a
    // single full stop.
    return "The file is not a well-formed XML document: " + place +
           (problem.message.empty() ? std::string(".") : ": " + problem.message + ".");
}

std::string whyDocumentCannotBeRead(const std::string& path) {
    // This runs before reading, so a missing file, a folder or an unreadable file gets system
    // words rather than a parser message.
    if (std::string reason = whyFileCannotBeOpened(path); !reason.empty()) return reason;
    std::string readerError;
    ReadProblem problem;
    // A file that reads gives the empty string, the same as the check above when it finds nothing.
    if (readDocumentFile(path, readerError, &problem)) return {};
    return explainReadProblem(problem);
}

}  // namespace tavrinXML
