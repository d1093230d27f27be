// View Bindings from the main window: the layout sheet (context menu, File
// menu, double click) and the readable sheet written into the private sheet
// folder under new names and handed to the desktop's opener, the resources
// folder they name, a sheet that cannot be written, and the removal of the
// sheets at start and at close.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/BindingSheet.h"
#include "engine/core/VelkaroEngine.h"
#include "runtime/app/BindingSheetViewer.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/EngineLock.h"
#include "tests/runtime_app/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const char* const kBindings =
    "<binding><name>Jump &amp; run</name><conditions><button><controller>P1R</controller><which>1</which>"
    "</button></conditions><actions><key>space</key></actions></binding>";

class BindingSheetsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        writeProgramConfig("racing.zvk", configFile({gameXml("Racing &lt;GT&gt; &amp; co", {"racing"}, kBindings)}));
        write(folders.programResourcesFolder() / "css" / "gamecfg.css", "/* program */");
        fs::create_directories(folders.programResourcesFolder() / "images");
    }

    void selectRacing()
    {
        ConfigListModel& model = window->controller().listModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.row(row).configName == "racing")
                window->listView().setSelectionMark(row);
        }
    }
    // The file the last request opened.
    fs::path lastOpened() const
    {
        EXPECT_FALSE(launcher.urls().isEmpty());
        return launcher.urls().isEmpty() ? fs::path() : fs::path(launcher.urls().last().toLocalFile().toStdString());
    }
    // The page the engine writes for the game with that style and resources.
    std::string expectedPage(int style, const fs::path& resources)
    {
        const fs::path reference = fs::path(root.path()) / "reference.html";
        std::string path = reference.string();
        std::string folder = resources.string();
        EngineLock lock(engineMutex());
        IGame* game = window->controller().engine().getGameList()[0];
        EXPECT_TRUE(game->createConfigurationFile(style, path.data(), folder.data(), true));
        return velkarotest::readFile(reference);
    }
    std::string fileUrl(const fs::path& path) const { return bindingsheet::fileUrl(path.string()); }
};

TEST_F(BindingSheetsTest, LayoutAndReadableSheetsAreWrittenPrivatelyAndOpened)
{
    openWindow();
    selectRacing();
    const struct {
        const char* action;
        int style;
    } requests[] = {{"contextLayoutAction", 1}, {"viewSelectedBindingsAction", 1}, {"contextReadableAction", 0}};
    std::vector<fs::path> sheets;
    for (const auto& r : requests) {
        SCOPED_TRACE(r.action);
        action(r.action)->trigger();
        const fs::path sheet = lastOpened();
        EXPECT_EQ(sheet.parent_path(), folders.sheetFolder);
        EXPECT_EQ(sheet.filename().string().substr(0, 3), "ZVK");
        EXPECT_EQ(sheet.extension(), ".html");
        EXPECT_EQ(velkarotest::readFile(sheet), expectedPage(r.style, folders.programResourcesFolder()));
        for (const fs::path& earlier : sheets)
            EXPECT_NE(sheet, earlier);
        sheets.push_back(sheet);
    }
    struct stat info {};
    ASSERT_EQ(::stat(folders.sheetFolder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Text from the configuration stays text.
    EXPECT_NE(velkarotest::readFile(sheets[0]).find("Racing &lt;GT&gt; &amp; co"), std::string::npos);
}

TEST_F(BindingSheetsTest, ADoubleClickOnARowShowsItsLayoutSheet)
{
    openWindow();
    ConfigListView& list = window->listView();
    const QRect cell = list.visualRect(list.model()->index(0, 2));
    // A double click arrives as a click and then the double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(velkarotest::readFile(lastOpened()), expectedPage(1, folders.programResourcesFolder()));
}

TEST_F(BindingSheetsTest, TheUsersResourcesAreNamedWhenTheyHoldWhatTheSheetNeeds)
{
    const fs::path user = folders.userResourcesFolder();
    const fs::path program = folders.programResourcesFolder();
    using Folders = std::vector<fs::path>;
    // A user folder as the first run makes it: no stylesheet, no pictures.
    fs::create_directories(user / "css");
    EXPECT_EQ(sheetResourceFolders(folders, SheetStyle::Layout), Folders{program});
    EXPECT_EQ(sheetResourceFolders(folders, SheetStyle::Readable), Folders{program});
    write(user / "css" / "gamecfg.css", "/* user */");
    EXPECT_EQ(sheetResourceFolders(folders, SheetStyle::Layout), Folders{program});
    EXPECT_EQ(sheetResourceFolders(folders, SheetStyle::Readable), (Folders{user, program}));

    // The user's stylesheet without pictures of the user's: the readable
    // sheet names the stylesheet in the user's folder and the logo where it
    // is, in the program's.
    write(program / "images" / "tavrin_logo.png", "logo");
    openWindow();
    selectRacing();
    action("contextReadableAction")->trigger();
    const std::string readable = velkarotest::readFile(lastOpened());
    EXPECT_NE(readable.find("href=\"" + fileUrl(user / "css" / "gamecfg.css") + "\""), std::string::npos) << readable;
    EXPECT_NE(readable.find("src=\"" + fileUrl(program / "images" / "tavrin_logo.png") + "\""), std::string::npos)
        << readable;

    // With pictures of the user's, a picture the user's folder holds is named
    // there.
    fs::create_directories(user / "images");
    EXPECT_EQ(sheetResourceFolders(folders, SheetStyle::Layout), (Folders{user, program}));
    write(user / "images" / "tavrin_logo.png", "user logo");
    action("contextReadableAction")->trigger();
    EXPECT_EQ(velkarotest::readFile(lastOpened()), expectedPage(0, user));
}

TEST_F(BindingSheetsTest, ASheetThatCannotBeWrittenIsNotOpened)
{
    // A file stands where the sheet folder would be.
    write(folders.sheetFolder, "not a folder");
    openWindow();
    selectRacing();
    testing::internal::CaptureStdout();
    action("contextLayoutAction")->trigger();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(launcher.urls().isEmpty());
    EXPECT_NE(printed.find("No binding sheet could be made"), std::string::npos) << printed;
    EXPECT_EQ(velkarotest::readFile(folders.sheetFolder), "not a folder");
}

// A sheet that cannot be written whole (here beyond the largest file the
// process may write) is said in one line of the program's own, and removed.
TEST_F(BindingSheetsTest, ASheetCutShortIsSaidInOneLineAndRemoved)
{
    openWindow();
    selectRacing();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1024, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    action("contextLayoutAction")->trigger();
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string printed = testing::internal::GetCapturedStdout();
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(launcher.urls().isEmpty());
    EXPECT_EQ(errors, "");
    EXPECT_EQ(printed.rfind("The binding sheet " + folders.sheetFolder.string() + "/ZVK", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_TRUE(fs::is_empty(folders.sheetFolder));
}

TEST_F(BindingSheetsTest, SheetsAreRemovedAtStartAndAtClose)
{
    write(folders.sheetFolder / "ZVK0001.html", "left by the last run");
    write(folders.sheetFolder / "notes.txt", "not a sheet");
    openWindow();
    EXPECT_FALSE(fs::exists(folders.sheetFolder / "ZVK0001.html"));
    EXPECT_EQ(velkarotest::readFile(folders.sheetFolder / "notes.txt"), "not a sheet");
    fs::remove(folders.sheetFolder / "notes.txt");

    selectRacing();
    action("contextLayoutAction")->trigger();
    action("contextReadableAction")->trigger();
    ASSERT_EQ(launcher.urls().size(), 2);
    EXPECT_TRUE(fs::exists(lastOpened()));
    window->controller().closeProgram();
    EXPECT_FALSE(fs::exists(folders.sheetFolder));
}

}  // namespace
