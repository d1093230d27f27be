// velkaro-replay's "call createConfigurationFile INDEX STYLE FILE": both
// sheets of a configuration with every action and condition keyword, linked
// to the program folder's stylesheet and pictures, and the failures it
// reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ReplayProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XhtmlPage.h"

namespace replay_test {
namespace {

using Strings = std::vector<std::string>;

// Relative to the source tree. Its single game is index 0, which is why 0 succeeds below and 1 is
// a bad index.
const std::string kEveryKeyword = "tests/roundtrip/configs/every_keyword.zvk";

// The names of every binding of that configuration that a sheet shows (the
// joystick's generated movement keys show under the first one's name).
const std::set<std::string> kBindingNames = {
    "Movement", "Keys",     "Pointer", "Trigger", "Stick",   "Point",     "Tilt",        "Swing",    "Check",
    "Mouse on", "Keyboard", "Base",    "Apart",   "Control", "Click grid", "Action grid", "Key grid", "Stop",
    "Group key"};

// A set drops order and duplicates, so a sheet may show a name several times and in any order.
std::set<std::string> asSet(const Strings& texts) { return {texts.begin(), texts.end()}; }

TEST(BindingSheetCall, WritesBothSheetsOfEveryKeywordWithTheProgramsResources) {
    velkarotest::TempFolder folder("velkaro-sheet-call");
    const std::string layout = folder.path() + "/layout sheet.html";
    const std::string readable = folder.path() + "/readable.html";
    // One run writes both sheets: the same call with 1 writes the layout sheet and with 0 the
    // readable one. The layout path holds a space, so the call has to take the whole rest of the
    // line as the file name.
    const ReplayResult run = runReplay({sourcePath(kEveryKeyword)}, "call createConfigurationFile 0 1 " + layout +
                                                                         "\ncall createConfigurationFile 0 0 " +
                                                                         readable + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // Both sheets must link to the stylesheet and pictures under the build's bin folder, as file
    // URLs.
    const std::string resources = std::string(VELKARO_BINARY_DIR) + "/bin/configuration_resources";
    for (const std::string& path : {layout, readable}) {
        SCOPED_TRACE(path);
        velkarotest::XhtmlPage page(path);
        ASSERT_TRUE(page.wellFormed()) << page.problems() << page.text();
        EXPECT_EQ(page.texts("//h:title"), Strings{"Every Keyword"});
        EXPECT_EQ(page.texts("//h:link/@href"), Strings{"file://" + resources + "/css/gamecfg.css"});
        // Each picture only has to begin with the images folder URL; rfind from position 0 is a
        // prefix test.
        for (const std::string& source : page.texts("//h:img/@src"))
            EXPECT_EQ(source.rfind("file://" + resources + "/images/", 0), 0u) << source;
    }

    velkarotest::XhtmlPage layoutPage(layout);
    // Binding names appear in either the plain or the complex condition font; merged, they must be
    // exactly the expected set.
    std::set<std::string> shown = asSet(layoutPage.texts("//h:font[@class='condition_font']"));
    const std::set<std::string> complex = asSet(layoutPage.texts("//h:font[@class='complex_condition_font']"));
    shown.insert(complex.begin(), complex.end());
    EXPECT_EQ(shown, kBindingNames);
    // Gestures and conditions on no single input are listed below the picture.
    for (const char* name : {"Point", "Tilt", "Swing", "Check", "Mouse on", "Keyboard", "Base", "Apart"})
        EXPECT_EQ(complex.count(name), 1u) << name;

    velkarotest::XhtmlPage readablePage(readable);
    // The readable sheet shows the same names, but in its own binding_name font.
    EXPECT_EQ(asSet(readablePage.texts("//h:font[@class='binding_name']")), kBindingNames);
}

struct CallFailure {
    const char* name;
    const char* line;  // "{folder}" stands for a private folder
    int status;
    const char* message;
};

void PrintTo(const CallFailure& c, std::ostream* os) { *os << c.name; }

class BindingSheetCallFailure : public ::testing::TestWithParam<CallFailure> {};

TEST_P(BindingSheetCallFailure, IsReported) {
    velkarotest::TempFolder folder("velkaro-sheet-call");
    std::string line = GetParam().line;
    const std::size_t at = line.find("{folder}");
    // Only the first "{folder}" is replaced; 8 is its length.
    if (at != std::string::npos) line.replace(at, 8, folder.path());
    const ReplayResult run = runReplay({sourcePath(kEveryKeyword)}, line + "\n");
    // As the table shows, 2 is the status for a game index the configuration lacks and 1 for a
    // sheet that cannot be written.
    EXPECT_EQ(run.status, GetParam().status);
    // The program's own line only, none of libxml2's before it.
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The folder must stay empty, so a failed call leaves no partial sheet behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// FolderMissing names a file inside a folder that does not exist; PathIsAFolder gives the folder
// itself as the file name.
const CallFailure kFailures[] = {
    {"NoSuchGame", "call createConfigurationFile 1 1 {folder}/sheet.html", 2, "line 1: bad game index \"1\""},
    {"NoGame", "call createConfigurationFile -1 1 {folder}/sheet.html", 2, "line 1: bad game index \"-1\""},
    {"FolderMissing", "call createConfigurationFile 0 1 {folder}/absent/sheet.html", 1,
     "velkaro-replay: cannot write the binding sheet \""},
    {"PathIsAFolder", "call createConfigurationFile 0 1 {folder}", 1, "velkaro-replay: cannot write the binding sheet \""},
};

// Each case's name becomes its test name, so names must hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replay, BindingSheetCallFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<CallFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replay_test
