/*
 * Builds configuration XML snippets for the binding sheet tests by plain string concatenation with
 * no escaping, so callers pass text already written as the file should hold it. The fixture has a
 * game write its sheet into the test folder and parses it back as XHTML. The static readers then
 * pull label fonts, label classes and complex-table rows out of that page through XPath queries on
 * the "h" namespace.
 */
#include "BindingSheetTestSupport.h"

namespace enginetest {

std::string binding(const std::string& name, const std::string& conditions, const std::string& actions,
                    const char* description, const std::string& extra)
{
    std::string text = "<binding><name>" + name + "</name>";
    // A null description leaves the element out. An empty string still writes an empty description
    // element, and the tests use that for a binding that must not be shown.
    if (description != nullptr)
        text += "<description>" + std::string(description) + "</description>";
    // Extra markup, such as a hand element, lands after the name and description and before the
    // conditions.
    return text + extra + "<conditions>" + conditions + "</conditions><actions>" + actions + "</actions></binding>";
}

std::string button(const std::string& controller, const std::string& which, const std::string& extra)
{
    return "<button><controller>" + controller + "</controller><which>" + which + "</which>" + extra + "</button>";
}

std::string joystick(const std::string& controller, const std::string& direction)
{
    return "<joystick><controller>" + controller + "</controller><direction>" + direction + "</direction></joystick>";
}

std::string key(const std::string& name) { return "<key>" + name + "</key>"; }

std::unique_ptr<velkarotest::XhtmlPage> BindingSheetTest::sheet(Game* game, int style, bool header,
                                                                const std::string& resources)
{
    std::string path = folder.path() + "/sheet.html";
    // Both paths are passed as data() of local strings, which stay alive for the whole call.
    std::string folderText = resources;
    EXPECT_TRUE(game->createConfigurationFile(style, path.data(), folderText.data(), header));
    auto page = std::make_unique<velkarotest::XhtmlPage>(path);
    // EXPECT rather than ASSERT, so the page is still returned and later checks report their own
    // failures; the message carries the parser's problems and the whole page text.
    EXPECT_TRUE(page->wellFormed()) << page->problems() << "\n" << page->text();
    return page;
}

std::vector<std::string> BindingSheetTest::label(const velkarotest::XhtmlPage& page, const std::string& labelClass)
{
    const std::string fonts = "//h:div[@class='" + labelClass + "']/h:font";
    const std::vector<std::string> classes = page.texts(fonts + "/@class");
    const std::vector<std::string> texts = page.texts(fonts);
    std::vector<std::string> result;
    // Pairs the nth class with the nth text, giving entries such as "action_font:v"; the loop
    // stops at the shorter of the two lists.
    for (std::size_t i = 0; i < classes.size() && i < texts.size(); ++i)
        result.push_back(classes[i] + ":" + texts[i]);
    return result;
}

std::vector<std::string> BindingSheetTest::labelClasses(const velkarotest::XhtmlPage& page)
{
    return page.texts("//h:td[@class='layout_sheet']/h:div//h:div[@class]/@class");
}

std::vector<std::vector<std::string>> BindingSheetTest::complexRows(const velkarotest::XhtmlPage& page)
{
    std::vector<std::vector<std::string>> rows;
    const int count = page.count("//h:table[@class='complex_main_table']/h:tr");
    // XPath positions are 1-based, so rows run from 1 to count; a row with no condition fonts
    // yields an empty vector.
    for (int row = 1; row <= count; ++row) {
        rows.push_back(page.texts("(//h:table[@class='complex_main_table']/h:tr)[" + std::to_string(row) +
                                  "]//h:font[@class='complex_condition_font']"));
    }
    return rows;
}

}  // namespace enginetest
