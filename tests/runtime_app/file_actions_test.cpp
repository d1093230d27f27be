// The configuration file actions from the main window's menus, with the fake
// prompter and launcher: the messages without a selection, the warnings that
// protect the shipped configurations (not with -dev), Edit, Duplicate,
// Rename (refused names included), Delete (one or several rows, read-only
// files), Open File Location, New, Launch Editor and Run Simple3d, also on a
// file whose extension is in capitals. No action replaces or loses a file.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/runtime_app/ControlChecks.h"
#include "tests/runtime_app/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

using Answer = MessagePrompter::Answer;

// Each test starts with three rows, racing, shipped and mine: two files in the program folder's
// configs and one in the user's folder. The helpers find a row by its config name and drive the
// list view's selection.
class FileActionsTest : public WindowFixture {
protected:
    // Runs before every test body, so the three files exist before any test calls openWindow.
    void SetUp() override
    {
        writeProgramConfig("racing.zvk", configFile({gameXml("Racing", {"racing"})}));
        writeProgramConfig("shipped.zvk", configFile({gameXml("Shipped", {"shipped"})}));
        writeUserConfig("mine.zvk", configFile({gameXml("Mine", {"mine"})}));
    }

    // Only usable once openWindow has made the window, because it goes through window.
    ConfigListModel& model() { return window->controller().listModel(); }
    // This is a linear search comparing config names. A name that isn't found records a non-fatal
    // test failure and returns -1, which the select helpers pass on unchanged.
    int rowOf(const std::string& configName)
    {
        for (int row = 0; row < model().rowCount(); ++row) {
            if (model().row(row).configName == configName)
                return row;
        }
        ADD_FAILURE() << "no row " << configName;
        return -1;
    }
    // Moves the selection mark, the single row that the one-row actions read.
    void select(const std::string& configName) { window->listView().setSelectionMark(rowOf(configName)); }
    // Adds the whole row to the selection model without clearing earlier rows. Calling it several
    // times builds the multi-row selection that Delete works through.
    void selectAlso(const std::string& configName)
    {
        QItemSelectionModel* selection = window->listView().selectionModel();
        selection->select(model().index(rowOf(configName), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Clears both the item selection and the mark, so neither the several-row path nor the
    // single-row path finds a row.
    void selectNothing()
    {
        window->listView().clearSelection();
        window->listView().setSelectionMark(-1);
    }
    // Sorted, so the comparisons below don't depend on the model's row order.
    QStringList configRows()
    {
        QStringList rows;
        for (int row = 0; row < model().rowCount(); ++row)
            rows.append(QString::fromStdString(model().row(row).configName));
        rows.sort();
        return rows;
    }
    // Shipped configurations live in programFolder/configs, while the user's files go through
    // userConfigFolder().
    fs::path programConfig(const char* name) const { return folders.programFolder / "configs" / name; }
    fs::path userConfig(const char* name) const { return folders.userConfigFolder() / name; }
    // This is the program path every recorded editor start is compared with, kept as a QString to
    // match the launcher's records.
    QString editor() const { return QString::fromStdString((folders.programFolder / "VelkaroEditor").string()); }
    // Converts a path to the QString form in which the launcher records arguments and shown files.
    static QString text(const fs::path& path) { return QString::fromStdString(path.string()); }
    // The rescan an action asked for has run.
    void rescanned() { processEvents(); }
};

// Fourteen actions are triggered with nothing selected. The twelve that have a caption must show
// exactly one message with the shared text, and the two Open File Location actions must show
// nothing.
TEST_F(FileActionsTest, WithoutASelectedRowTheActionsSaySo)
{
    openWindow();
    // The caption differs by kind: the file actions say "Error!" and the three binding views say
    // "Error".
    const struct {
        const char* action;
        const char* caption;  // nullptr: nothing happens
    } cases[] = {
        {"openSelectedAction", "Error!"},        {"contextOpenAction", "Error!"},
        {"contextEditAction", "Error!"},         {"duplicateAction", "Error!"},
        {"contextDuplicateAction", "Error!"},    {"renameAction", "Error!"},
        {"contextRenameAction", "Error!"},       {"deleteAction", "Error!"},
        {"contextDeleteAction", "Error!"},       {"viewSelectedBindingsAction", "Error"},
        {"contextLayoutAction", "Error"},        {"contextReadableAction", "Error"},
        {"openFileLocationAction", nullptr},     {"contextOpenFileLocationAction", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Selection and messages are reset before each case, so a message left by the previous
        // action can't be counted for this one.
        selectNothing();
        prompter.clear();
        action(c.action)->trigger();
        if (c.caption == nullptr) {
            EXPECT_TRUE(prompter.messages().isEmpty());
        } else {
            // ASSERT, so the [0] lookups below never run when no message was shown.
            ASSERT_EQ(prompter.messages().size(), 1);
            EXPECT_EQ(prompter.messages()[0].caption, c.caption);
            EXPECT_EQ(prompter.messages()[0].text, "You must first select an ZVK");
        }
    }
    // Checked once after the loop, so it covers all fourteen cases: none of them started, opened
    // or showed anything.
    EXPECT_TRUE(launcher.starts().isEmpty());
    EXPECT_TRUE(launcher.urls().isEmpty());
    EXPECT_TRUE(launcher.shownFiles().isEmpty());
}

// Only the shipped racing file without -dev warns, and then the queued answer alone decides
// whether the editor starts. Under -dev, and for the user's mine, the editor starts without a
// question.
TEST_F(FileActionsTest, EditWarnsBeforeChangingAShippedConfiguration)
{
    const struct {
        const char* config;
        bool dev;
        Answer answer;
        bool warned;
        bool started;
    } cases[] = {
        {"racing", false, Answer::Yes, true, true},
        {"racing", false, Answer::No, true, false},
        {"racing", true, Answer::Yes, false, true},
        {"mine", false, Answer::Yes, false, true},
    };
    // devMode is set before openWindow, and the window is rebuilt for each case, so each window is
    // made with that case's mode.
    for (const auto& c : cases) {
        devMode = c.dev;
        openWindow();
        // Open, Edit and Open Selected are the same action.
        for (const char* name : {"contextOpenAction", "contextEditAction", "openSelectedAction"}) {
            SCOPED_TRACE(std::string(c.config) + (c.dev ? " -dev " : " ") + name);
            select(c.config);
            prompter.clear();
            // One answer is queued per trigger. Only the warning consumes it, and in the cases
            // without a warning it is left unused.
            prompter.pushAnswer(c.answer);
            // The launcher isn't cleared between the three actions, so its starts pile up. Each
            // trigger is therefore compared with the count taken just before it.
            const qsizetype startsBefore = launcher.starts().size();
            action(name)->trigger();
            if (c.warned) {
                ASSERT_EQ(prompter.messages().size(), 1);
                const auto& warning = prompter.messages()[0];
                EXPECT_EQ(warning.caption, "Warning!");
                EXPECT_EQ(warning.text, "Editing a default configuration file is not recommended. You should duplicate "
                                        "this configuration and edit the new configuration file. \n\nAre you sure you "
                                        "want to edit this file?");
                EXPECT_EQ(warning.buttons, MessagePrompter::Buttons::YesNo);
                EXPECT_EQ(warning.icon, MessagePrompter::Icon::Warning);
            } else {
                EXPECT_TRUE(prompter.messages().isEmpty());
            }
            ASSERT_EQ(launcher.starts().size(), startsBefore + (c.started ? 1 : 0));
            if (c.started) {
                // The table holds only these two configs: mine maps to the user's file, and racing
                // to the shipped one.
                const fs::path file = std::string(c.config) == "mine" ? userConfig("mine.zvk") : programConfig("racing.zvk");
                EXPECT_EQ(launcher.starts().last().program, editor());
                EXPECT_EQ(launcher.starts().last().arguments, QStringList{text(file)});
            }
        }
        // Drops the window and runs pending events, so nothing from this case's window is still
        // queued when the next case opens a new one.
        window.reset();
        processEvents();
    }
}

TEST_F(FileActionsTest, EditFindsTheRealFileOrStartsTheEditorWithoutOne)
{
    // Its config name keeps the capital extension, which is why it is selected below as
    // "Upper.ZVK" rather than "Upper".
    writeUserConfig("Upper.ZVK", configFile({gameXml("Upper", {"upper"})}));
    writeProgramConfig("gone.zvk", configFile({gameXml("Gone", {"gone"})}));
    openWindow();
    // The file is removed after the window has scanned, so the row stays listed while its file no
    // longer exists.
    fs::remove(programConfig("gone.zvk"));

    select("Upper.ZVK");
    action("contextEditAction")->trigger();
    // No answer was queued and none was needed, because a user's file raises no warning.
    ASSERT_EQ(launcher.starts().size(), 1);
    // The argument is the real path with the capitals as they are on disk.
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{text(userConfig("Upper.ZVK"))});

    // A file that is gone counts as shipped: the warning, then the editor
    // with an empty argument.
    select("gone");
    // Clears the earlier start's messages, if any, so the count below covers only the "gone" row.
    prompter.clear();
    action("contextEditAction")->trigger();
    // No answer was queued, yet the next check finds a second start, so the warning here lets the
    // editor go on.
    EXPECT_EQ(prompter.messages().size(), 1);
    ASSERT_EQ(launcher.starts().size(), 2);
    // One empty argument, not an empty list, because no file was found for the row.
    EXPECT_EQ(launcher.starts()[1].arguments, QStringList{QString()});
}

// A configuration file named with the extension in capitals ("UPPER.ZVK",
// whose config name keeps it): every action acts on that very file.
TEST_F(FileActionsTest, ActionsOnAFileWithTheExtensionInCapitalsActOnThatFile)
{
    writeUserConfig("UPPER.ZVK", configFile({gameXml("Upper", {"upper"})}));
    openWindow();
    // The file's bytes before any action, used to prove that the copy and the renamed file carry
    // the same content.
    const std::string original = velkarotest::readFile(userConfig("UPPER.ZVK"));

    select("UPPER.ZVK");
    action("openFileLocationAction")->trigger();
    // Open File Location reports the exact file through shownFiles, not the folder's URL.
    EXPECT_EQ(launcher.shownFiles(), QStringList{text(userConfig("UPPER.ZVK"))});

    select("UPPER.ZVK");
    action("duplicateAction")->trigger();
    // The copy's name is the stem "UPPER", then "-copy", then a lower-case ".zvk". Its config name
    // on the next checks is therefore "UPPER-copy".
    EXPECT_EQ(velkarotest::readFile(userConfig("UPPER-copy.zvk")), original);
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{text(userConfig("UPPER-copy.zvk"))});
    rescanned();
    ASSERT_TRUE(configRows().contains("UPPER-copy"));
    // After the rescan the new copy is checked in the model.
    EXPECT_TRUE(model().isChecked(rowOf("UPPER-copy")));

    // A typed name with the extension in any letter case is the file's name.
    prompter.clear();
    select("UPPER.ZVK");
    // The handler is registered before the trigger, because the dialog runs inside the action
    // call.
    qttest::onNextModal([](QWidget* dialog) {
        auto* edit = qttest::child<QLineEdit>(dialog, "renameEdit");
        // The edit starts with the config name, which here is the whole file name including "ZVK".
        EXPECT_EQ(edit->text(), "UPPER.ZVK");
        edit->selectAll();
        // "LOUD.ZVK" is taken as the full file name, so no second ".zvk" is added (LOUD.ZVK exists
        // below).
        QTest::keyClicks(edit, "LOUD.ZVK");
        QTest::mouseClick(qttest::child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    action("renameAction")->trigger();
    // No message, so a user's file is renamed without a warning.
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_FALSE(fs::exists(userConfig("UPPER.ZVK")));
    EXPECT_EQ(velkarotest::readFile(userConfig("LOUD.ZVK")), original);
    // The rescan gives the renamed file a row, so "LOUD.ZVK" can be selected next.
    rescanned();

    prompter.clear();
    select("LOUD.ZVK");
    action("deleteAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    // The question names the file as it is on disk. With no queued answer, the next check finds
    // the file deleted.
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure you want to delete LOUD.ZVK?");
    EXPECT_FALSE(fs::exists(userConfig("LOUD.ZVK")));
    rescanned();
    // Both capital-extension names are gone, leaving the copy plus the three rows from SetUp.
    EXPECT_EQ(configRows(), (QStringList{"UPPER-copy", "mine", "racing", "shipped"}));
}

TEST_F(FileActionsTest, AnEditorThatCannotStartIsReported)
{
    openWindow();
    // Makes every start report failure.
    launcher.setResult(false);
    select("mine");
    testing::internal::CaptureStdout();
    action("contextEditAction")->trigger();
    // The failure goes to standard output, which is captured only around this one trigger.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CreateProcess failed.\n");
}

TEST_F(FileActionsTest, DuplicateCopiesIntoTheUsersFolderOpensAndChecksTheCopy)
{
    openWindow();
    select("racing");
    // Answering No to the question must leave no copy and start nothing.
    prompter.pushAnswer(Answer::No);
    action("contextDuplicateAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "Create a new configuration file from racing?");
    EXPECT_EQ(prompter.messages()[0].buttons, MessagePrompter::Buttons::YesNo);
    EXPECT_FALSE(fs::exists(userConfig("racing-copy.zvk")));
    EXPECT_TRUE(launcher.starts().isEmpty());

    select("racing");
    action("duplicateAction")->trigger();
    // Triggered again with no queued answer: the copy lands in the user's folder, byte for byte
    // the shipped file.
    EXPECT_EQ(velkarotest::readFile(userConfig("racing-copy.zvk")), velkarotest::readFile(programConfig("racing.zvk")));
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{text(userConfig("racing-copy.zvk"))});
    rescanned();
    ASSERT_TRUE(configRows().contains("racing-copy"));
    // The copy is enabled; the original, for the same program and mode, is
    // not.
    EXPECT_TRUE(model().isChecked(rowOf("racing-copy")));
    EXPECT_FALSE(model().isChecked(rowOf("racing")));

    // A second duplicate leaves the first copy as it is and opens it.
    std::ofstream(userConfig("racing-copy.zvk"), std::ios::app) << "<!-- edited -->";
    // The hand-edited copy's bytes. The second duplicate must keep them and start the editor on
    // that existing copy.
    const std::string edited = velkarotest::readFile(userConfig("racing-copy.zvk"));
    select("racing");
    action("duplicateAction")->trigger();
    EXPECT_EQ(velkarotest::readFile(userConfig("racing-copy.zvk")), edited);
    ASSERT_EQ(launcher.starts().size(), 2);
    EXPECT_EQ(launcher.starts()[1].arguments, QStringList{text(userConfig("racing-copy.zvk"))});
}

TEST_F(FileActionsTest, RenameRenamesWithinItsFolder)
{
    openWindow();
    select("mine");
    qttest::onNextModal([](QWidget* dialog) {
        // Before typing, the dialog's name, title, identifier property and the identifiers of all
        // its controls are checked.
        EXPECT_EQ(dialog->objectName(), "renameDialog");
        EXPECT_EQ(dialog->windowTitle(), "Rename ZVK");
        EXPECT_EQ(dialog->property("controlId").toInt(), 131);
        expectEveryControlIdentified(dialog);
        EXPECT_EQ(qttest::child<QLabel>(dialog, "renamePrompt")->text(), "Rename the ZVK associated with Mine?");
        auto* edit = qttest::child<QLineEdit>(dialog, "renameEdit");
        // The edit shows the config name without ".zvk", and the typed "my game" gets ".zvk"
        // added, giving "my game.zvk".
        EXPECT_EQ(edit->text(), "mine");
        edit->selectAll();
        QTest::keyClicks(edit, "my game");
        QTest::mouseClick(qttest::child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    action("contextRenameAction")->trigger();
    // No message: a user's file is renamed without any question.
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_FALSE(fs::exists(userConfig("mine.zvk")));
    EXPECT_TRUE(fs::exists(userConfig("my game.zvk")));
    rescanned();
    // The rows now show the new name in place of mine, with the shipped two unchanged.
    EXPECT_EQ(configRows(), (QStringList{"my game", "racing", "shipped"}));
}

TEST_F(FileActionsTest, RenameRefusesNamesThatLeaveTheFolderOrReplaceAFile)
{
    // A second user file, so that "other" names a file that already exists and must not be
    // replaced.
    writeUserConfig("other.zvk", configFile({gameXml("Other", {"other"})}));
    openWindow();
    const std::string mine = velkarotest::readFile(userConfig("mine.zvk"));
    const std::string other = velkarotest::readFile(userConfig("other.zvk"));
    // The refused names are: both separators, a bare "..", a leading "../", any ".." inside a
    // name, the empty name, an embedded NUL, the existing other, and mine's own name.
    const QString refused[] = {"a/b", "a\\b", "..", "../mine", "x..y", "", QString("a") + QChar(0) + "b", "other", "mine"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        select("mine");
        prompter.clear();
        qttest::onNextModal([name](QWidget* dialog) {
            // setText replaces the whole content, so each refused name is exactly what the dialog
            // returns.
            qttest::child<QLineEdit>(dialog, "renameEdit")->setText(name);
            QTest::mouseClick(qttest::child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        action("renameAction")->trigger();
        // Every refused name gives one error message and leaves both files' bytes as they were.
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages()[0].icon, MessagePrompter::Icon::Error);
        EXPECT_EQ(velkarotest::readFile(userConfig("mine.zvk")), mine);
        EXPECT_EQ(velkarotest::readFile(userConfig("other.zvk")), other);
        // A rescan between names, so the next select still finds mine's row.
        rescanned();
    }
    // Nothing appeared anywhere else either.
    EXPECT_FALSE(fs::exists(folders.userFolder / "mine.zvk"));
    // "a/b" would have made this folder.
    EXPECT_FALSE(fs::exists(folders.userConfigFolder() / "a"));
    // ".." plus ".zvk" would give "...zvk".
    EXPECT_FALSE(fs::exists(folders.userConfigFolder() / "...zvk"));
}

TEST_F(FileActionsTest, RenameOfAShippedFileAsksFirstAndCancelDoesNothing)
{
    openWindow();
    select("racing");
    qttest::onNextModal([](QWidget* dialog) {
        qttest::child<QLineEdit>(dialog, "renameEdit")->setText("fast");
        QTest::mouseClick(qttest::child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    // The name is accepted in the dialog and the warning is answered No, so the shipped file stays
    // where it is.
    prompter.pushAnswer(Answer::No);
    action("renameAction")->trigger();
    // A single message: the warning, with no error.
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].caption, "Warning!");
    EXPECT_EQ(prompter.messages()[0].text, "Renaming a default configuration files is not recommended. \n\nAre you "
                                           "sure you want to rename this file?");
    EXPECT_TRUE(fs::exists(programConfig("racing.zvk")));

    prompter.clear();
    select("racing");
    qttest::onNextModal([](QWidget* dialog) {
        qttest::child<QLineEdit>(dialog, "renameEdit")->setText("fast");
        QTest::mouseClick(qttest::child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    });
    action("renameAction")->trigger();
    // Cancel ends the action before any warning, and nothing is renamed.
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_TRUE(fs::exists(programConfig("racing.zvk")));
    EXPECT_FALSE(fs::exists(programConfig("fast.zvk")));

    // Answered Yes, the shipped file is renamed where it lies.
    select("racing");
    qttest::onNextModal([](QWidget* dialog) {
        qttest::child<QLineEdit>(dialog, "renameEdit")->setText("fast");
        QTest::mouseClick(qttest::child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    });
    action("renameAction")->trigger();
    EXPECT_TRUE(fs::exists(programConfig("fast.zvk")));
    EXPECT_FALSE(fs::exists(programConfig("racing.zvk")));
}

TEST_F(FileActionsTest, DeleteOneRowAfterTheQuestion)
{
    openWindow();
    select("mine");
    // Answering No to the question must keep the file.
    prompter.pushAnswer(Answer::No);
    action("contextDeleteAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure you want to delete mine.zvk?");
    EXPECT_TRUE(fs::exists(userConfig("mine.zvk")));

    select("mine");
    // Triggered again with no queued answer, the file is deleted.
    action("deleteAction")->trigger();
    EXPECT_FALSE(fs::exists(userConfig("mine.zvk")));
    rescanned();
    EXPECT_EQ(configRows(), (QStringList{"racing", "shipped"}));
}

TEST_F(FileActionsTest, DeleteSeveralRowsStopsAtARefusedWarningAndStillRescans)
{
    openWindow();
    // Rows in list order: mine (the user's), then the shipped ones.
    for (const char* config : {"mine", "shipped", "racing"})
        selectAlso(config);
    // Mine has to be the first row, so its deletion happens before the refused warning for a
    // shipped row.
    ASSERT_EQ(rowOf("mine"), 0);
    prompter.pushAnswer(Answer::Yes);  // the question
    prompter.pushAnswer(Answer::No);   // the warning for the second row
    action("deleteAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 2);
    // One question covers all the selected rows; after that, each shipped row gets its own
    // warning.
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure you want to delete multilple files?");
    EXPECT_EQ(prompter.messages()[1].text, "Deleting a default configuration files is not recommended. \n\nAre you "
                                           "sure you want to delete this file?");
    EXPECT_FALSE(fs::exists(userConfig("mine.zvk")));
    // Only two messages appear in total, so the No stopped the whole deletion instead of skipping
    // one row. The remaining shipped file is kept without being asked about.
    EXPECT_TRUE(fs::exists(programConfig("shipped.zvk")));
    EXPECT_TRUE(fs::exists(programConfig("racing.zvk")));
    // A file was deleted: the list shows it.
    rescanned();
    EXPECT_EQ(configRows(), (QStringList{"racing", "shipped"}));
}

TEST_F(FileActionsTest, ReadOnlyFilesAreReportedAndKept)
{
    writeUserConfig("locked.zvk", configFile({gameXml("Locked", {"locked"})}));
    // Read permission only, for the owner, the group and others.
    fs::permissions(userConfig("locked.zvk"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // With -dev, the shipped racing file is deleted without a warning. The messages are then just
    // the question and the read-only error.
    devMode = true;
    openWindow();
    for (const char* config : {"locked", "mine", "racing"})
        selectAlso(config);
    action("deleteAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 2);
    // Message 0 is the shared question; message 1 is the read-only report.
    EXPECT_EQ(prompter.messages()[1].caption, "ERROR");
    EXPECT_EQ(prompter.messages()[1].text, "Failed, file is read only");
    EXPECT_EQ(prompter.messages()[1].icon, MessagePrompter::Icon::Error);
    EXPECT_TRUE(fs::exists(userConfig("locked.zvk")));
    // The read-only failure doesn't stop the rows after it.
    EXPECT_FALSE(fs::exists(userConfig("mine.zvk")));
    // -dev: no warning before deleting a shipped file.
    EXPECT_FALSE(fs::exists(programConfig("racing.zvk")));
}

TEST_F(FileActionsTest, OpenFileLocationShowsTheFile)
{
    writeProgramConfig("gone.zvk", configFile({gameXml("Gone", {"gone"})}));
    openWindow();
    // Removed after the scan, so the "gone" row is still in the list.
    fs::remove(programConfig("gone.zvk"));
    select("racing");
    action("openFileLocationAction")->trigger();
    EXPECT_EQ(launcher.shownFiles(), QStringList{text(programConfig("racing.zvk"))});
    // A file that is gone: the user's configurations, nothing selected.
    select("gone");
    action("contextOpenFileLocationAction")->trigger();
    // A missing file adds nothing to shownFiles; the user's configurations folder is opened as a
    // URL instead.
    EXPECT_EQ(launcher.shownFiles().size(), 1);
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(launcher.urls()[0], QUrl::fromLocalFile(text(folders.userConfigFolder())));
}

TEST_F(FileActionsTest, NewTakesTheFirstFreeNameFromTheTemplate)
{
    const std::string zero = configFile({gameXml("Zero", {"zero"})});
    // zvk0 and zvk1 are taken, so the first free number is 2.
    writeUserConfig("zvk0.zvk", zero);
    writeUserConfig("zvk1.zvk", configFile({gameXml("One", {"one"})}));
    openWindow();
    action("newAction")->trigger();
    // The program's template while the user has none of their own.
    EXPECT_EQ(velkarotest::readFile(userConfig("zvk2.zvk")), velkarotest::readFile(folders.programTemplate()));
    // The taken names are left untouched.
    EXPECT_EQ(velkarotest::readFile(userConfig("zvk0.zvk")), zero);
    ASSERT_EQ(launcher.starts().size(), 1);
    // The editor starts on the new file.
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{text(userConfig("zvk2.zvk"))});
    rescanned();
    EXPECT_TRUE(configRows().contains("zvk2"));

    fs::create_directories(folders.userResourcesFolder());
    // A template of the user's own, which New must prefer over the program's.
    std::ofstream(folders.userResourcesFolder() / "zvk_template.zvk") << configFile({gameXml("Own", {"own"})});
    action("newAction")->trigger();
    // zvk0 to zvk2 are now taken, so the next free name is zvk3, filled from the user's template.
    EXPECT_EQ(velkarotest::readFile(userConfig("zvk3.zvk")), velkarotest::readFile(folders.userResourcesFolder() / "zvk_template.zvk"));
}

TEST_F(FileActionsTest, NewDoesNothingWithoutTheUsersFolder)
{
    fs::remove_all(folders.userFolder);
    openWindow();
    // Removed again after openWindow, so the folder is surely absent when New runs.
    fs::remove_all(folders.userFolder);
    action("newAction")->trigger();
    // New creates neither the folder nor a file, and starts no editor.
    EXPECT_FALSE(fs::exists(folders.userFolder));
    EXPECT_TRUE(launcher.starts().isEmpty());
}

TEST_F(FileActionsTest, LaunchEditorPassesAnEmptyArgument)
{
    openWindow();
    selectNothing();
    action("launchEditorAction")->trigger();
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].program, editor());
    // Exactly one argument, and it is empty.
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{QString()});
}

TEST_F(FileActionsTest, RunSimple3dFromTheProgramFolderOrSteam)
{
    // A program in the program folder, which wins over Steam's copy when both exist.
    const fs::path local = folders.programFolder / "tavrin_simple3d";
    const fs::path steam = folders.homeFolder / ".local/share/Steam/steamapps/common/tavrin sdk/tavrinSDK" /
                           "samples/win32/tavrin_simple3d/tavrin_simple3d.exe";
    openWindow();

    // Neither: the message.
    action("runSimple3dAction")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].caption, "ERROR!");
    // With neither file present, the user is told to install the SDK.
    EXPECT_EQ(prompter.messages()[0].text, "You must first install the tavrinSDK through STEAM");

    // Steam's copy goes to the desktop's opener.
    fs::create_directories(steam.parent_path());
    // Only the file's presence matters here.
    std::ofstream(steam) << "MZ";
    action("runSimple3dAction")->trigger();
    ASSERT_EQ(launcher.urls().size(), 1);
    // Steam's file isn't started; it is handed over as a local file URL.
    EXPECT_EQ(launcher.urls()[0], QUrl::fromLocalFile(text(steam)));

    // A program in the program folder is started, Steam not looked at.
    std::ofstream(local) << "#!/bin/sh\n";
    fs::permissions(local, fs::perms::owner_all);
    action("runSimple3dAction")->trigger();
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].program, text(local));
    EXPECT_TRUE(launcher.starts()[0].arguments.isEmpty());
    // The URL and message counts are unchanged, so Steam's copy wasn't used again and no message
    // was shown.
    EXPECT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(prompter.messages().size(), 1);
}

}  // namespace
