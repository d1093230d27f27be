// Reading files into Node trees: text rules, comments, CDATA, failures.
#include "tests/xml/XmlTestSupport.h"

#include "xml/LibxmlDocument.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using tavrinXML::Node;
using xmltest::describe;
using xmltest::parseFile;
using xmltest::TempFolder;

struct TreeCase {
    const char* label;
    const char* document;
    const char* expected;
};

class ReadTree : public testing::TestWithParam<TreeCase> {};

TEST_P(ReadTree, BuildsExpectedTree) {
    TempFolder folder;
    auto result = parseFile(folder.write("doc.xml", GetParam().document));
    ASSERT_NE(result.root, nullptr) << "errors: " << testing::PrintToString(result.errors);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(describe(*result.root), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ReadTree,
    testing::Values(
        TreeCase{"leaf", "<a>x</a>", R"(a"x")"},
        TreeCase{"nested_whitespace_is_text", "<a>\n  <b>x</b>\n</a>\n", R"(a"\n"{b"x"})"},
        TreeCase{"comment_between_elements", "<a><b>1</b><!-- note --><c>2</c></a>", R"(a""{b"1",c"2"})"},
        TreeCase{"same_without_comment", "<a><b>1</b><c>2</c></a>", R"(a""{b"1",c"2"})"},
        TreeCase{"last_text_piece_wins", "<a>a<!--c-->b</a>", R"(a"b")"},
        TreeCase{"text_before_child_is_replaced", "<a>first<b/>second</a>", R"(a"second"{b""})"},
        TreeCase{"self_closing_is_empty", "<a><key/></a>", R"(a""{key""})"},
        TreeCase{"builtin_and_character_references_join_text", "<a>x&amp;y&lt;&#65;&#x42;</a>", R"(a"x&y<AB")"},
        TreeCase{"attributes_are_not_read", R"(<a k="v"><b n="1">t</b></a>)", R"(a""{b"t"})"},
        TreeCase{"namespace_prefix_not_in_name",
                 R"(<game_list xmlns="urn:velkaro" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><game/></game_list>)",
                 R"(game_list""{game""})"},
        TreeCase{"utf8_text_kept", "<a>caf\xC3\xA9 \xE2\x84\xA2</a>", "a\"caf\xC3\xA9 \xE2\x84\xA2\""},
        TreeCase{"cdata_becomes_child", "<a>x<![CDATA[<y> & z]]>w</a>", R"(a"w"{#cdata-section"<y> & z"})"},
        TreeCase{"empty_cdata", "<a><![CDATA[]]></a>", R"(a""{#cdata-section""})"},
        TreeCase{"processing_instruction_dropped", "<a>x<?velkaro data?>y<b/></a>", R"(a"y"{b""})"},
        TreeCase{"declaration_and_outer_comments_ignored",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- head -->\n<a>t</a>\n<!-- tail -->\n",
                 R"(a"t")"},
        TreeCase{"latin1_declared_encoding_becomes_utf8",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>", "a\"caf\xC3\xA9\""}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.label); });

TEST(TreeLinks, ParentsPointAtTheirContainers) {
    TempFolder folder;
    auto result = parseFile(folder.write("doc.xml", "<a><b><c/><![CDATA[x]]></b><d/></a>"));
    ASSERT_NE(result.root, nullptr);
    EXPECT_EQ(result.root->parent, nullptr);

    std::function<void(const Node&)> check = [&](const Node& node) {
        for (const Node* child : node.children) {
            EXPECT_EQ(child->parent, &node) << child->name << " under " << node.name;
            check(*child);
        }
    };
    check(*result.root);
}

struct FailureCase {
    const char* label;
    std::function<std::string(const TempFolder&)> makePath;
};

class ReadFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailure, ReportsOneErrorAndReturnsNull) {
    TempFolder folder;
    const std::string path = GetParam().makePath(folder);
    std::vector<std::string> errors{"earlier entry\n"};

    testing::internal::CaptureStderr();
    Node* root = tavrinXML::Parser::getInstance()->parseXMLfile(path, errors);
    const std::string libraryNoise = testing::internal::GetCapturedStderr();

    EXPECT_EQ(root, nullptr);
    delete root;
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "earlier entry\n");
    EXPECT_EQ(errors[1], "Parser::parseXMLfile:  Error opening file: " + path + "\n");
    EXPECT_EQ(libraryNoise, "") << "failures go only to the error list";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFailure,
    testing::Values(
        FailureCase{"missing", [](const TempFolder& f) { return f.file("absent.zvk"); }},
        FailureCase{"empty", [](const TempFolder& f) { return f.write("empty.zvk", ""); }},
        FailureCase{"unclosed", [](const TempFolder& f) { return f.write("bad.zvk", "<a><b></a>"); }},
        FailureCase{"two_roots", [](const TempFolder& f) { return f.write("two.zvk", "<a/><b/>"); }},
        FailureCase{"bare_ampersand", [](const TempFolder& f) { return f.write("amp.zvk", "<a>x & y</a>"); }},
        FailureCase{"undeclared_entity", [](const TempFolder& f) { return f.write("ent.zvk", "<a>&trade;</a>"); }},
        FailureCase{"too_many_attributes",
                    [](const TempFolder& f) {
                        std::string tag = "<a";
                        for (unsigned i = 0; i <= tavrinXML::maxAttributesPerElement(); ++i)
                            tag += " a" + std::to_string(i) + "=''";
                        return f.write("attributes.zvk", tag + "/>");
                    }},
        FailureCase{"folder", [](const TempFolder& f) { return f.path().string(); }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

std::string nestedElementsDocument(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

// What a read found wrong, for readers that explain it: the first fault the
// parser met, not what it reported after it; the error text stays the
// engine reader's.
TEST(ReadProblem, SaysWhatWasWrongAndWhere) {
    using Kind = tavrinXML::ReadProblem::Kind;
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    const std::string longText(tavrinXML::maxTextLength() + 1000000, 'x');
    const struct {
        const char* label;
        std::string text;  // none: no file
        Kind kind;
        int line;
        int column;
        bool declaresEntities;
        bool read;
        const char* message;  // the parser's words; null: not checked
    } cases[] = {
        {"missing", "", Kind::CannotOpen, 0, 0, false, false, nullptr},
        {"unclosed", "<a>\n<b></a>", Kind::NotWellFormed, 2, 8, false, false,
         "Opening and ending tag mismatch: b line 2 and a"},
        {"too deep", deep, Kind::TooDeep, 1, 772, false, false, nullptr},
        {"deepest read", nestedElementsDocument(static_cast<int>(tavrinXML::maxElementDepth())), Kind::None, 0, 0, false, true,
         nullptr},
        {"one level deeper", nestedElementsDocument(static_cast<int>(tavrinXML::maxElementDepth()) + 1), Kind::TooDeep, 1,
         3 * static_cast<int>(tavrinXML::maxElementDepth()) + 1, false, false, nullptr},
        {"longest text read", "<r><t>" + std::string(tavrinXML::maxTextLength(), 'x') + "</t></r>", Kind::None, 0, 0,
         false, true, nullptr},
        {"text beyond the limit", "<r>\n<d>\n<t>" + longText + "</t>\n</d>\n</r>\n", Kind::TooLong, 3, 0, false,
         false, nullptr},
        {"entity loop", "<!DOCTYPE a [<!ENTITY x \"&y;\"><!ENTITY y \"&x;\">]><a>&x;</a>", Kind::NotWellFormed, 1,
         56, true, false, "Detected an entity reference loop"},
        {"entity declared", "<!DOCTYPE a [<!ENTITY x \"1\">]><a>&x;</a>", Kind::None, 0, 0, true, true, nullptr},
        {"parameter entity", "<!DOCTYPE a [<!ENTITY % p \"1\">]><a/>", Kind::None, 0, 0, true, true, nullptr},
        {"plain", "<!DOCTYPE a><a/>", Kind::None, 0, 0, false, true, nullptr},
    };
    // The root element is level 1: 257 levels are read, 258 are not.
    EXPECT_EQ(tavrinXML::maxElementDepth(), 257u);
    EXPECT_EQ(tavrinXML::maxTextLength(), 10000000u);
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = c.text.empty() ? folder.file("absent.xml") : folder.write("doc.xml", c.text);
        std::string error;
        tavrinXML::ReadProblem problem;
        const tavrinXML::DocumentPtr doc = tavrinXML::readDocumentFile(path, error, &problem);
        EXPECT_EQ(doc != nullptr, c.read) << c.label;
        EXPECT_EQ(problem.kind, c.kind) << c.label;
        EXPECT_EQ(problem.declaresEntities, c.declaresEntities) << c.label;
        if (c.kind == Kind::NotWellFormed || c.kind == Kind::TooDeep || c.kind == Kind::TooLong) {
            EXPECT_EQ(problem.line, c.line) << c.label;
            EXPECT_EQ(problem.column, c.column) << c.label;
            EXPECT_FALSE(problem.message.empty());
            EXPECT_NE(problem.message.back(), '\n');
        }
        if (c.message) {
            EXPECT_EQ(problem.message, c.message) << c.label;
        }
        if (!c.read) {
            EXPECT_EQ(error, "Parser::parseXMLfile:  Error opening file: " + path) << c.label;
        }
    }
}

// " a0='' a1='' ..." with `count` attributes.
std::string attributes(unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=''";
    return text;
}

// ASCII text with each character as one code unit of `size` bytes.
std::string codeUnits(const std::string& ascii, std::size_t size, bool bigEndian) {
    std::string bytes;
    for (const char c : ascii) {
        std::string unit(size, '\0');
        unit[bigEndian ? size - 1 : 0] = c;
        bytes += unit;
    }
    return bytes;
}

// The text with every `from` replaced.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    return out.append(text, done);
}

// The text repeated `times` times.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// A start tag with more attributes than the limit is refused before the
// parser builds it, named with the line where it begins, in every encoding
// the parser reads; what only looks like attributes does not count, and the
// document type may not smuggle such a tag in an entity nor declare more
// attributes for an element than its own limit; nor may an element be in the
// scope of more namespace declarations than theirs, nor its declarations
// list more names than theirs, nor the document hold more nodes than theirs.
TEST(ReadProblem, AnElementBeyondTheAttributeLimitIsRefused) {
    using Kind = tavrinXML::ReadProblem::Kind;
    using LinePlace = tavrinXML::ReadProblem::LinePlace;
    const unsigned limit = tavrinXML::maxAttributesPerElement();
    const unsigned declarations = tavrinXML::maxDeclaredAttributesPerElement();
    const std::string atTheLimit = "<r>\n<e" + attributes(limit) + "/>\n</r>\n";
    // Far more than the parser reads at once before the tag, on line 3002.
    std::string farDown = "<r>\n";
    for (int i = 0; i < 3000; ++i) farDown += "<x a='1'/>\n";
    farDown += "<e" + attributes(20000) + "/></r>\n";
    const std::string bom16 = "\xFF\xFE";
    std::string lookAlikes = " a=1 b='2'";
    for (int i = 0; i < 9; ++i) lookAlikes += lookAlikes;  // 1024 of each
    std::string declared = "<!DOCTYPE r [\n<!ATTLIST e";
    for (unsigned i = 0; i < declarations; ++i) declared += "\n a" + std::to_string(i) + " CDATA 'x'";
    declared += ">\n<!ATTLIST f";
    for (unsigned i = 0; i < declarations; ++i) declared += " a" + std::to_string(i) + " CDATA #IMPLIED";
    // Elements nested in one another, each declaring a namespace and the last
    // using the root's, with as many declarations in scope as `inScope`.
    const auto nestedNamespaces = [](unsigned inScope) {
        std::string text = "<r xmlns:q='urn:q'>\n";
        for (unsigned i = 1; i < inScope; ++i) text += "<n xmlns:p" + std::to_string(i) + "='urn:p'>\n";
        text += "<q:e/>\n";
        for (unsigned i = 1; i < inScope; ++i) text += "</n>\n";
        return text + "</r>\n";
    };
    const unsigned namespaces = tavrinXML::maxNamespacesInScope();
    // An enumeration and a content model listing `names` names together, the
    // second declaration on line 4; and a parameter entity's text read twice.
    const unsigned listed = tavrinXML::maxListedNames();
    const auto listedNames = [](unsigned names) {
        std::string values = "v0";
        std::string model = "#PCDATA";
        for (unsigned i = 1; i < names / 2; ++i) values += "|v" + std::to_string(i);
        for (unsigned i = names / 2 + 1; i < names; ++i) model += "|e" + std::to_string(i);
        return "<!DOCTYPE r [\n<!ATTLIST r a (" + values + ") #IMPLIED>\n\n<!ELEMENT r (" + model + ")*>\n]>\n<r/>\n";
    };
    const std::string twiceReferred = "<!DOCTYPE r [\n<!ENTITY % p '<!ELEMENT r (e" + repeated("|e", listed / 2) +
                                      ")*>'>\n%p;\n%p;\n]>\n<r/>\n";
    // The root and three nodes in each piece (an element, its attribute and
    // a text, references to characters in it), then one comment more: as
    // many nodes as the limit; and a processing instruction beyond it, on
    // the second line.
    const unsigned nodes = tavrinXML::maxNodes();
    ASSERT_EQ((nodes - 2) % 3, 0u);
    const std::string nodesAtTheLimit = "<r>" + repeated("<a b=''/>x&#65;y", (nodes - 2) / 3) + "<!---->";
    // The entity's declaration, the root, its attribute and a node for each
    // reference to the entity in the attribute's value (references to
    // characters, "&" among them, go into its text).
    const auto referencesInAValue = [](unsigned references) {
        return "<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r a='&#38;" + repeated("&e;&#65;", references) + "'/>";
    };
    const struct {
        const char* label;
        std::string bytes;
        Kind kind;
        int line;
        LinePlace linePlace;
    } cases[] = {
        {"at the limit", atTheLimit, Kind::None, 0, LinePlace::WherePartBegins},
        {"one beyond", "<r>\n<a/>\n<e" + attributes(limit + 1) + "/></r>\n", Kind::TooManyAttributes, 3,
         LinePlace::WherePartBegins},
        {"far down the file", farDown, Kind::TooManyAttributes, 3002, LinePlace::WherePartBegins},
        {"UTF-16 at the limit", bom16 + codeUnits(atTheLimit, 2, false), Kind::None, 0, LinePlace::WherePartBegins},
        {"UTF-16 far down", bom16 + codeUnits(farDown, 2, false), Kind::TooManyAttributes, 3002,
         LinePlace::WherePartBegins},
        // U+3D3C in UTF-16LE is the bytes of "<=".
        {"UTF-16 text of bytes like markup", bom16 + codeUnits("<r>", 2, false) + replaced(std::string(600, '#'), "##", "\x3C\x3D") +
                                                 codeUnits("</r>", 2, false),
         Kind::None, 0, LinePlace::WherePartBegins},
        {"UCS-4 far down", codeUnits("<?xml version=\"1.0\" encoding=\"UCS-4\"?>\n" + farDown, 4, true),
         Kind::TooManyAttributes, 3003, LinePlace::WherePartBegins},
        // The declared encoding writes "=" in five other characters.
        {"UTF-7 far down", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + replaced(farDown, "=", "+AD0-"),
         Kind::TooManyAttributes, 3003, LinePlace::WherePartBegins},
        {"look-alikes", "<!DOCTYPE r [\n<!ENTITY t \"" + lookAlikes + "\"><!--" + lookAlikes + "--><?pi" + lookAlikes +
                            "?>\n]>\n<r v=\"" + lookAlikes + "\"><!--" + lookAlikes + "--><![CDATA[<e" + lookAlikes +
                            "]]><?pi" + lookAlikes + "?>" + lookAlikes + "</r>\n",
         Kind::None, 0, LinePlace::WherePartBegins},
        {"entity at the limit", "<!DOCTYPE r [\n<!ENTITY e \"<e" + attributes(limit) + "/>\">\n]>\n<r>&e;</r>\n",
         Kind::None, 0, LinePlace::WherePartBegins},
        {"entity beyond", "<!DOCTYPE r [\n<!ENTITY e \"<e" + attributes(limit + 1) + "/>\">\n]>\n<r>&e;</r>\n",
         Kind::TooManyAttributes, 2, LinePlace::WhereParserStopped},
        {"declarations at the limit for two elements", declared + ">\n]>\n<r><e/><f/></r>\n", Kind::None, 0,
         LinePlace::WherePartBegins},
        {"one declaration beyond", declared + ">\n<!ATTLIST e\n\n b CDATA 'y'>\n]>\n<r><e/></r>\n",
         Kind::TooManyAttributeDeclarations, static_cast<int>(declarations) + 6, LinePlace::WhereParserStopped},
        {"namespaces in scope at the limit", nestedNamespaces(namespaces), Kind::None, 0, LinePlace::WherePartBegins},
        {"namespaces in scope beyond", nestedNamespaces(namespaces + 1), Kind::TooManyNamespaces,
         static_cast<int>(namespaces) + 1, LinePlace::WhereParserStopped},
        {"names listed at the limit", listedNames(listed), Kind::None, 0, LinePlace::WherePartBegins},
        {"one name beyond", listedNames(listed + 1), Kind::TooManyListedNames, 4, LinePlace::WherePartBegins},
        {"names of an entity read twice", twiceReferred, Kind::TooManyListedNames, 4, LinePlace::WhereParserStopped},
        {"nodes at the limit", nodesAtTheLimit + "</r>", Kind::None, 0, LinePlace::WherePartBegins},
        {"one node beyond", nodesAtTheLimit + "\n<?p?></r>", Kind::TooManyNodes, 2, LinePlace::WhereParserStopped},
        {"references in a value at the node limit", referencesInAValue(nodes - 3), Kind::None, 0,
         LinePlace::WherePartBegins},
        {"references in a value beyond the node limit", referencesInAValue(nodes - 2), Kind::TooManyNodes, 2,
         LinePlace::WhereParserStopped},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::string error;
        tavrinXML::ReadProblem problem;
        const tavrinXML::DocumentPtr doc = tavrinXML::readDocumentFile(folder.write("doc.xml", c.bytes), error, &problem);
        EXPECT_EQ(doc != nullptr, c.kind == Kind::None) << c.label << ": " << problem.message;
        EXPECT_EQ(problem.kind, c.kind) << c.label << ": " << problem.message;
        EXPECT_EQ(problem.line, c.line) << c.label;
        EXPECT_EQ(problem.linePlace, c.linePlace) << c.label;
    }
}

// A part beyond the parser's limit is named and placed on the line where it
// begins, however the lines before it and the part itself are laid out,
// also when the parser stopped only at the limit of what it holds at once;
// a file whose bytes the parser decodes first keeps the line where it
// stopped, and says so.
TEST(ReadProblem, ALongPartIsPlacedOnTheLineWhereItBegins) {
    using Part = tavrinXML::ReadProblem::Part;
    const std::string big(tavrinXML::maxTextLength() + 1000, 'y');
    const std::string blankLines(tavrinXML::maxTextLength() + 1000, '\n');
    // Just beyond the limit: the parser stops at what it holds at once.
    const std::string justBeyond(tavrinXML::maxTextLength() + 1, 'v');
    const std::string blanks(tavrinXML::maxLength(Part::WhiteSpaceBeforeRoot) + 1000, ' ');
    const std::string longIdentifier(tavrinXML::maxLength(Part::Identifier) + 10, 'i');
    std::string manyValues = "<many";
    for (int i = 0; i < 200; ++i) manyValues += "\na" + std::to_string(i) + "='" + std::string(55000, 'm') + "'";
    const struct {
        const char* label;
        std::string text;
        Part part;
        int line;
    } cases[] = {
        {"text after a comment, a CDATA section and a reference", "<r>\n<a><!-- c -->\n<![CDATA[<a>]]>\n\n&amp;" + big +
                                                                      "</a></r>",
         Part::Text, 5},
        {"text of blank lines", "<r>\n<a>" + blankLines + "x</a></r>", Part::Text, 2},
        {"lines ended by CR LF", "<r>\r\n<a>\r\n\r\n" + big + "</a></r>", Part::Text, 4},
        {"comment after the declaration", "<?xml version=\"1.0\"?>\n\n\n<!--" + big + "-->\n<r/>", Part::Comment, 4},
        {"comment in the document type", "<!DOCTYPE r [\n<!ELEMENT r ANY>\n<!--" + big + "-->\n]>\n<r/>", Part::Comment,
         3},
        {"processing instruction after the declaration",
         "<?xml version=\"1.0\"?>\n<!-- c -->\n<?pi " + big + "?>\n<r/>", Part::ProcessingInstruction, 3},
        {"CDATA section holding its opening", "<r>\n<a>\n<![CDATA[<![CDATA[" + big + "]]></a></r>",
         Part::CharacterData, 3},
        {"third value of a tag on three lines",
         "<r>\n<a/>\n<b x=\"1\"/><c b='q\"q'\n   c = \"/>\"\n   d=\"" + big + "\"/></r>", Part::AttributeValue, 5},
        {"declaration", "<?xml version=\"1.0\"" + std::string(tavrinXML::maxLength(Part::Tag) + 1000, ' ') + "?><r/>",
         Part::Tag, 1},
        {"start tag", "<r>\n<a>x</a><b\n" + std::string(tavrinXML::maxLength(Part::Tag) + 1000, ' ') + "></b></r>",
         Part::Tag, 2},
        {"name", "<r>\n<a/><" + std::string(tavrinXML::maxLength(Part::Name) + 10, 'n') + "/></r>", Part::Name, 2},
        {"value on the line of its tag", "<r>\n<a b=\"" + justBeyond + "\"/></r>\n", Part::AttributeValue, 2},
        // The parser holds a tag whole: one with a value at the limit is
        // beyond about the limit of what the parser holds.
        {"tag of a value at the limit", "<r>\n<a/>\n<b c=\"" + std::string(tavrinXML::maxTextLength(), 'v') + "\"/></r>\n",
         Part::Tag, 3},
        {"tag long by its many values", "<r>\n<a/>" + manyValues + "/></r>\n", Part::Tag, 2},
        {"system identifier", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM\n \"" + longIdentifier + "\">\n<r/>\n",
         Part::Identifier, 3},
        {"public identifier's system part", "<!DOCTYPE r PUBLIC '-//x' \n'" + longIdentifier + "'>\n<r/>\n",
         Part::Identifier, 2},
        {"default value", "<!DOCTYPE r [\n<!ELEMENT r ANY>\n<!ATTLIST r a CDATA\n '" + big + "'>\n]>\n<r/>\n",
         Part::DefaultValue, 4},
        {"default value just beyond", "<!DOCTYPE r [\n<!ATTLIST r a CDATA '" + justBeyond + "'>\n]>\n<r/>\n",
         Part::DefaultValue, 2},
        {"declaration", "<!DOCTYPE r [\n<!-- c -->\n<!ELEMENT r" + blanks + "ANY>]>\n<r/>\n", Part::Declaration, 3},
        {"white space before the root element", "<?xml version=\"1.0\"?>\n<!-- c -->" + blanks + "<r/>\n",
         Part::WhiteSpaceBeforeRoot, 2},
        {"white space in the document type", "<!DOCTYPE r [\n<!ELEMENT r ANY>" + blanks + "]>\n<r/>\n",
         Part::WhiteSpaceBeforeRoot, 2},
        {"white space after the root element", "<r>\n</r>" + blanks + "<!-- c -->\n", Part::WhiteSpaceAfterRoot, 2},
    };
    EXPECT_EQ(tavrinXML::maxLength(Part::Comment), tavrinXML::maxTextLength());
    for (const auto& c : cases) {
        TempFolder folder;
        std::string error;
        tavrinXML::ReadProblem problem;
        EXPECT_EQ(tavrinXML::readDocumentFile(folder.write("doc.xml", c.text), error, &problem), nullptr) << c.label;
        EXPECT_EQ(problem.kind, tavrinXML::ReadProblem::Kind::TooLong) << c.label << ": " << problem.message;
        EXPECT_EQ(problem.longPart, c.part) << c.label;
        EXPECT_EQ(problem.line, c.line) << c.label;
        EXPECT_EQ(problem.linePlace, tavrinXML::ReadProblem::LinePlace::WherePartBegins) << c.label;
        // Only what the parser holds at once has an approximate limit.
        const bool held = c.part == Part::Tag || c.part == Part::Declaration || c.part == Part::WhiteSpaceBeforeRoot ||
                          c.part == Part::WhiteSpaceAfterRoot;
        EXPECT_EQ(problem.aboutTheLimit, held) << c.label;
    }

    // In UTF-16 the parser's place stands: the text's one line.
    TempFolder folder;
    std::u16string wide = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>\n<a>";
    wide.append(tavrinXML::maxTextLength() / 2 + 1000, u'\u00e9');
    wide += u"</a></r>";
    const std::string bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
    std::string error;
    tavrinXML::ReadProblem problem;
    EXPECT_EQ(tavrinXML::readDocumentFile(folder.write("wide.xml", bytes), error, &problem), nullptr);
    EXPECT_EQ(problem.kind, tavrinXML::ReadProblem::Kind::TooLong);
    EXPECT_EQ(problem.line, 3);
    EXPECT_EQ(problem.linePlace, tavrinXML::ReadProblem::LinePlace::WhereParserStopped);
}

// Long parts in a row, each within its limit, are read however much of the
// file they make up together; so is an end tag, which the parser does not
// hold once it has reported it.
TEST(ReadProblem, PartsWithinTheirLimitsAreRead) {
    const std::string value(2000000, 'v');
    const std::string name(49000, 'n');
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"six values of 2 MB in six tags", "<r>\n" + repeated("<a b=\"" + value + "\"/>\n", 6) + "</r>\n"},
        {"twenty-four values of 500 kB in nested tags",
         "<r>" + repeated("<a b='" + value.substr(0, 500000) + "'>", 24) + repeated("</a>", 24) + "</r>"},
        {"names of 49000 bytes", "<r>\n" + repeated("<" + name + "></" + name + ">\n", 120) + "</r>\n"},
        {"nested names of 49000 bytes", "<r>" + repeated("<" + name + ">", 210) + repeated("</" + name + ">", 210) + "</r>"},
        {"six default values of 2 MB", "<!DOCTYPE r [\n" + repeated("<!ATTLIST r a CDATA '" + value + "'>\n", 6) + "]>\n<r/>"},
        {"six entity values of 2 MB", "<!DOCTYPE r [\n" + repeated("<!ENTITY e '" + value + "'>\n", 6) + "]>\n<r/>"},
        {"an end tag of 10 MB", "<r>\n<a>\n</a" + std::string(tavrinXML::maxTextLength() + 1000, ' ') + "></r>"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::string error;
        tavrinXML::ReadProblem problem;
        EXPECT_NE(tavrinXML::readDocumentFile(folder.write("doc.xml", c.text), error, &problem), nullptr)
            << c.label << ": " << static_cast<int>(problem.kind) << " " << problem.message;
    }
}

// The document type's attribute declarations give no defaults: neither an
// attribute value nor a namespace declaration is added to the elements.
TEST(ReadProblem, TheDocumentTypeGivesNoDefaults) {
    TempFolder folder;
    const std::string path = folder.write(
        "doc.xml", "<!DOCTYPE r [\n<!ATTLIST u xmlns CDATA 'urn:d' xmlns:p CDATA 'urn:p' a CDATA 'x'>\n]>\n<r><u/></r>");
    std::string error;
    const tavrinXML::DocumentPtr doc = tavrinXML::readDocumentFile(path, error);
    ASSERT_NE(doc, nullptr) << error;
    const xmlNode* u = xmlDocGetRootElement(doc.get())->children;
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(tavrinXML::toText(u->name), "u");
    EXPECT_EQ(u->nsDef, nullptr);
    EXPECT_EQ(u->ns, nullptr);
    EXPECT_EQ(u->properties, nullptr);
}

// A file holds at most maxFileBytes(): one at the limit is read, one byte
// more is refused, also when the file grows while it is read (a pipe whose
// writer goes on): the reader stops reading at the limit.
TEST(ReadProblem, TheByteLimitHoldsAsTheFileIsRead) {
    using Kind = tavrinXML::ReadProblem::Kind;
    const std::size_t limit = tavrinXML::maxFileBytes();
    const std::string comment = "<!--" + std::string(1000000, 'c') + "-->\n";
    std::string atTheLimit = "<r>\n" + repeated(comment, limit / comment.size() - 1);
    atTheLimit += std::string(limit - atTheLimit.size() - 4, 'x') + "</r>";
    ASSERT_EQ(atTheLimit.size(), limit);
    TempFolder folder;
    const struct {
        const char* label;
        std::string path;
        Kind kind;
    } cases[] = {
        {"at the limit", folder.write("limit.xml", atTheLimit), Kind::None},
        {"one byte beyond", folder.write("beyond.xml", atTheLimit + "\n"), Kind::TooLarge},
    };
    for (const auto& c : cases) {
        std::string error;
        tavrinXML::ReadProblem problem;
        EXPECT_EQ(tavrinXML::readDocumentFile(c.path, error, &problem) != nullptr, c.kind == Kind::None) << c.label;
        EXPECT_EQ(problem.kind, c.kind) << c.label;
    }

    // A writer that would write far more than the limit; the reader's end of
    // the pipe closes at the limit, which ends the writer.
    const std::string pipe = folder.file("pipe.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    std::size_t written = 0;
    std::thread writer([&] {
        // Opened once the reader has opened its end, which it may never do
        // when it fails: the writer then gives up.
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fd < 0) return;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::string text = "<r>\n";
        for (std::size_t i = 0; written < 2 * limit; ++i) {
            const ssize_t done = write(fd, text.data(), text.size());
            if (done < 0) break;
            written += static_cast<std::size_t>(done);
            text = comment;
        }
        close(fd);
    });
    std::string error;
    tavrinXML::ReadProblem problem;
    EXPECT_EQ(tavrinXML::readDocumentFile(pipe, error, &problem), nullptr);
    writer.join();
    sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(problem.kind, Kind::TooLarge);
    EXPECT_LT(written, limit + 4 * comment.size()) << "the reader went on past the limit";
}

TEST(ParserInstance, IsSharedByEveryUser) {
    auto first = tavrinXML::Parser::getInstance();
    auto second = tavrinXML::Parser::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());
}

}  // namespace
