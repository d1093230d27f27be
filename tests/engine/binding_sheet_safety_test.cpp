// The binding sheet with texts and folders from outside: configuration texts
// holding markup or references stay text, links to the resources folder are
// proper file URLs, and a page that cannot be written is reported.
#include "BindingSheetTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace enginetest {
namespace {

using velkarotest::XhtmlPage;
using Strings = std::vector<std::string>;

// As written in the file, and as the sheet must show it.
struct HostileText {
    // The text as written in the configuration file, already escaped once for XML.
    const char* inFile;
    // What a parsed page must return as text: the file's text after one round of entity decoding.
    const char* shown;
};

// The file's "&lt;script&gt;" reads as "<script>"; the sheet must escape it again so the parsed
// page gives back those characters as text.
constexpr HostileText kGameName{"&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"};
// "&amp;trade;" must appear as the six characters "&trade;", not as a symbol, so entity names that
// come from the file are not expanded a second time.
constexpr HostileText kAuthor{"&amp;trade; &amp; &lt;b&gt;bold&lt;/b&gt;", "&trade; & <b>bold</b>"};
// Holds "]]>" and a comment opener; neither may end a section or start a comment in the page.
constexpr HostileText kDescription{"]]&gt; &amp;#169; &lt;!-- x --&gt;", "]]> &#169; <!-- x -->"};
// "&amp;amp;" in the file must show as "&amp;", which tells whether the text was decoded exactly
// once.
constexpr HostileText kBindingName{"&lt;img src=x onerror=alert(1)&gt;&amp;amp;", "<img src=x onerror=alert(1)>&amp;"};
constexpr HostileText kGroupName{"&lt;i&gt;g&lt;/i&gt; &amp;lt;", "<i>g</i> &lt;"};
constexpr HostileText kKeyDescription{"Key &lt;/font&gt;&amp;nbsp;", "Key </font>&nbsp;"};

// The parameter is the sheet style: 0 is the readable sheet, 1 the layout sheet.
class HostileTexts : public BindingSheetTest, public ::testing::WithParamInterface<int> {};

TEST_P(HostileTexts, StayTextInTheSheet)
{
    // The key's description holds a closing font tag and sits where the sheet puts action text
    // inside a font element.
    const std::string actions = "<key><which>a</which><description>" + std::string(kKeyDescription.inFile) +
                                "</description></key>";
    // The group holds two bindings with the same hostile name. With one condition the binding gets
    // a label on the picture; with two it goes to the complex table.
    Game* game = loadOne("hostile.zvk", std::string("<full_name>") + kGameName.inFile + "</full_name><author>" +
                                            kAuthor.inFile + "</author><description>" + kDescription.inFile +
                                            "</description>" + binding("First", button("P1L", "1"), key("f")) +
                                            "<binding_group><name>" + kGroupName.inFile + "</name>" +
                                            binding(kBindingName.inFile, button("P1R", "1"), actions) +
                                            binding(kBindingName.inFile, button("P1R", "1") + button("P1L", "2"),
                                                    actions) +
                                            "</binding_group>");
    const int style = GetParam();
    const auto page = sheet(game, style);

    // The hostile name is used both as the page title and as the heading.
    EXPECT_EQ(page->texts("//h:title"), Strings{kGameName.shown});
    EXPECT_EQ(page->texts("//h:h1"), Strings{kGameName.shown});
    EXPECT_EQ(page->texts("//h:td[@class='author']/h:center"),
              (Strings{std::string("Created By: ") + kAuthor.shown, kDescription.shown}));
    EXPECT_EQ(page->texts("//h:td[@class='group']/h:text"), Strings{kGroupName.shown});
    if (style == 1) {
        // The action font shows the key's description, not the key name, and comes before the name
        // at this place.
        EXPECT_EQ(label(*page, "right_button_1_a"),
                  (Strings{"action_font:</font>&nbsp;", std::string("condition_font:") + kBindingName.shown}));
        // The title joins the two font texts with one space.
        EXPECT_EQ(page->texts("//h:div[@class='right_button_1_a']/@title"),
                  Strings{std::string("</font>&nbsp; ") + kBindingName.shown});
        // Only the two-condition binding is listed below the picture.
        EXPECT_EQ(page->texts("//h:font[@class='complex_condition_font']"), Strings{kBindingName.shown});
    } else {
        // The readable sheet lists every binding by name, including First outside the group.
        EXPECT_EQ(page->texts("//h:font[@class='binding_name']"),
                  (Strings{"First", kBindingName.shown, kBindingName.shown}));
        // The second binding cell holds the first binding of the group, with the hostile key
        // description.
        EXPECT_EQ(page->texts("(//h:td[@class='binding'])[2]//h:font[@class='action_font']"),
                  Strings{kKeyDescription.shown});
    }
    // No element or attribute came from a text.
    for (const char* name : {"script", "b", "i", "font/h:font"})
        EXPECT_EQ(page->count(std::string("//h:") + name), 0) << name;
    // An onerror attribute could only come from the binding name's text.
    EXPECT_EQ(page->count("//@onerror"), 0);
    // A comment node could only come from the description's comment opener.
    EXPECT_EQ(page->count("//comment()"), 0);
}

INSTANTIATE_TEST_SUITE_P(BindingSheet, HostileTexts, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Cases are named by style: Readable for 0, Layout for 1.
                             return std::string(info.param == 0 ? "Readable" : "Layout");
                         });

// Puts a file (and its folders) in place.
void touch(const std::filesystem::path& path)
{
    // create_directories leaves existing folders alone.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream writes one byte and closes at the end of the statement.
    std::ofstream(path) << "x";
}

// Changes the working folder for its lifetime and restores the previous one when destroyed, even
// when a failed ASSERT leaves the scope early.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : _previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(_previous); }

private:
    std::filesystem::path _previous;
};

TEST_F(BindingSheetTest, LinksIntoTheResourcesFolderAreFileUrls)
{
    // A folder name holding a space, '#', '?', '%' and two non-ASCII bytes, each of which needs
    // escaping in a URL.
    const std::string name = "res dir #1 \xC3\xBCn?%";
    // Every such byte becomes %XX, and '%' itself becomes %25, so it is not read as the start of
    // an escape.
    const std::string encoded = "res%20dir%20%231%20%C3%BCn%3F%25";
    const std::filesystem::path resources = std::filesystem::path(folder.path()) / name;
    touch(resources / "css" / "gamecfg.css");
    touch(resources / "images" / "ombrel_layout.png");
    touch(resources / "images" / "tavrin_logo.png");
    // left_button_2.png is left out, so that picture falls back to a relative path.
    touch(resources / "images" / "left_button_1.png");
    Game* game = loadOne("links.zvk", "<full_name>Links</full_name>" +
                                          binding("Pair", button("P1L", "1") + button("P1L", "2"), key("p")));

    // Both passes expect the same absolute URL, because a relative folder name is resolved against
    // the working folder set below.
    const std::string base = "file://" + folder.path() + "/" + encoded;
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative folder" : "absolute folder");
        // Scoped per iteration, so the working folder is restored after each pass.
        WorkingFolder inside(folder.path());
        const auto page = sheet(game, 1, true, relative ? name : resources.string());
        EXPECT_EQ(page->texts("//h:link/@href"), Strings{base + "/css/gamecfg.css"});
        // Pictures come in page order: logo, controller picture, then one per condition of the
        // complex binding.
        EXPECT_EQ(page->texts("//h:img/@src"),
                  (Strings{base + "/images/tavrin_logo.png", base + "/images/ombrel_layout.png",
                           base + "/images/left_button_1.png", "../images/left_button_2.png"}));
    }
}

// A user's folder holding only a stylesheet of its own: the page takes the
// stylesheet from there and every picture from the next folder that holds it.
TEST_F(BindingSheetTest, EachResourceIsNamedInTheFirstFolderThatHoldsIt)
{
    // The user folder holds the stylesheet and one picture; the program folder holds those and the
    // other pictures.
    const std::filesystem::path user = std::filesystem::path(folder.path()) / "user";
    const std::filesystem::path program = std::filesystem::path(folder.path()) / "program";
    touch(user / "css" / "gamecfg.css");
    touch(user / "images" / "left_button_1.png");
    for (const char* file : {"css/gamecfg.css", "images/tavrin_logo.png", "images/ombrel_layout.png",
                             "images/left_button_1.png"})
        touch(program / file);
    Game* game = loadOne("links.zvk", "<full_name>Links</full_name>" +
                                          binding("Pair", button("P1L", "1") + button("P1L", "2"), key("p")));

    const std::string path = folder.path() + "/folders.html";
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        // Folders are passed in the order searched, the user's first.
        ASSERT_TRUE(game->createConfigurationFile(style, path, {user.string(), program.string()}, true));
        // The page is read back without the fixture's well-formedness check.
        const XhtmlPage page(path);
        EXPECT_EQ(page.texts("//h:link/@href"), Strings{"file://" + user.string() + "/css/gamecfg.css"});
        // The readable style (0) names only the logo picture.
        Strings expected{"file://" + program.string() + "/images/tavrin_logo.png"};
        if (style == 1) {
            expected.push_back("file://" + program.string() + "/images/ombrel_layout.png");
            expected.push_back("file://" + user.string() + "/images/left_button_1.png");
            expected.push_back("../images/left_button_2.png");  // in neither folder
        }
        EXPECT_EQ(page.texts("//h:img/@src"), expected);
    }
}

// One way in which writing the sheet must fail.
struct FailedWrite {
    const char* name;
    bool noPath;  // a null path
    // Builds the target path from the test folder and may create things there first.
    std::function<std::string(const std::string& folder)> path;
};

void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }

class SheetNotWritten : public BindingSheetTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(SheetNotWritten, IsReportedAsFailed)
{
    Game* game = loadOne("failed.zvk", "<full_name>Failed</full_name>" + binding("J", button("P1R", "1"), key("j")));
    // The path function runs once here; for PathIsAFolder that call creates the folder.
    const std::string target = GetParam().path(folder.path());
    std::string path = target;
    // NoPath passes null; every other case passes the data of a local string, which is empty for
    // EmptyPath.
    char* pathArgument = GetParam().noPath ? nullptr : path.data();
    // An empty resources folder for the four-argument calls.
    std::string resources;
    for (const int style : {0, 1}) {
        EXPECT_FALSE(game->createConfigurationFile(style, pathArgument, resources.data(), true));
        // The three-argument form, with null resources, must fail as well.
        EXPECT_FALSE(game->createConfigurationFile(style, pathArgument, nullptr));
    }
    // No regular file may stand at the target. An empty target skips the file check, and for
    // PathIsAFolder the target is a folder, so it is not a regular file.
    EXPECT_FALSE(!target.empty() && std::filesystem::is_regular_file(target));
}

const FailedWrite kFailedWrites[] = {
    {"NoPath", true, [](const std::string&) { return std::string(); }},
    {"EmptyPath", false, [](const std::string&) { return std::string(); }},
    {"MissingFolder", false, [](const std::string& f) { return f + "/absent/sheet.html"; }},
    {"PathIsAFolder", false,
     [](const std::string& f) {
         std::filesystem::create_directory(f + "/sheet.html");
         return f + "/sheet.html";
     }},
};

INSTANTIATE_TEST_SUITE_P(BindingSheet, SheetNotWritten, ::testing::ValuesIn(kFailedWrites),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
