// The editor is started as a real program: a stand-in "VelkaroEditor" in the
// program folder records its arguments, so the test sees that a path full of
// characters a shell would act on arrives whole, as the one argument, and
// that Launch Editor passes one empty argument.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>

#include "gui/QtProgramLauncher.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "tests/runtime_app/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

// Writes the count and each argument in brackets, then renames the record
// into place, so a reader never sees half of it.
const char* const kStandIn = "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/arguments.txt\"\n"
                             "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } "
                             "> \"$out.part\" && mv \"$out.part\" \"$out\"\n";

class EditorStartTest : public WindowFixture {
protected:
    void SetUp() override
    {
        std::ofstream(standIn()) << kStandIn;
        fs::permissions(standIn(), fs::perms::owner_all);
        launcherInUse = &realLauncher;
    }
    fs::path standIn() const { return folders.programFolder / "VelkaroEditor"; }
    fs::path record() const { return folders.programFolder / "arguments.txt"; }
    std::string recordedArguments()
    {
        EXPECT_TRUE(waitUntil([this]() { return fs::exists(record()); }));
        const std::string arguments = velkarotest::readFile(record());
        fs::remove(record());
        return arguments;
    }

    QtProgramLauncher realLauncher;
};

TEST_F(EditorStartTest, ThePathArrivesWholeAsTheOneArgument)
{
    const std::string name = "it's \"odd\" $(touch started-by-a-shell); `id` & x";
    writeUserConfig(name + ".zvk", configFile({gameXml("Odd", {"odd"})}));
    openWindow();
    ConfigListModel& model = window->controller().listModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.row(row).configName == name)
            window->listView().setSelectionMark(row);
    }
    ASSERT_GE(window->listView().selectionMark(), 0);

    action("contextEditAction")->trigger();
    EXPECT_EQ(recordedArguments(), "1\n[" + (folders.userConfigFolder() / (name + ".zvk")).string() + "]\n");
    EXPECT_FALSE(fs::exists(folders.programFolder / "started-by-a-shell"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "started-by-a-shell"));

    action("launchEditorAction")->trigger();
    EXPECT_EQ(recordedArguments(), "1\n[]\n");
}

}  // namespace
