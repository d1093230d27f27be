// The editor's command line as the program reads it: the application made
// as the editor makes it (cut at "--", through the display guard, on the
// tests' X server), so that Qt takes out the options it knows before "--",
// then the file and "-dev" read from what Qt left and the file names after
// "--".
#include <gtest/gtest.h>

#include "editor/main/EditorCommandLine.h"
#include "gui/DisplayStartGuard.h"

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using velkaro::editor::EditorCommandLine;

EditorCommandLine editorCommandLineOf(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "VelkaroEditor");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const velkaro::editor::OptionsEnd end =
        velkaro::editor::findOptionsEnd(static_cast<int>(arguments.size()), argv.data());
    DisplayStartGuard display("VelkaroEditor", end.optionCount, argv.data());
    if (!display.displayOpens()) {
        ADD_FAILURE() << "no X display";
        return {};
    }
    QApplication application(display.argumentCount(), display.arguments());
    display.applicationStarted();
    return velkaro::editor::editorCommandLineLeftByQt(end, display.displayName());
}

TEST(EditorCommandLineLeftByQt, QtsOwnOptionsAndTheirValuesAreNeverTheFile) {
    const char* variable = std::getenv("DISPLAY");
    ASSERT_TRUE(variable && *variable) << "no X display";
    const std::string display = variable;
    const std::string notUsed = "not used (the editor opens one file, the first named): ";
    const struct {
        std::vector<std::string> arguments;
        bool devMode;
        const char* file;
        std::vector<std::string> problems = {};
    } cases[] = {
        {{"-platform", "xcb", "game.zvk"}, false, "game.zvk"},
        {{"-display", display, "game.zvk"}, false, "game.zvk"},
        {{"-dev", "-platform", "xcb", "game.zvk"}, true, "game.zvk"},
        {{"game.zvk", "-dev"}, false, "game.zvk", {"not used (the editor opens one file, the first named): \"-dev\""}},
        {{"-style", "fusion", "-dev", "game.zvk"}, true, "game.zvk"},
        {{}, false, ""},
        {{"-platform", "xcb", "-dev"}, true, ""},
        {{"--display", display, "-reverse", "-dev", "my games/a b.zvk", "-title", "Editor"}, true, "my games/a b.zvk"},
        // Qt 6 no longer knows the old X11 options: they stay, as any argument.
        {{"-fn", "fixed", "game.zvk"}, false, "-fn",
         {"not used (the editor opens one file, the first named): \"fixed\", \"game.zvk\""}},
        // Forms of -display that Qt leaves: said, with the display the windows go to.
        {{"-display=:99", "game.zvk"}, false, "game.zvk",
         {"-display=:99 is not understood (the option is written: -display NAME); the display " + display +
          " is used."}},
        {{"game.zvk", "-display"}, false, "game.zvk",
         {"-display is missing the display's name; the display " + display + " is used."}},
        // After "--" every argument is a file name: Qt takes none of them (had
        // it taken "-platform x", no application would have been made).
        {{"--", "-dev"}, false, "-dev"},
        {{"--", "-reverse"}, false, "-reverse"},
        {{"--", "-style", "F.zvk"}, false, "-style", {notUsed + "\"F.zvk\""}},
        {{"--", "-platform", "x"}, false, "-platform", {notUsed + "\"x\""}},
        {{"-dev", "--", "-display", "-reverse"}, true, "-display", {notUsed + "\"-reverse\""}},
        {{"game.zvk", "--", "-reverse"}, false, "game.zvk", {notUsed + "\"-reverse\""}},
    };
    for (const auto& c : cases) {
        const EditorCommandLine line = editorCommandLineOf(c.arguments);
        EXPECT_EQ(line.devMode, c.devMode) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.file, c.file) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.problems, c.problems) << testing::PrintToString(c.arguments);
    }
}

}  // namespace
