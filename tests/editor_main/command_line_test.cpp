// The editor's command line as the runtime relies on it.
#include <gtest/gtest.h>

#include "editor/main/EditorCommandLine.h"

namespace {

using velkaro::editor::parseEditorCommandLine;

TEST(EditorCommandLine, LeadingDevSwitchesThenTheFirstOtherArgumentIsTheFile) {
    const std::string notUsed = "not used (the editor opens one file, the first named): ";
    const struct {
        std::vector<std::string> arguments;
        bool devMode;
        const char* file;
        std::vector<std::string> problems;
    } cases[] = {
        {{}, false, "", {}},
        {{"game.zvk"}, false, "game.zvk", {}},
        {{"-dev"}, true, "", {}},
        {{"-dev", "-dev", "my games/a b.zvk"}, true, "my games/a b.zvk", {}},
        {{"game.zvk", "-dev"}, false, "game.zvk", {notUsed + "\"-dev\""}},
        {{"-DEV", "game.zvk"}, false, "-DEV", {notUsed + "\"game.zvk\""}},
        {{"", "game.zvk"}, false, "", {notUsed + "\"game.zvk\""}},
        {{"-dev", ""}, true, "", {}},
        // One file is opened; the others are said not to be used.
        {{"a.zvk", "b.zvk", "c d.zvk"}, false, "a.zvk", {notUsed + "\"b.zvk\", \"c d.zvk\""}},
        // The first "--" ends the options, wherever it stands: what follows are
        // file names, whatever they look like.
        {{"--", "a.zvk"}, false, "a.zvk", {}},
        {{"-dev", "--", "-dev"}, true, "-dev", {}},
        {{"--", "--"}, false, "--", {}},
        {{"--"}, false, "", {}},
        {{"a.zvk", "--", "b.zvk"}, false, "a.zvk", {notUsed + "\"b.zvk\""}},
        {{"a.zvk", "--", "--display"}, false, "a.zvk", {notUsed + "\"--display\""}},
        // The forms of -display that Qt leaves are said, and are never the file.
        {{"-display=:5", "a.zvk"}, false, "a.zvk",
         {"-display=:5 is not understood (the option is written: -display NAME); it is ignored."}},
        {{"a.zvk", "--display"}, false, "a.zvk", {"--display is missing the display's name; it is ignored."}},
        {{"--", "-display=:5"}, false, "-display=:5", {}},
    };
    for (const auto& c : cases) {
        const auto line = parseEditorCommandLine(c.arguments);
        EXPECT_EQ(line.devMode, c.devMode) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.file, c.file) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.problems, c.problems) << testing::PrintToString(c.arguments);
    }
}

}  // namespace
