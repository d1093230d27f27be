// File commands: Open, New, Save, Save As, Quit and the close box with their
// save question, the shortcuts, the trace log, F1 and the About box.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/model/EditorGame.h"
#include "editor/pages/CGameInfoDlg.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace editortest {
namespace {

// Exact text of the question recorded when a command would discard a document that holds games;
// the messages below are compared with it as a whole, trailing space included.
const std::string kSaveQuestion = "Warning: Do you want to save the ZVK file first? ";

// A game list whose elements nest that many levels deep.
std::string nested(int levels) {
    // The game list counts as one level, so nested(256) nests 257 levels and nested(300) nests
    // 301; nested(2), for example, gives "<game_list><game><game></game></game></game_list>".
    std::string text = "<game_list>";
    for (int i = 0; i < levels; ++i) text += "<game>";
    for (int i = 0; i < levels; ++i) text += "</game>";
    return text + "</game_list>";
}

// The save question depends on whether games are loaded: the first Open starts from an empty
// window and asks nothing, New asks once because two games are loaded, and the second New and Quit
// find no games and ask nothing.
TEST_F(EditorWindowTest, WithoutGamesOpenNewAndQuitAskNothing) {
    const QString path = writeFile("a.zvk", kTwoGames);
    services_.chooseOpenFile(path);
    trigger("fileOpen");
    EXPECT_EQ(window().games().size(), 2u);
    EXPECT_EQ(window().filePath(), path);
    EXPECT_TRUE(takeMessages().empty());

    // No to the question New asks because two games are loaded; New then empties both the game
    // list and the file path.
    services_.answer(false);
    trigger("fileNew");
    EXPECT_TRUE(window().games().empty());
    EXPECT_TRUE(window().filePath().isEmpty());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSaveQuestion});
    trigger("fileNew");
    trigger("fileQuit");
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(takeMessages().empty());
}

// After New Game there is one game that was never saved, so Yes cannot save in place and opens
// Save As; an empty choice cancels it, and each command must then stop with the game kept, the
// window shown and exactly one save dialog recorded.
TEST_F(EditorWindowTest, YesOnANeverSavedFileRunsSaveAsAndACancelledSaveStopsTheCommand) {
    clickButton("newGame");
    // A named field lets each failure be labelled with the action that caused it.
    const struct {
        const char* action;
    } commands[] = {{"fileOpen"}, {"fileNew"}, {"fileQuit"}};
    for (const auto& c : commands) {
        services_.answer(true);
        services_.chooseSaveFile(QString());  // the user cancels Save As
        trigger(c.action);
        EXPECT_EQ(window().games().size(), 1u) << c.action;
        EXPECT_TRUE(window().isVisible()) << c.action;
        ASSERT_EQ(services_.fileDialogs().size(), 1u) << c.action;
        EXPECT_TRUE(services_.fileDialogs()[0].save);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{kSaveQuestion});
    }
}

// The document already has a path, so Yes saves there without a dialog and only then loads the
// other file; the author set on the page's line edit is in the saved file.
TEST_F(EditorWindowTest, YesSavesFirstThenTheCommandGoesOn) {
    open(kTwoGames);
    const QString path = window().filePath();
    qttest::child<QLineEdit>(window().gameInfoPage(), "author")->setText("Changed author");
    services_.answer(true);
    services_.chooseOpenFile(writeFile("other.zvk", "<game_list><game><full_name>Other</full_name></game></game_list>"));
    trigger("fileOpen");
    EXPECT_NE(readFile(path).find("<author>Changed author</author>"), std::string::npos);
    ASSERT_EQ(window().games().size(), 1u);
    EXPECT_EQ(window().currentGame()->getFullName(), "Other");
}

// The close box goes through the same question as Quit: Yes followed by a cancelled Save As keeps
// the window open, and No closes it, one question each time.
TEST_F(EditorWindowTest, CloseBoxAsksLikeQuit) {
    clickButton("newGame");
    services_.answer(true);
    services_.chooseSaveFile(QString());
    window().close();
    EXPECT_TRUE(window().isVisible());
    services_.answer(false);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{kSaveQuestion, kSaveQuestion}));
}

// Each failed Open must keep the two loaded games, their save path and both pages; the reason is
// matched anywhere in the error, after a prefix that names the file.
TEST_F(EditorWindowTest, FailedOpenSaysWhyKeepsTheGamesAndTheSavePath) {
    open(kTwoGames);
    const QString path = window().filePath();
    const struct {
        QString file;
        const char* reason;
    } cases[] = {
        {writeFile("broken.zvk", "<game_list><game>"), "The file is not a well-formed XML document: line 1, column "},
        {writeFile("other.zvk", "<games><game/></games>"), "The file holds no game list"},
        {writeFile("entity.zvk", "<!DOCTYPE game_list [<!ENTITY a \"&a;\">]><game_list/>"),
         "Entity declarations are refused"},
        {writeFile("deep.zvk", nested(300)), "nested deeper than the limit of 257 levels"},
        // The parser names what follows its first fault ("Extra content at
        // the end of the document"); the reason is the first one.
        {writeFile("long.zvk", "<game_list>\n<game>\n<description>" + std::string(11 * 1024 * 1024, 'd') +
                                   "</description>\n</game>\n</game_list>\n"),
         "A text in the file is longer than the limit of 10000000 bytes for one text; it begins on line 3."},
        {QString::fromStdString(folder_->path() + "/missing.zvk"), "The file does not exist."},
    };
    // Two games stay loaded throughout, so every iteration answers No to a new save question
    // before the Open fails.
    for (const auto& c : cases) {
        services_.answer(false);
        services_.chooseOpenFile(c.file);
        trigger("fileOpen");
        const std::vector<std::string> messages = takeMessages();
        // The save question comes first and the error second.
        ASSERT_EQ(messages.size(), 2u);
        // rfind with position 0 checks only that the message starts with this text.
        EXPECT_EQ(messages[1].rfind("Error: The file could not be opened:\n" + c.file.toStdString(), 0), 0u);
        EXPECT_NE(messages[1].find(c.reason), std::string::npos) << messages[1];
        EXPECT_EQ(window().games().size(), 2u);
        EXPECT_EQ(window().filePath(), path);
        EXPECT_TRUE(window().tabControl() && window().gameInfoPage());
    }
}

// A game file whose line 7 begins a part longer than the parser takes:
// `opening` there, then 11 MB in lines of 100 bytes (the parser stops near
// line 100045), then `closing`.
std::string withLongPartOnLine7(const std::string& opening, const std::string& closing) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list>\n<game>\n"
                       "<full_name>Long</full_name>\n<exe_name>long.exe</exe_name>\n<description>\n" +
                       opening;
    const std::string line = std::string(99, 'x') + "\n";
    for (int i = 0; i < 110000; ++i) text += line;
    return text + closing + "</description>\n</game>\n</game_list>\n";
}

// ASCII text in UTF-16 (little-endian, with its byte order mark).
std::string inUtf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    // Each ASCII character takes two bytes here, so the same content is twice as many bytes as in
    // the UTF-8 file.
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

// Each part the parser refuses as too long is named with its limit and the
// line where it begins, not where the parser stopped inside it; where the
// file shows only where the parser stopped, the reason says so.
TEST_F(EditorWindowTest, OpenNamesThePartThatIsTooLongAndTheLineWhereItBegins) {
    // One byte over the 10,000,000-byte limit for text and values; the 60000-byte identifier is
    // over the 50000-byte limit for identifiers and names.
    const std::string justBeyond(10000001, 'v');
    const std::string identifier(60000, 'i');
    // Long by its many values, none of them long.
    std::string longTag = "<more";
    // 200 values of 55,000 bytes make 11,000,000 bytes in one tag, while each value is far below
    // the per-value limit, so only the whole-tag limit can refuse it.
    for (int i = 0; i < 200; ++i) longTag += "\na" + std::to_string(i) + "=\"" + std::string(55000, 'y') + "\"";
    const struct {
        const char* label;
        std::string text;
        const char* reason;
    } cases[] = {
        {"text", withLongPartOnLine7("", ""),
         "A text in the file is longer than the limit of 10000000 bytes for one text; it begins on line 7."},
        {"CDATA section", withLongPartOnLine7("<![CDATA[", "]]>"),
         "A CDATA section in the file is longer than the limit of 10000000 bytes for one CDATA section; it "
         "begins on line 7."},
        {"comment", withLongPartOnLine7("<!--", "-->"),
         "A comment in the file is longer than the limit of 10000000 bytes for one comment; it begins on line 7."},
        {"attribute value", withLongPartOnLine7("<note lang=\"en\"\n   text=\"", "\"/>"),
         "An attribute value in the file is longer than the limit of 10000000 bytes for one attribute value; it "
         "begins on line 8."},
        {"processing instruction", withLongPartOnLine7("<?note ", "?>"),
         "A processing instruction in the file is longer than the limit of 10000000 bytes for one processing "
         "instruction; it begins on line 7."},
        {"name", withLongPartOnLine7("<" + std::string(60000, 'n') + "/>", ""),
         "A name in the file is longer than the limit of 50000 bytes for one name; it begins on line 7."},
        {"tag", withLongPartOnLine7(longTag + "/>", ""),
         "A tag in the file is longer than the limit of about 10000000 bytes for one tag; it begins on line 7."},
        {"attribute value without a line break",
         "<?xml version=\"1.0\"?>\n<game_list>\n<game>\n<full_name>Long</full_name>\n<exe_name>long.exe</exe_name>\n"
         "<description>\n<note text=\"" + justBeyond + "\"/></description>\n</game>\n</game_list>\n",
         "An attribute value in the file is longer than the limit of 10000000 bytes for one attribute value; it "
         "begins on line 7."},
        {"system identifier", "<?xml version=\"1.0\"?>\n<!DOCTYPE game_list SYSTEM\n\"" + identifier + "\">\n<game_list/>\n",
         "An identifier (SYSTEM or PUBLIC) of the file's document type is longer than the limit of 50000 bytes for "
         "one identifier; it begins on line 3."},
        {"public identifier", "<!DOCTYPE game_list PUBLIC \"" + identifier + "\" \"x.dtd\">\n<game_list/>\n",
         "An identifier (SYSTEM or PUBLIC) of the file's document type is longer than the limit of 50000 bytes for "
         "one identifier; it begins on line 1."},
        {"default value", "<!DOCTYPE game_list [\n<!ATTLIST game_list note CDATA \"" + justBeyond + "\">\n]>\n<game_list/>\n",
         "A default value in the file's document type is longer than the limit of 10000000 bytes for one "
         "attribute value; it begins on line 2."},
        {"white space before the root element",
         "<?xml version=\"1.0\"?>\n" + std::string(10 * 1024 * 1024, ' ') + "<game_list/>\n",
         "The white space before the root element is longer than the limit of about 10000000 bytes for one stretch "
         "of white space; it begins on line 1."},
        {"comment in UTF-16", inUtf16(withLongPartOnLine7("<!--", "-->")),
         "A comment in the file is longer than the limit of 10000000 bytes for one comment; the parser stopped on "
         "line 100025."},
    };
    // No games are loaded and each Open fails, so no save question comes first; the whole message,
    // including the file path and the blank line, must match exactly.
    for (const auto& c : cases) {
        const QString file = writeFile("long.zvk", c.text);
        services_.chooseOpenFile(file);
        trigger("fileOpen");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error: The file could not be opened:\n" +
                                                           file.toStdString() + "\n\n" + c.reason})
            << c.label;
    }
}

// The limit the reason names is the limit that holds: the deepest nesting
// it names opens, one level more is refused.
TEST_F(EditorWindowTest, OpenRefusesNestingExactlyBeyondTheLimitItNames) {
    // 256 game levels plus the game list make 257, exactly the limit, and the file opens without a
    // message; only the outermost game counts as a game.
    services_.chooseOpenFile(writeFile("deepest.zvk", nested(256)));  // 257 levels with the game list
    trigger("fileOpen");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(window().games().size(), 1u);

    // 257 game levels make 258, one more than the limit. The 257th "<game>" starts after the 11
    // bytes of "<game_list>" and 256 tags of 6 bytes each, at offset 1547, which is column 1548.
    // No is needed because the previous Open loaded a game.
    const QString deeper = writeFile("deeper.zvk", nested(257));
    services_.answer(false);
    services_.chooseOpenFile(deeper);
    trigger("fileOpen");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{
                                  kSaveQuestion,
                                  "Error: The file could not be opened:\n" + deeper.toStdString() +
                                      "\n\nThe file's elements are nested deeper than the limit of 257 levels: level "
                                      "258 begins at line 1, column 1548.",
                              }));
}

// A game list with no game element loads successfully but leaves the window with no game: no
// current game, a disabled, empty games list, no game info page, and the file's path kept.
TEST_F(EditorWindowTest, FileWithoutGamesLeavesTheNoGameStateWithItsPath) {
    open(kTwoGames);
    const QString empty = writeFile("empty.zvk", "<game_list><comment/></game_list>");
    ASSERT_TRUE(window().LoadConfigFile(empty));
    EXPECT_TRUE(window().games().empty());
    EXPECT_EQ(window().currentGame(), nullptr);
    EXPECT_EQ(window().filePath(), empty);
    EXPECT_FALSE(gamesList()->isEnabled());
    EXPECT_EQ(gamesList()->topLevelItemCount(), 0);
    EXPECT_EQ(window().gameInfoPage(), nullptr);
}

// The fixture's window starts with no game, so Save refuses with a message and opens no dialog.
TEST_F(EditorWindowTest, SaveWithoutAGameIsRefused) {
    trigger("fileSave");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error: You must create a game before you can save."});
}

// The author is changed on the model directly, and RefreshAll brings the page in line with it
// before Save writes to the opened path.
TEST_F(EditorWindowTest, SaveWritesToTheOpenFileAndSaveAsToTheChosenOne) {
    open(kTwoGames);
    const QString path = window().filePath();
    window().currentGame()->setAuthor("Saved author");
    window().RefreshAll();
    trigger("fileSave");
    EXPECT_NE(readFile(path).find("Saved author"), std::string::npos);

    // Save As to a new path switches the document to it and writes the same content; its one
    // dialog starts in the opened file's folder with the zvk filter.
    const QString copy = QString::fromStdString(folder_->path() + "/copy.zvk");
    services_.chooseSaveFile(copy);
    trigger("fileSaveAs");
    EXPECT_EQ(window().filePath(), copy);
    EXPECT_EQ(readFile(copy), readFile(path));
    ASSERT_EQ(services_.fileDialogs().size(), 1u);
    EXPECT_EQ(services_.fileDialogs()[0].request.filter, "zvk Files: (*.zvk)");
    EXPECT_EQ(services_.fileDialogs()[0].request.folder, QString::fromStdString(folder_->path()));
    EXPECT_TRUE(takeMessages().empty());
}

// Save As, and the first Save of a new document, open in the user's
// configuration folder with a name taken from the current game.
TEST_F(EditorWindowTest, SaveAsOpensInTheConfigurationFolderWithTheGamesName) {
    // The cases run in order on one window: New Game then Save (never saved, so Save As), then
    // opening two games, and the last two rename the game that was opened.
    const QString configs = QString::fromStdString(folder_->path() + "/configs");
    services_.setConfigurationFolder(configs);
    const struct {
        const char* command;
        std::function<void()> prepare;
        const char* fileName;
    } cases[] = {
        {"fileSave", [this] { clickButton("newGame"); }, "NEWGAME.zvk"},
        {"fileSaveAs", [this] { open(kTwoGames); }, "Alpha.zvk"},
        {"fileSaveAs", [this] { window().currentGame()->setFullName("../Half/Life: 2 "); }, "Half Life 2.zvk"},
        {"fileSaveAs", [this] { window().currentGame()->setFullName(" .. "); }, ""},
    };
    // The expected names follow from the game names: "../Half/Life: 2 " loses the leading dots and
    // the colon, its slashes become spaces and its trailing space goes, giving "Half Life 2",
    // while " .. " leaves no name at all.
    for (const auto& c : cases) {
        c.prepare();
        // Clearing the records makes fileDialogs()[0] this command's dialog.
        services_.clearRecords();
        services_.chooseSaveFile(QString());
        trigger(c.command);
        ASSERT_EQ(services_.fileDialogs().size(), 1u) << c.command;
        const FileDialogRequest& request = services_.fileDialogs()[0].request;
        EXPECT_TRUE(services_.fileDialogs()[0].save);
        EXPECT_EQ(request.caption, "Save As");
        EXPECT_EQ(request.folder.toStdString(), configs.toStdString());
        EXPECT_EQ(request.fileName.toStdString(), c.fileName);
        EXPECT_EQ(request.defaultSuffix, "zvk");
    }
    EXPECT_TRUE(takeMessages().empty());
}

// Open starts where Save As starts, in the user's configuration folder,
// until a file was opened or saved: then in that file's folder, as long as
// the folder is there (New keeps it).
TEST_F(EditorWindowTest, OpenStartsInTheConfigurationFolderThenWhereTheLastFileWas) {
    const QString configs = QString::fromStdString(folder_->path() + "/configs");
    services_.setConfigurationFolder(configs);
    const QString elsewhere = QString::fromStdString(folder_->path() + "/elsewhere");
    const QString saved = QString::fromStdString(folder_->path() + "/saved");
    std::filesystem::create_directories(elsewhere.toStdString());
    std::filesystem::create_directories(saved.toStdString());
    const QString opened = writeFile("elsewhere/games.zvk", kTwoGames);

    // Cancels Open and returns the folder the dialog started in, or an empty string so that the
    // comparison fails instead of indexing an empty record list.
    const auto openStartsIn = [this](const char* step) {
        services_.clearRecords();
        services_.chooseOpenFile(QString());  // the user cancels
        trigger("fileOpen");
        EXPECT_EQ(services_.fileDialogs().size(), 1u) << step;
        if (services_.fileDialogs().empty()) return std::string();
        EXPECT_FALSE(services_.fileDialogs()[0].save) << step;
        EXPECT_EQ(services_.fileDialogs()[0].request.caption, "Open") << step;
        return services_.fileDialogs()[0].request.folder.toStdString();
    };
    EXPECT_EQ(openStartsIn("at start"), configs.toStdString());

    services_.chooseOpenFile(opened);
    trigger("fileOpen");
    ASSERT_EQ(window().filePath(), opened);
    // Games are loaded now, so Open asks the save question before its dialog.
    services_.answer(false);
    EXPECT_EQ(openStartsIn("after an open"), elsewhere.toStdString());

    services_.chooseSaveFile(saved + "/copy.zvk");
    trigger("fileSaveAs");
    ASSERT_EQ(window().filePath(), saved + "/copy.zvk");
    services_.answer(false);
    EXPECT_EQ(openStartsIn("after a save"), saved.toStdString());

    // New forgets the document but not the folder of the last file.
    services_.answer(false);
    trigger("fileNew");
    EXPECT_EQ(openStartsIn("after New"), saved.toStdString());

    // Once the last file's folder is gone, Open falls back to the configuration folder.
    std::filesystem::remove_all(saved.toStdString());
    EXPECT_EQ(openStartsIn("after the folder went"), configs.toStdString());
    // Discards the save questions answered along the way, which this test does not check.
    takeMessages();
}

// With only the owner's read permission, Save reports the file as read-only, goes on to Save As
// with the chosen path, and the original bytes stay as they were.
TEST_F(EditorWindowTest, ReadOnlyFileGoesToSaveAsAndStaysUntouched) {
    open(kTwoGames);
    const QString path = window().filePath();
    const std::string before = readFile(path);
    std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read);
    const QString other = QString::fromStdString(folder_->path() + "/writable.zvk");
    services_.chooseSaveFile(other);
    trigger("fileSave");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error: This file is read-only.\nPlease select a different file."});
    EXPECT_EQ(window().filePath(), other);
    EXPECT_EQ(readFile(path), before);
}

// The two chosen paths are used in the order the saves ask: Save As gets one in a missing folder,
// and the save that New starts after Yes gets a folder instead of a file.
TEST_F(EditorWindowTest, FailedWriteIsReportedAndKeepsTheSavePath) {
    clickButton("newGame");
    services_.chooseSaveFile(QString::fromStdString(folder_->path() + "/no such folder/x.zvk"));
    services_.answer(true);
    services_.chooseSaveFile(QString::fromStdString(folder_->path()));  // a folder
    trigger("fileSaveAs");
    trigger("fileNew");  // Yes, and the save fails: New stops
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].rfind("Error: The ZVK file could not be saved.", 0), 0u);
    EXPECT_EQ(messages[1], kSaveQuestion);
    EXPECT_EQ(messages[2].rfind("Error: The ZVK file could not be saved.", 0), 0u);
    // Neither save succeeded, so the new document still has no path, and New kept its game.
    EXPECT_TRUE(window().filePath().isEmpty());
    EXPECT_EQ(window().games().size(), 1u);
}

// A pipe in the place of the open file (read-only, which a file would take
// to Save As), or chosen in Save As, stays a pipe, and the save says why it
// did not happen.
TEST_F(EditorWindowTest, SaveOntoAPipeIsRefusedAndLeavesThePipe) {
    // The opened file is replaced by a pipe with read-only mode 0444, and a second, writable pipe
    // is made for Save As; each save must fail with the pipe named in the reason.
    open(kTwoGames);
    const QString path = window().filePath();
    std::filesystem::remove(path.toStdString());
    ASSERT_EQ(::mkfifo(path.toStdString().c_str(), 0444), 0);
    const QString chosen = QString::fromStdString(folder_->path() + "/chosen.fifo");
    ASSERT_EQ(::mkfifo(chosen.toStdString().c_str(), 0644), 0);
    trigger("fileSave");
    services_.chooseSaveFile(chosen);
    trigger("fileSaveAs");
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& message : messages) {
        EXPECT_EQ(message.rfind("Error: The ZVK file could not be saved.\n\n", 0), 0u) << message;
        EXPECT_NE(message.find(" is a named pipe (FIFO), not a regular file"), std::string::npos) << message;
    }
    // symlink_status checks the path itself, so both entries must still be pipes after the failed
    // saves.
    EXPECT_EQ(window().filePath(), path);
    for (const QString& pipe : {path, chosen}) {
        EXPECT_EQ(std::filesystem::symlink_status(pipe.toStdString()).type(), std::filesystem::file_type::fifo);
    }
}

// Ctrl+S saves, Ctrl+Shift+S runs Save As, Ctrl+O asks and then cancels, Ctrl+N asks and clears,
// and Ctrl+Q asks and quits, giving three save questions in all.
TEST_F(EditorWindowTest, ShortcutsRunTheirCommandsOnlyInTheMainWindow) {
    open(kTwoGames);
    const QString path = window().filePath();
    window().currentGame()->setAuthor("By shortcut");
    window().RefreshAll();
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(readFile(path).find("By shortcut"), std::string::npos);

    const QString copy = QString::fromStdString(folder_->path() + "/copy.zvk");
    services_.chooseSaveFile(copy);
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window().filePath(), copy);

    services_.answer(false);
    services_.chooseOpenFile(QString());
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
    services_.answer(false);
    QTest::keyClick(&window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(window().games().empty());

    // In a dialog of the editor the shortcuts do nothing.
    clickButton("newGame");
    // Inside the modal About box, Ctrl+S and Ctrl+Q must neither save nor quit; reject closes the
    // box so that trigger returns.
    qttest::onNextModal([](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(dialog, Qt::Key_Q, Qt::ControlModifier);
        static_cast<QDialog*>(dialog)->reject();
    });
    trigger("helpAbout");
    EXPECT_TRUE(window().isVisible());
    // The main window is activated again after the dialog so that Ctrl+Q goes to it.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    services_.answer(false);
    QTest::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{kSaveQuestion, kSaveQuestion, kSaveQuestion}));
}

// devMode_ is set before the base SetUp builds the window, and the working directory moves to the
// test folder because log.txt is looked up relative to it; TearDown restores the directory before
// the base teardown.
class DevModeWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        devMode_ = true;
        EditorWindowTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_->path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        EditorWindowTest::TearDown();
    }
    std::filesystem::path previous_;
};

// Quit with no traces leaves an empty log.txt. After the window is shown again, each trace is
// written followed by a newline, so the empty trace becomes a bare "\n".
TEST_F(DevModeWindowTest, QuitAndCloseWriteTheTraceLog) {
    window().OnFileQuit();
    EXPECT_TRUE(std::filesystem::exists("log.txt"));
    EXPECT_EQ(readFile("log.txt"), "");

    window().show();
    window().appendTrace("");
    window().appendTrace("CButtonConditionDlg::CButtonConditionDlg");
    window().close();
    EXPECT_EQ(readFile("log.txt"), "\nCButtonConditionDlg::CButtonConditionDlg\n");
}

// Outside dev mode a trace is recorded, but Quit writes no log file.
TEST_F(EditorWindowTest, WithoutDevModeNoTraceLogIsWritten) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_->path());
    window().appendTrace("line");
    window().OnFileQuit();
    EXPECT_FALSE(std::filesystem::exists("log.txt"));
    std::filesystem::current_path(previous);
}

// F1 asks for the focused control's topic, and a control without one, such as the New Game button,
// gets the contents; the Contents command adds one more contents request at the end.
TEST_F(EditorWindowTest, F1OpensTheTopicOfTheFocusedControlOrTheContents) {
    open(kTwoGames);
    const struct {
        QWidget* control;
        const char* request;
    } cases[] = {
        {qttest::child<QWidget>(window().gameInfoPage(), "version"), "ZVK_File_Game.htm#Version"},
        {qttest::child<QWidget>(window().gameInfoPage(), "exeNames"), "ZVK_File_Game.htm#ExeNames"},
        {gamesList(), "ZVK_File_Game_List.htm"},
        {groupList(), "ZVK_File_Binding_Group.htm"},
        {control<QToolButton>("newGame"), nullptr},
    };
    for (const auto& c : cases) {
        c.control->setFocus();
        pressKey(Qt::Key_F1);
    }
    trigger("helpContents");
    QStringList expected;
    for (const auto& c : cases) expected.push_back(c.request ? QString::fromLatin1(c.request) : FakeHelpService::kContents);
    expected.push_back(FakeHelpService::kContents);
    EXPECT_EQ(services_.helpRequests(), expected);
}

// The handler reads the title and accepts the dialog, so the modal About box returns and trigger
// can finish.
TEST_F(EditorWindowTest, AboutBoxRunsModally) {
    QString title;
    qttest::onNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger("helpAbout");
    EXPECT_EQ(title, "About VelkaroEditor");
}

}  // namespace
}  // namespace editortest
