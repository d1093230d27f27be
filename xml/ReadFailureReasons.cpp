#include "xml/ReadFailureReasons.h"

#include "xml/LibxmlDocument.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tavrinXML {

namespace {

std::string longPartExplained(const ReadProblem& problem) {
    using Part = ReadProblem::Part;
    const struct {
        Part part;
        const char* withArticle;
        const char* name;
    } parts[] = {
        {Part::Text, "A", "text"},
        {Part::CharacterData, "A", "CDATA section"},
        {Part::Comment, "A", "comment"},
        {Part::AttributeValue, "An", "attribute value"},
        {Part::ProcessingInstruction, "A", "processing instruction"},
        {Part::Name, "A", "name"},
        {Part::Tag, "A", "tag"},
    };
    const auto* found = std::find_if(std::begin(parts), std::end(parts),
                                     [&problem](const auto& entry) { return entry.part == problem.longPart; });
    // The parser measures a tag from where its input buffer begins.
    const char* about = problem.longPart == Part::Tag ? "about " : "";
    return std::string(found->withArticle) + " " + found->name + " in the file is longer than the limit of " +
           about + std::to_string(maxLength(problem.longPart)) + " bytes for one " + found->name +
           "; it begins on line " + std::to_string(problem.line) + ".";
}

}  // namespace

std::string whyFileCannotBeOpened(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A folder on the way that this process may not search hides the file.
    if (error == std::errc::permission_denied) return "The file cannot be read (no permission).";
    if (!fs::exists(status)) return "The file does not exist.";
    if (fs::is_directory(status)) return "This is a folder, not a file.";
    if (!fs::is_regular_file(status)) return "This is not a regular file.";
    if (!std::ifstream(path, std::ios::binary).is_open()) return "The file cannot be read (no permission).";
    return {};
}

std::string explainReadProblem(const ReadProblem& problem) {
    using Kind = ReadProblem::Kind;
    const std::string place = "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column);
    switch (problem.kind) {
    case Kind::CannotOpen: return "The file cannot be read.";
    case Kind::TooDeep:
        // The parser stops at the first element beyond the limit.
        return "The file's elements are nested deeper than the limit of " + std::to_string(maxElementDepth()) +
               " levels: level " + std::to_string(maxElementDepth() + 1) + " begins at " + place + ".";
    case Kind::TooLong: return longPartExplained(problem);
    case Kind::NoRootElement: return "The file holds no root element.";
    case Kind::NotWellFormed:
    case Kind::None: break;
    }
    return "The file is not a well-formed XML document: " + place +
           (problem.message.empty() ? std::string(".") : ": " + problem.message + ".");
}

std::string whyDocumentCannotBeRead(const std::string& path) {
    if (std::string reason = whyFileCannotBeOpened(path); !reason.empty()) return reason;
    std::string readerError;
    ReadProblem problem;
    if (readDocumentFile(path, readerError, &problem)) return {};
    return explainReadProblem(problem);
}

}  // namespace tavrinXML
