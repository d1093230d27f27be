// Writing Node trees as XHTML: document layout, references in text,
// attributes, and failed saves.
#include "tests/xml/XmlTestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using tavrinXML::AttributeList;
using tavrinXML::Node;
using tavrinXML::Parser;
using xmltest::describe;
using xmltest::parseFile;
using xmltest::readFile;
using xmltest::TempFolder;

// The four addChild forms (name; name and text; name and attributes; name, text and attributes)
// append in call order and hand back the new child; the test also expects these builders to leave
// each child's parent null.
TEST(NodeBuilders, AppendInOrderWithCopiedAttributes) {
    Node root("html");
    AttributeList attributes{{"class", "b"}, {"alt", "a"}};
    Node* first = root.addChild("head");
    Node* second = root.addChild("p", "text");
    Node* third = root.addChild("img", attributes);
    Node* fourth = root.addChild("font", "t", attributes);
    // Clearing the caller's list after the calls is what gives the later checks weight: the third
    // and fourth children must still hold both pairs, so each keeps its own copy rather than a
    // reference to this list.
    attributes.clear();

    ASSERT_EQ(root.children, (std::vector<Node*>{first, second, third, fourth}));
    EXPECT_EQ(second->text, "text");
    EXPECT_EQ(third->attributes, (AttributeList{{"class", "b"}, {"alt", "a"}}));
    EXPECT_EQ(fourth->text, "t");
    EXPECT_EQ(fourth->attributes, third->attributes);
    for (const Node* child : root.children) EXPECT_EQ(child->parent, nullptr);
}

TEST(XhtmlWriter, WritesDocumentTypeStructureAndAttributeOrder) {
    TempFolder folder;
    // Text on a node that has children (the root here, the body below) is expected to be dropped
    // from the output; only leaf text is written.
    Node root("html", "root text is not written");
    // The root's attributes are not written either: the check for "lang=" below expects none.
    root.attributes = {{"lang", "en"}};
    Node* head = root.addChild("head");
    head->addChild("title", "Sheet");
    Node* body = root.addChild("body", "container text is not written");
    // Attribute order must survive as inserted (class, style, id), not sorted by name.
    body->addChild("div", "", {{"class", "layout"}, {"style", "position:relative"}, {"id", "d1"}});
    // The percent escape is kept as it stands, while the quote, ampersand and angle brackets in
    // alt must come out as &quot;, &amp;, &lt; and &gt;.
    body->addChild("img", {{"src", "file:///x/a%20b.png"}, {"alt", "\"q\" & <t>"}});

    const std::string path = folder.file("sheet.html");
    ASSERT_TRUE(Parser::getInstance()->writeXHTMLfile(root, path));
    const std::string written = readFile(path);

    // rfind with start position 0 matches only at offset 0, so this demands the declaration as the
    // very first bytes, not anywhere in the file.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << written;
    EXPECT_NE(written.find("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(R"(class="layout" style="position:relative" id="d1")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"(src="file:///x/a%20b.png" alt="&quot;q&quot; &amp; &lt;t&gt;")"), std::string::npos)
        << written;
    EXPECT_EQ(written.find("not written"), std::string::npos) << written;
    EXPECT_EQ(written.find("lang="), std::string::npos) << written;
    // Children are indented two spaces per level, so head sits on a new line after two spaces.
    EXPECT_NE(written.find("\n  <head>"), std::string::npos) << "indented output expected:\n" << written;

    auto back = parseFile(path);
    ASSERT_NE(back.root, nullptr) << testing::PrintToString(back.errors);
    // The writer may add a content-type meta element to the head.
    ASSERT_EQ(back.root->children.size(), 2u);
    // Only the last head child is checked, since anything the writer adds to the head comes before
    // the title.
    const Node& readHead = *back.root->children[0];
    ASSERT_FALSE(readHead.children.empty());
    EXPECT_EQ(describe(*readHead.children.back()), R"(title"Sheet")");
    // The body's text reads back as the newline and indentation before its first child, not the
    // dropped "container text".
    EXPECT_EQ(describe(*back.root->children[1]), R"(body"\n  "{div"",img""})");
}

struct ContentCase {
    const char* label;
    const char* text;
    // Compared exactly, so the case fails if the writer adds or drops anything inside the
    // paragraph.
    const char* written;  // what appears between <p> and </p>
};

class LeafContent : public testing::TestWithParam<ContentCase> {};

// A well-formed named, decimal or lowercase hex reference passes through unchanged; every other
// ampersand becomes &amp;. Numeric references must also name a permitted character (so &#0; and
// &#x110000; are escaped), and an uppercase X marker does not count. The read-back only demands a
// tree, as a check that the output stays well-formed.
TEST_P(LeafContent, KeepsReferencesAndEscapesTheRest) {
    TempFolder folder;
    Node root("html");
    root.addChild("body")->addChild("p", GetParam().text);
    const std::string path = folder.file("page.html");
    ASSERT_TRUE(Parser::getInstance()->writeXHTMLfile(root, path));

    const std::string written = readFile(path);
    EXPECT_NE(written.find(std::string("<p>") + GetParam().written + "</p>"), std::string::npos) << written;

    auto back = parseFile(path);
    EXPECT_NE(back.root, nullptr) << "output must stay well-formed:\n" << written;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeafContent,
    testing::Values(
        ContentCase{"entity_reference_kept", "Tavrin Velkaro&trade; Bindings", "Tavrin Velkaro&trade; Bindings"},
        ContentCase{"builtin_reference_kept", "a &amp; b &lt;", "a &amp; b &lt;"},
        ContentCase{"decimal_reference_kept", "&#169; 2024", "&#169; 2024"},
        ContentCase{"hex_reference_kept", "&#x263A;", "&#x263A;"},
        ContentCase{"bare_ampersand_escaped", "Tom & Jerry", "Tom &amp; Jerry"},
        ContentCase{"ampersand_word_without_semicolon", "AT&T rocks", "AT&amp;T rocks"},
        ContentCase{"trailing_ampersand", "fish &", "fish &amp;"},
        ContentCase{"empty_reference", "&;", "&amp;;"},
        ContentCase{"space_in_reference", "& trade;", "&amp; trade;"},
        ContentCase{"name_starting_with_digit", "&1st;", "&amp;1st;"},
        ContentCase{"reference_to_forbidden_character", "&#0;", "&amp;#0;"},
        ContentCase{"reference_out_of_range", "&#x110000;", "&amp;#x110000;"},
        ContentCase{"huge_reference", "&#99999999999999999999;", "&amp;#99999999999999999999;"},
        ContentCase{"uppercase_hex_marker", "&#X41;", "&amp;#X41;"},
        ContentCase{"reference_without_digits", "&#x;", "&amp;#x;"},
        ContentCase{"angle_brackets_escaped", "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        ContentCase{"mixed", "&lt;&&trade;&", "&lt;&amp;&trade;&amp;"},
        ContentCase{"utf8_kept", "caf\xC3\xA9", "caf\xC3\xA9"},
        ContentCase{"empty", "", ""}),
    [](const testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.label); });

// Outside texts go through literalText: what a reader gets back is exactly
// the text, references and markup included.
TEST(XhtmlWriter, LiteralTextReadsBackAsWritten) {
    // Unlike plain leaf text, these include references, a script tag, the CDATA end sequence,
    // quotes and the empty string; each must come back byte for byte.
    const char* const texts[] = {"&trade;", "a &amp; b", "&#169; &#x263A;", "<script>alert(1)</script>", "Tom & Jerry",
                                 "]]> & \"q\" 'a'", ""};
    for (const char* text : texts) {
        TempFolder folder;
        Node root("html");
        root.addChild("body")->addChild("p", tavrinXML::literalText(text));
        const std::string path = folder.file("page.html");
        ASSERT_TRUE(Parser::getInstance()->writeXHTMLfile(root, path));
        auto back = parseFile(path);
        ASSERT_NE(back.root, nullptr) << readFile(path);
        ASSERT_EQ(back.root->children.size(), 1u);
        // children[0] is the body and its first child the paragraph, whose text must equal the
        // input.
        EXPECT_EQ(back.root->children[0]->children.at(0)->text, text) << readFile(path);
    }
}

// Runs the write as an ordinary user when the tests run as root, since file
// permissions do not stop root.
bool writeAsUnprivileged(const Node& root, const std::string& path) {
    // The child drops its group before its user id, because once it gives up user 0 it may no
    // longer change groups.
    if (geteuid() != 0) return Parser::getInstance()->writeXHTMLfile(root, path);
    const pid_t child = fork();
    if (child == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(3);
        // Exit codes: 1 when the write succeeded, 0 when it failed, 3 when the privileges could
        // not be dropped.
        _exit(Parser::getInstance()->writeXHTMLfile(root, path) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A crash or exit code 3 fails this check; the return value below then counts it as saved, so
    // the caller's check fails too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "child status " << status;
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

struct SaveFailureCase {
    const char* label;
    // Builds the target inside the folder; an empty string means the case cannot be set up here
    // and is skipped.
    std::function<std::string(const TempFolder&)> makeTarget;
    bool unprivileged;
};

class FailedSave : public testing::TestWithParam<SaveFailureCase> {};

TEST_P(FailedSave, ReturnsFalseAndLeavesExistingFileAlone) {
    TempFolder folder;
    const std::string target = GetParam().makeTarget(folder);
    if (target.empty()) GTEST_SKIP() << "target not available here";
    // Only a regular file that existed before is compared afterwards: a failed save must leave its
    // contents untouched.
    const bool existed = std::filesystem::is_regular_file(target);
    const std::string before = existed ? readFile(target) : std::string();

    Node root("html");
    root.addChild("body")->addChild("p", "text");
    const bool saved = GetParam().unprivileged ? writeAsUnprivileged(root, target)
                                               : Parser::getInstance()->writeXHTMLfile(root, target);
    EXPECT_FALSE(saved);
    if (existed && target != "/dev/full") {
        EXPECT_EQ(readFile(target), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSave,
    testing::Values(
        SaveFailureCase{"folder_missing", [](const TempFolder& f) { return f.file("absent/sheet.html"); }, false},
        SaveFailureCase{"target_is_folder",
                        [](const TempFolder& f) {
                            // A folder under the target name makes opening it as a file fail.
                            std::filesystem::create_directory(f.file("sheet.html"));
                            return f.file("sheet.html");
                        },
                        false},
        SaveFailureCase{"read_only_file",
                        [](const TempFolder& f) {
                            const std::string target = f.write("sheet.html", "original");
                            // The file is read-only, and the folder is writable only by its owner,
                            // so the unprivileged child can enter it but can neither write the
                            // file nor create entries beside it.
                            chmod(target.c_str(), 0444);
                            chmod(f.path().c_str(), 0755);
                            return target;
                        },
                        true},
        SaveFailureCase{"device_full",
                        [](const TempFolder&) {
                            // /dev/full opens, but every write to it fails with "no space left";
                            // it cannot be read back, hence the exclusion above.
                            return std::filesystem::exists("/dev/full") ? std::string("/dev/full") : std::string();
                        },
                        false}),
    [](const testing::TestParamInfo<SaveFailureCase>& info) { return std::string(info.param.label); });

TEST(XhtmlWriter, OverwritesAnExistingFile) {
    TempFolder folder;
    // The old content is 10000 bytes, longer than the new document is expected to be, so any
    // leftover tail of x's would show that the file was not truncated.
    const std::string path = folder.write("sheet.html", std::string(10000, 'x'));
    Node root("html");
    root.addChild("body", "fresh");
    ASSERT_TRUE(Parser::getInstance()->writeXHTMLfile(root, path));
    const std::string written = readFile(path);
    EXPECT_EQ(written.find("xxxx"), std::string::npos);
    EXPECT_NE(written.find("fresh"), std::string::npos);
}

}  // namespace
