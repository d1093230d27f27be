// The editor's command line as the runtime relies on it.
#include <gtest/gtest.h>

#include "editor/main/EditorCommandLine.h"

namespace {

using velkaro::editor::parseEditorCommandLine;

TEST(EditorCommandLine, LeadingDevSwitchesThenTheFirstOtherArgumentIsTheFile) {
    const struct {
        std::vector<std::string> arguments;
        bool devMode;
        const char* file;
    } cases[] = {
        {{}, false, ""},
        {{"game.zvk"}, false, "game.zvk"},
        {{"-dev"}, true, ""},
        {{"-dev", "-dev", "my games/a b.zvk"}, true, "my games/a b.zvk"},
        {{"game.zvk", "-dev"}, false, "game.zvk"},
        {{"-DEV", "game.zvk"}, false, "-DEV"},
        {{"", "game.zvk"}, false, ""},
        {{"-dev", ""}, true, ""},
    };
    for (const auto& c : cases) {
        const auto line = parseEditorCommandLine(c.arguments);
        EXPECT_EQ(line.devMode, c.devMode) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.file, c.file) << testing::PrintToString(c.arguments);
    }
}

}  // namespace
