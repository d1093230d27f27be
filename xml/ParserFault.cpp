#include "xml/ParserFault.h"

#include <string_view>

namespace tavrinXML {

namespace {

std::string withoutLineEnd(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The part that is longer than the parser's limit for it, named in the
// parser's own words; Unknown for the limit of what it holds at once, which
// names no part.
std::optional<ReadProblem::Part> longPartIn(const std::string& message) {
    using Part = ReadProblem::Part;
    const auto startsWith = [&message](std::string_view words) { return message.rfind(words, 0) == 0; };
    if (startsWith("PI ") && message.find(" too big found") != std::string::npos) return Part::ProcessingInstruction;
    if (message.find("huge text node") != std::string::npos) return Part::Text;
    if (startsWith("CData section too big")) return Part::CharacterData;
    if (startsWith("Comment too big")) return Part::Comment;
    if (startsWith("AttValue length too long")) return Part::AttributeValue;
    if (startsWith("Name too long")) {
        const bool identifier = message.find(": SystemLiteral") != std::string::npos ||
                                message.find(": Public ID") != std::string::npos;
        return identifier ? Part::Identifier : Part::Name;
    }
    if (message.find("Huge input lookup") != std::string::npos) return Part::Unknown;
    return std::nullopt;
}

bool isQuotedValue(ReadProblem::Part part) {
    using Part = ReadProblem::Part;
    return part == Part::AttributeValue || part == Part::DefaultValue || part == Part::Identifier;
}

// Names the long part and the line where it begins as far as the file
// shows them; otherwise the line is where the parser stopped.
void placeLongPart(const ParserFault& fault, ReadProblem::Part named, const std::string& path, ReadProblem& problem) {
    using Part = ReadProblem::Part;
    problem.longPart = named;
    problem.line = fault.line;
    problem.linePlace = ReadProblem::LinePlace::WhereParserStopped;
    problem.aboutTheLimit = named == Part::Unknown;
    if (named == Part::Name) {
        // A name holds no line end.
        problem.linePlace = ReadProblem::LinePlace::WherePartBegins;
        return;
    }
    std::optional<LongPart> found;
    if (named == Part::Unknown) {
        // The parser may take a tag whole and stop only when it reads on:
        // the tag begins after the markup before it.
        const MarkupEnd from = fault.markupEnd.place.offset >= fault.stop ? fault.earlierMarkupEnd : fault.markupEnd;
        found = partHoldingTheStop(path, from, fault.stop, fault.root, false);
    } else if (isQuotedValue(named)) {
        found = partHoldingTheStop(path, fault.markupEnd, fault.stop, fault.root, true);
        // An attribute value the parser named may be a default value.
        if (found && !(found->part == named || (named == Part::AttributeValue && found->part == Part::DefaultValue)))
            found.reset();
    } else if (const int line = lineWhereLongPartBegins(path, named, fault.markupEnd.place, fault.stop)) {
        found = LongPart{named, line};
    }
    if (found) {
        problem.longPart = found->part;
        problem.line = found->line;
        problem.linePlace = ReadProblem::LinePlace::WherePartBegins;
        if (found->measuredBeyondLimit) problem.aboutTheLimit = false;
    } else if (named == Part::AttributeValue && fault.inDocumentType) {
        problem.longPart = Part::DefaultValue;
    }
}

}  // namespace

void describe(const std::optional<ParserFault>& fault, const std::string& path, ReadProblem& problem) {
    if (!fault || fault->domain == XML_FROM_IO || fault->code == XML_IO_LOAD_ERROR) {
        problem.kind = ReadProblem::Kind::CannotOpen;
        return;
    }
    problem.line = fault->line;
    problem.column = fault->column;
    problem.message = fault->message;
    // The parser reports its depth limit as an internal error of this text,
    // and its size limits each in words of its own (a text beyond its limit
    // as a failed allocation).
    const std::optional<ReadProblem::Part> longPart = longPartIn(fault->message);
    if (fault->code == XML_ERR_INTERNAL_ERROR && fault->message.rfind("Excessive depth", 0) == 0) {
        problem.kind = ReadProblem::Kind::TooDeep;
    } else if (longPart) {
        problem.kind = ReadProblem::Kind::TooLong;
        problem.column = 0;
        placeLongPart(*fault, *longPart, path, problem);
    } else {
        problem.kind = ReadProblem::Kind::NotWellFormed;
    }
}

ParserFault faultOf(const xmlError& error) {
    ParserFault fault;
    fault.domain = error.domain;
    fault.code = error.code;
    fault.line = error.line;
    fault.column = error.int2;
    fault.message = withoutLineEnd(error.message);
    return fault;
}

}  // namespace tavrinXML
