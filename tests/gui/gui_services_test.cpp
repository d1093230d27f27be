// The shared Qt services: the INI settings store keeps any value name and
// text as written, the message box shows plain text and maps its buttons to
// answers, the fakes record what they are asked; a settings file that cannot
// be written fails its sync; paths the user gives are taken from the start
// folder.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "gui/FakeMessagePrompter.h"
#include "gui/FakeSettingsStore.h"
#include "gui/QtMessagePrompter.h"
#include "gui/QtProgramLauncher.h"
#include "gui/QtSettingsStore.h"
#include "gui/StartFolderPaths.h"
#include "gui/UserFolders.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/qt_support/QtPrinters.h"
#include "tests/support/SignalProbe.h"
#include "tests/support/TempFolder.h"

namespace {

using velkarotest::TempFolder;

class SettingsStoreFile : public ::testing::Test {
protected:
    QString file() const { return QString::fromStdString(folder.path()) + "/Velkaro.conf"; }
    TempFolder folder{"velkaro-gui"};
};

// Names that QSettings would otherwise split, escape or lose.
TEST_F(SettingsStoreFile, ValueNamesAndTextsSurviveTheFile)
{
    const QStringList names{"Half/Life", "C:\\Games\\Quake", "100% Orange", "%2F literally", "a=b; [c]",
                            "  spaced  ", "Ωmega Ünicode", "\"quoted\"", "Game, with comma"};
    {
        auto store = QtSettingsStore::atPath(file());
        for (const QString& name : names)
            store->setText("Games", name, name + " value, with comma");
        store->setText("Preferences", "wand_sensitivity", "100");
        ASSERT_TRUE(store->sync());
    }
    auto store = QtSettingsStore::atPath(file());
    QStringList read = store->keys("Games");
    read.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(read, expected);
    for (const QString& name : names)
        EXPECT_EQ(store->text("Games", name).value_or("<missing>"), name + " value, with comma");
    EXPECT_EQ(store->keys("Preferences"), QStringList{"wand_sensitivity"});
}

// A file that cannot be written (its folder cannot be made: a file stands
// in the way, which stops every user, root included) fails the sync.
TEST_F(SettingsStoreFile, ASyncThatCannotWriteFails)
{
    const QString blocker = QString::fromStdString(folder.write("blocker", "a file, not a folder"));
    auto store = QtSettingsStore::atPath(blocker + "/Velkaro.conf");
    store->setText("Preferences", "filter", "5");
    EXPECT_FALSE(store->sync());
}

TEST_F(SettingsStoreFile, MissingGroupsKeysAndWrongKinds)
{
    QFile raw(file());
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("[Preferences]\nlist=a, b, c\nnumber=12\n");
    raw.close();

    auto store = QtSettingsStore::atPath(file());
    EXPECT_TRUE(store->hasGroup("Preferences"));
    EXPECT_FALSE(store->hasGroup("Games"));
    EXPECT_FALSE(store->text("Preferences", "missing").has_value());
    EXPECT_EQ(store->text("Preferences", "list").value_or(""), "a, b, c");
    EXPECT_FALSE(store->bytes("Preferences", "number").has_value());
    // An empty name would address the group itself: refused.
    store->setText("Preferences", "", "x");
    EXPECT_FALSE(store->text("Preferences", "").has_value());
    EXPECT_EQ(store->text("Preferences", "number").value_or(""), "12");
}

TEST_F(SettingsStoreFile, BytesAndGroupRemoval)
{
    auto store = QtSettingsStore::atPath(file());
    const QByteArray placement("\x01\x00\xff geometry", 12);
    store->setBytes("MainFrame", "window_pos", placement);
    store->setText("Games", "A", "true");
    store->removeGroup("Games");
    ASSERT_TRUE(store->sync());

    auto again = QtSettingsStore::atPath(file());
    EXPECT_EQ(again->bytes("MainFrame", "window_pos").value_or(""), placement);
    EXPECT_FALSE(again->hasGroup("Games"));
}

TEST(FakeSettingsStoreTest, KeepsKindsApart)
{
    FakeSettingsStore store;
    store.setText("Preferences", "a", "1");
    store.setBytes("MainFrame", "p", "xy");
    EXPECT_FALSE(store.bytes("Preferences", "a").has_value());
    EXPECT_FALSE(store.text("MainFrame", "p").has_value());
    EXPECT_EQ(store.dump(), (QStringList{"MainFrame/p=7879", "Preferences/a=1"}));
    store.removeGroup("Preferences");
    EXPECT_FALSE(store.hasGroup("Preferences"));
}

struct BoxCase {
    const char* name;
    MessagePrompter::Buttons buttons;
    QMessageBox::StandardButton press;  // NoButton: the box is closed
    MessagePrompter::Answer answer;
};

class MessageBoxAnswers : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAnswers, MapButtonsToAnswers)
{
    const BoxCase c = GetParam();
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    qttest::onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        format = box->textFormat();
        if (c.press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(c.press)->click();
    });
    QtMessagePrompter prompter;
    const auto answer = prompter.ask("Caption", "<b>not bold</b>", c.buttons, MessagePrompter::Icon::Warning);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(shownText, "<b>not bold</b>");
    EXPECT_EQ(format, Qt::PlainText);
}

using B = MessagePrompter::Buttons;
using A = MessagePrompter::Answer;
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxAnswers,
                         ::testing::Values(BoxCase{"OkPressed", B::Ok, QMessageBox::Ok, A::Ok},
                                           BoxCase{"OkClosed", B::Ok, QMessageBox::NoButton, A::Cancel},
                                           BoxCase{"OkCancelCancel", B::OkCancel, QMessageBox::Cancel, A::Cancel},
                                           BoxCase{"OkCancelOk", B::OkCancel, QMessageBox::Ok, A::Ok},
                                           BoxCase{"YesNoYes", B::YesNo, QMessageBox::Yes, A::Yes},
                                           BoxCase{"YesNoNo", B::YesNo, QMessageBox::No, A::No},
                                           BoxCase{"YesNoClosed", B::YesNo, QMessageBox::NoButton, A::No}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeMessagePrompterTest, ScriptedAnswersThenAffirmative)
{
    FakeMessagePrompter prompter;
    prompter.pushAnswer(MessagePrompter::Answer::No);
    EXPECT_EQ(prompter.ask("Q", "first", MessagePrompter::Buttons::YesNo), MessagePrompter::Answer::No);
    EXPECT_EQ(prompter.ask("Q", "second", MessagePrompter::Buttons::YesNo), MessagePrompter::Answer::Yes);
    EXPECT_EQ(prompter.ask("E", "third"), MessagePrompter::Answer::Ok);
    ASSERT_EQ(prompter.messages().size(), 3);
    EXPECT_EQ(prompter.messages()[1].text, "second");
}

TEST(QtProgramLauncherTest, StartsByPathOnly)
{
    QtProgramLauncher launcher;
    EXPECT_TRUE(launcher.startProgram("/bin/true", {"; echo not a shell"}));
    EXPECT_FALSE(launcher.startProgram("/nonexistent/velkaro-program", {}));
    EXPECT_FALSE(launcher.startProgram("", {}));
}

// The desktop's opener is xdg-open from PATH's absolute folders (here the
// signal probe, which records its arguments), started with the address as
// its one argument: a web address as it is encoded, a local file as its
// absolute path. An address without a scheme, and a PATH without xdg-open,
// open nothing.
TEST(QtProgramLauncherTest, OpensAddressesWithXdgOpenFromThePath)
{
    TempFolder folder{"velkaro-opener"};
    const std::filesystem::path opener = std::filesystem::path(folder.path()) / "bin" / "xdg-open";
    velkarotest::placeSignalProbe(opener);
    const QByteArray path = qgetenv("PATH");
    struct OpenCase {
        QByteArray searchPath;
        QUrl url;
        // Empty: nothing opens it.
        std::string argument;
    };
    const QByteArray withOpener = "relative/bin::" + QByteArray::fromStdString(opener.parent_path().string());
    const OpenCase cases[] = {
        {withOpener, QUrl(QStringLiteral("https://www.tavrin.example/forums?page=a b")),
         "https://www.tavrin.example/forums?page=a%20b"},
        {withOpener, QUrl::fromLocalFile(QStringLiteral("/home/someone/my game #1.zvk")),
         "/home/someone/my game #1.zvk"},
        {withOpener, QUrl(QStringLiteral("-option")), ""},
        {withOpener, QUrl(), ""},
        {"relative/bin", QUrl(QStringLiteral("https://www.tavrin.example/")), ""},
    };
    QtProgramLauncher launcher;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        std::filesystem::remove(velkarotest::probeRecordPath(opener));
        qputenv("PATH", c.searchPath);
        const bool opened = launcher.openUrl(c.url);
        qputenv("PATH", path);
        EXPECT_EQ(opened, !c.argument.empty());
        if (opened) {
            const auto record = velkarotest::waitForProbeRecord(opener, std::chrono::seconds(10));
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->arguments, std::vector<std::string>{c.argument});
        }
    }
}

TEST(StartFolderPathsTest, RelativePathsAreTakenFromTheStartFolder)
{
    TempFolder start("velkaro-start");
    const QString startFolder = QString::fromStdString(start.path());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(startFolder));
    EXPECT_EQ(pathFromStartFolder("rest.script"), startFolder + "/rest.script");
    EXPECT_EQ(pathFromStartFolder("/etc/passwd"), "/etc/passwd");
    EXPECT_EQ(pathFromStartFolder(""), "");

    qputenv("VELKARO_START_FOLDER_TEST", "scripts/rest.script");
    makeEnvironmentPathAbsolute("VELKARO_START_FOLDER_TEST");
    qputenv("VELKARO_START_FOLDER_TEST_ABSOLUTE", "/tmp/x.script");
    makeEnvironmentPathAbsolute("VELKARO_START_FOLDER_TEST_ABSOLUTE");
    makeEnvironmentPathAbsolute("VELKARO_START_FOLDER_TEST_UNSET");
    // The program changes to its own folder afterwards.
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(qgetenv("VELKARO_START_FOLDER_TEST"), (startFolder + "/scripts/rest.script").toUtf8());
    EXPECT_EQ(qgetenv("VELKARO_START_FOLDER_TEST_ABSOLUTE"), "/tmp/x.script");
    EXPECT_FALSE(qEnvironmentVariableIsSet("VELKARO_START_FOLDER_TEST_UNSET"));
    qunsetenv("VELKARO_START_FOLDER_TEST");
    qunsetenv("VELKARO_START_FOLDER_TEST_ABSOLUTE");
}

}  // namespace

namespace {

// The user folder is made as both programs need it, and what exists stays.
TEST(UserFolders, MissingPartsAreMadeAndExistingOnesKept)
{
    namespace fs = std::filesystem;
    TempFolder root{"velkaro-user"};
    const fs::path templateFile = root.write("zvk_template.zvk", "<game_list/>");
    const fs::path user = fs::path(root.path()) / "Documents" / "Tavrin Entertainment" / "Velkaro 2";

    makeUserFolders(user, templateFile);
    EXPECT_TRUE(fs::is_directory(user / "configs"));
    EXPECT_TRUE(fs::is_directory(user / "configuration_resources" / "css"));
    EXPECT_EQ(fs::file_size(user / "configuration_resources" / "zvk_template.zvk"), fs::file_size(templateFile));

    // A user's own template stays, and so does a resources folder without one.
    std::ofstream(user / "configuration_resources" / "zvk_template.zvk") << "mine";
    fs::remove_all(user / "configs");
    makeUserFolders(user, templateFile);
    EXPECT_TRUE(fs::is_directory(user / "configs"));
    EXPECT_EQ(fs::file_size(user / "configuration_resources" / "zvk_template.zvk"), 4u);

    // Where the folder cannot be made, nothing is made and nothing fails.
    const fs::path blocked = fs::path(root.write("file", "")) / "Velkaro 2";
    makeUserFolders(blocked, templateFile);
    EXPECT_FALSE(fs::exists(blocked));
}

}  // namespace
