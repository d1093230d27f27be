// The Game Information page driven as a user drives it: what it shows, what
// each change stores, the version box, the two lists, and refreshes that
// never disturb the control the user is in.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CNameDlg.h"
#include "editor/main/CZVKEditBrowseCtrl.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/CGameInfoDlg.h"
#include "gui/NumberTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace editortest {
namespace {

using velkaro::editor::CGameInfoDlg;
using velkaro::editor::CNameDlg;

// Wraps the given header elements in a one-game list whose full name is always "Shooter", so each
// test writes only the elements it checks. An empty header gives a game with every other element
// absent.
std::string gameFile(const std::string& header) {
    return "<game_list><game><full_name>Shooter</full_name>" + header + "</game></game_list>";
}

// Fixture for driving the Game Information page. Each test opens a generated file through the
// window fixture, then reaches the page's controls by object name and reads results back from the
// window's current game.
class GameInfoPageTest : public EditorWindowTest {
protected:
    // A test may call this more than once. page_ is read again after every open, so it always
    // follows the page the window shows for the newest file.
    void openGame(const std::string& header) {
        open(gameFile(header));
        page_ = window().gameInfoPage();
        ASSERT_NE(page_, nullptr);
    }
    // Finds a child of the current page by object name and type, so tests address controls by name
    // rather than by layout position.
    template <typename T>
    T* field(const char* name) const {
        return qttest::child<T>(page_, name);
    }
    // Reads the game the window currently has open, so it is only meaningful after openGame has
    // loaded a file.
    EditorGame& game() { return *window().currentGame(); }

    // Chooses an item of a drop-down list with the keyboard.
    void choose(const char* combo, const QString& item) {
        // Each key press moves one step from the current index toward the target, so the page
        // receives every intermediate change as it would from a user's keyboard. For example, in
        // the mode box, going from Mouselook (0) to Dual Analog (2) takes two Down presses and
        // passes through Freelook.
        auto* list = field<QComboBox>(combo);
        list->setFocus();
        const int index = list->findText(item);
        // An item that is not in the list stops the helper here, and the failure message names the
        // item.
        ASSERT_GE(index, 0) << item.toStdString();
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    }
    // Types into a one-line box (replacing its text) and leaves it.
    void typeAndLeave(QWidget* box, const QString& text) {
        // Ctrl+A selects whatever the box already holds, so the typed text replaces it instead of
        // being added to it.
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        // The box is left by moving focus to another line edit. That is the author box when the
        // typed box is Steam AppID itself, and Steam AppID otherwise. Focus therefore really
        // changes, and the page sees the typed box lose it.
        field<QLineEdit>("steamAppId") == box ? field<QLineEdit>("author")->setFocus(Qt::TabFocusReason)
                                              : field<QLineEdit>("steamAppId")->setFocus(Qt::TabFocusReason);
    }
    // The handler is registered before the click that opens the name dialog, because the modal
    // dialog blocks until it is closed. The handler empties the name box, types the answer and
    // presses ok.
    void answerName(const QString& text) {
        qttest::onNextModal([text](QWidget* widget) {
            // The cast succeeds only for the name dialog, so any other modal is reported as a
            // failure instead of being answered.
            auto* dialog = qobject_cast<CNameDlg*>(widget);
            ASSERT_NE(dialog, nullptr);
            QLineEdit* edit = dialog->nameBox()->edit();
            // Selecting all and pressing Delete clears any prefilled name first, so only the given
            // text reaches the answer.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
            EditorWindowTest::clickDialogButton(dialog, "ok");
        });
    }
    // The point is the centre of the row's visual rectangle, in viewport coordinates. A single
    // click first makes the row current, then a double-click at the same point asks to edit that
    // row.
    static void doubleClickItem(QListWidget* list, int row) {
        const QPoint center = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, center);
    }
    // Collects the row texts in display order, so a whole list can be compared in one expectation.
    QStringList listRows(const char* name) const {
        QStringList texts;
        auto* list = field<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    // Set by openGame; it stays null until a game has been opened.
    CGameInfoDlg* page_ = nullptr;
};

// One file carries every header element. The test checks that entities are decoded (&amp; becomes
// &), that the description's line break is kept, that repeated exe_name elements become rows in
// file order, and that the stored keys fps and dual_analog appear as FPS and Dual Analog.
TEST_F(GameInfoPageTest, ShowsEveryTextOfTheGame) {
    openGame("<version>2.5</version><required_schema_version>1.1</required_schema_version>"
             "<requires_schema_version>1.1</requires_schema_version><author>A &amp; B</author>"
             "<description>Line one\nLine two</description><steam_appid>123450</steam_appid>"
             "<exe_name>shooter.exe</exe_name><exe_name>shooter_dx12.exe</exe_name>"
             "<window_title_match>Shooter</window_title_match><game_type>fps</game_type>"
             "<game_mode>dual_analog</game_mode><alternate>true</alternate><invisible>false</invisible>"
             "<global_zvk_disabled>true</global_zvk_disabled>");
    EXPECT_EQ(field<QLineEdit>("fullName")->text(), "Shooter");
    EXPECT_EQ(field<NumberTextField>("version")->text(), "2.5");
    EXPECT_EQ(field<QComboBox>("schemaVersion")->currentText(), "1.1");
    EXPECT_EQ(field<QLineEdit>("author")->text(), "A & B");
    EXPECT_EQ(field<QPlainTextEdit>("description")->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(field<QLineEdit>("steamAppId")->text(), "123450");
    EXPECT_EQ(listRows("exeNames"), (QStringList{"shooter.exe", "shooter_dx12.exe"}));
    EXPECT_EQ(listRows("windowTitles"), QStringList{"Shooter"});
    EXPECT_EQ(field<QComboBox>("gameType")->currentText(), "FPS");
    EXPECT_EQ(field<QComboBox>("gameMode")->currentText(), "Dual Analog");
    // With the type fps the mode box is enabled. The type-table test shows it disabled when the
    // type is None.
    EXPECT_TRUE(field<QComboBox>("gameMode")->isEnabled());
    EXPECT_TRUE(field<QCheckBox>("alternate")->isChecked());
    EXPECT_FALSE(field<QCheckBox>("invisible")->isChecked());
    EXPECT_TRUE(field<QCheckBox>("globalZvkDisabled")->isChecked());
}

// Every named control must exist and carry exactly its tooltip text, an integer controlId property
// and a tooltip duration of 5000 ms. The three drop-down lists must also hold exactly the listed
// items in this order.
TEST_F(GameInfoPageTest, ControlsCarryTheirTooltipsNumbersAndItems) {
    openGame("");
    const struct {
        const char* name;
        int id;
        const char* toolTip;
    } controls[] = {
        {"gameType", 1129, "The game type for this game configuration."},
        {"gameMode", 1130, "The game mode for this game configuration."},
        {"newWindowTitle", 1265, "Create a new window title match"},
        {"deleteWindowTitle", 1272, "Delete the selected window title match."},
        {"newExeName", 1068, "Creates a new exe string to be associated with this profile."},
        {"deleteExeName", 1064, "Deletes the selected exe name."},
        {"exeNames", 1003,
         "The name of the executable for this game. You can have multiple exe_name children of game. Include the "
         "extensiontype in the string (ie .exe)"},
        {"alternate", 1102, "If true, Velkaro will not enable this game upon first install."},
        {"invisible", 1104, "Hide this game from the Velkaro application game list if set to true."},
        {"schemaVersion", 1346, "The schema version required for this game configuration."},
        {"version", 1124, "The version of this game configuration."},
        {"globalZvkDisabled", 1103, "Disables the global zvk while this game configuration is active if checked."},
        {"author", 1127, "The author for this game configuration."},
        {"fullName", 1015,
         "The name for this game configuration which will be displayed in the Velkaro\u2122 2 application game list."},
        {"steamAppId", 1126, "The matching SteamAppID associated with this game."},
        {"description", 1128, "The description for this game configuration."},
        {"windowTitles", 1030, "The matching window title for this game configuration."},
    };
    // Stops at the first missing control, because the checks after it would use a null pointer.
    for (const auto& c : controls) {
        QWidget* control = field<QWidget>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.toolTip)) << c.name;
        EXPECT_EQ(control->property("controlId").toInt(), c.id) << c.name;
        EXPECT_EQ(control->toolTipDuration(), 5000) << c.name;
    }
    // Reads every item text of a drop-down list in order, so both the items and their order are
    // compared, not only their count.
    const auto items = [this](const char* name) {
        QStringList texts;
        auto* combo = field<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("gameType"), (QStringList{"None", "FPS"}));
    EXPECT_EQ(items("gameMode"), (QStringList{"Mouselook", "Freelook", "Dual Analog", "Hybrid", "Akimbo"}));
    EXPECT_EQ(items("schemaVersion"), (QStringList{"1.0", "1.1", "1.2"}));
}

// Each case opens a fresh file. Unknown values fall back to the first item. The type adventure
// shows as None, and the mode flight shows as Mouselook and comes back as mouselook. The mode
// two_controller shows as Akimbo and comes back as akimbo.
TEST_F(GameInfoPageTest, TypeAndModeAreShownAndStoredByTheirTables) {
    const struct {
        const char* header;
        const char* type;
        const char* mode;
        bool modeEnabled;
        const char* storedType;
        const char* storedMode;
    } cases[] = {
        {"<game_type>fps</game_type><game_mode>two_controller</game_mode>", "FPS", "Akimbo", true, "fps", "akimbo"},
        {"<game_type>fps</game_type><game_mode>flight</game_mode>", "FPS", "Mouselook", true, "fps", "mouselook"},
        {"", "None", "Mouselook", false, "none", "mouselook"},
        {"<game_type>adventure</game_type>", "None", "Mouselook", false, "none", "mouselook"},
        // The engine runs a game's mode whatever its type, so the page keeps it.
        {"<game_mode>freelook</game_mode>", "None", "Freelook", false, "none", "freelook"},
    };
    for (const auto& c : cases) {
        openGame(c.header);
        EXPECT_EQ(field<QComboBox>("gameType")->currentText(), c.type) << c.header;
        EXPECT_EQ(field<QComboBox>("gameMode")->currentText(), c.mode) << c.header;
        EXPECT_EQ(field<QComboBox>("gameMode")->isEnabled(), c.modeEnabled) << c.header;
        // Clicking an unrelated check box makes an edit. After it, the game's type and mode are
        // read back to see which values the page holds for them.
        QTest::mouseClick(field<QCheckBox>("invisible"), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(game().getGameType(), c.storedType) << c.header;
        EXPECT_EQ(game().getGameMode(), c.storedMode) << c.header;
        // No case sets invisible, so it starts false in each fresh file and a single click always
        // gives "true".
        EXPECT_EQ(game().getInvisible(), "true");
    }
}

// The file's schema version 1.3 is not among the items, so the box shows 1.2. Once the first
// choice is stored, the game holds 1.2 as well.
TEST_F(GameInfoPageTest, ChoosingItemsStoresThemAtOnce) {
    openGame("<required_schema_version>1.3</required_schema_version>");
    EXPECT_EQ(field<QComboBox>("schemaVersion")->currentText(), "1.2");
    choose("gameType", "FPS");
    EXPECT_EQ(game().getGameType(), "fps");
    EXPECT_TRUE(field<QComboBox>("gameMode")->isEnabled());
    EXPECT_EQ(game().getGameMode(), "mouselook");
    EXPECT_EQ(game().getRequiredSchemaVersion(), "1.2");
    choose("gameMode", "Dual Analog");
    EXPECT_EQ(game().getGameMode(), "dual_analog");
    // The games list row shows the full name and the mode joined by "|". After the type changes to
    // None, the mode part of the row is empty.
    EXPECT_EQ(rows(gamesList()), std::vector<std::string>{"Shooter|dual_analog"});
    choose("schemaVersion", "1.0");
    EXPECT_EQ(game().getRequiredSchemaVersion(), "1.0");
    choose("gameType", "None");
    // Choosing None disables the mode box, as the type table also shows for files opened with no
    // type.
    EXPECT_FALSE(field<QComboBox>("gameMode")->isEnabled());
    EXPECT_EQ(rows(gamesList()), std::vector<std::string>{"Shooter|"});
}

// Line edits store their text when they lose focus. Check boxes store on every click, as the
// strings "true" and "false".
TEST_F(GameInfoPageTest, EditBoxesStoreWhenLeftAndCheckBoxesWhenClicked) {
    openGame("");
    typeAndLeave(field<QLineEdit>("fullName"), "Renamed");
    EXPECT_EQ(game().getFullName(), "Renamed");
    EXPECT_EQ(rows(gamesList()), std::vector<std::string>{"Renamed|"});
    typeAndLeave(field<QLineEdit>("author"), "<b>Me</b>");
    // Markup typed into a box is stored verbatim, not interpreted.
    EXPECT_EQ(game().getAuthor(), "<b>Me</b>");
    typeAndLeave(field<QLineEdit>("steamAppId"), "42");
    EXPECT_EQ(game().getSteamAppId(), "42");

    auto* description = field<QPlainTextEdit>("description");
    // In the multi-line description, Return inserts a line break instead of leaving the box. The
    // no-break space U+00A0 is stored unchanged. Moving focus to the author box stores the text.
    description->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(description, "first");
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QString::fromUtf8("second\u00a0line"));
    field<QLineEdit>("author")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(game().getDescription(), "first\nsecond\u00a0line");

    // Pairs each check box name with a pointer to the getter that reads its stored value. Each box
    // starts false in the empty file, so the first click gives "true" and the second gives
    // "false". The globalZvkDisabled box is read back through getGlobalConfigDisabled.
    for (const auto& [box, getter] : std::vector<std::pair<const char*, std::string (EditorGame::*)() const>>{
             {"alternate", &EditorGame::getAlternate},
             {"globalZvkDisabled", &EditorGame::getGlobalConfigDisabled},
             {"invisible", &EditorGame::getInvisible}}) {
        QTest::mouseClick(field<QCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ((game().*getter)(), "true") << box;
        QTest::mouseClick(field<QCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ((game().*getter)(), "false") << box;
    }
}

TEST_F(GameInfoPageTest, RefreshesNeverMoveTheCursorOfTheControlTakingTheFocus) {
    openGame("<author>Somebody Else</author><description>Some words here</description>");
    auto* author = field<QLineEdit>("author");
    auto* description = field<QPlainTextEdit>("description");
    author->setCursorPosition(4);
    // The selection covers positions 4 to 8 of "Somebody Else", which is "body ".
    author->setSelection(4, 5);

    // This fixes the new name and stops in Steam AppID. The name box is then re-entered to type
    // one more character.
    typeAndLeave(field<QLineEdit>("fullName"), "New name");  // leaves for Steam AppID
    field<QLineEdit>("fullName")->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field<QLineEdit>("fullName"), "!");
    // Moving focus to author stores "New name!" and refreshes the page. The author box, which is
    // taking focus, still keeps its selection.
    author->setFocus(Qt::MouseFocusReason);  // applies the name and refreshes everything
    EXPECT_EQ(game().getFullName(), "New name!");
    EXPECT_EQ(author->selectedText(), "body ");

    QTextCursor cursor = description->textCursor();
    cursor.setPosition(5);
    description->setTextCursor(cursor);
    author->setFocus(Qt::MouseFocusReason);
    // Typing X replaces the kept selection "body ". When the description takes focus the author is
    // stored as "SomeXElse", and the refresh leaves the description cursor at position 5.
    QTest::keyClicks(author, "X");
    description->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(game().getAuthor(), "SomeXElse");  // the kept selection was typed over
    EXPECT_EQ(description->textCursor().position(), 5);
}

TEST_F(GameInfoPageTest, VersionIsStoredWhenLeftAndSavedInThreeDecimals) {
    openGame("<version>1.0</version>");
    auto* version = field<NumberTextField>("version");
    // The value typed as 1.5 is stored and shown as 1.500, and the saved file carries that same
    // text.
    typeAndLeave(version, "1.5");
    EXPECT_EQ(game().getVersion(), "1.500");
    EXPECT_EQ(version->text(), "1.500");
    trigger("fileSave");
    EXPECT_NE(readFile(window().filePath()).find("<version>1.500</version>"), std::string::npos);

    // The arrows change the box only; leaving the box stores it.
    version->setFocus(Qt::MouseFocusReason);
    // At 32767.000 the Up key leaves the value unchanged. From 0.050, Down gives 0.000 and Up then
    // gives 0.100, so a step is 0.1 and the value goes no lower than 0.000.
    version->setText("32767.000");
    QTest::keyClick(version, Qt::Key_Up);
    EXPECT_EQ(version->text(), "32767.000");
    version->setText("0.050");
    QTest::keyClick(version, Qt::Key_Down);
    EXPECT_EQ(version->text(), "0.000");
    QTest::keyClick(version, Qt::Key_Up);
    EXPECT_EQ(version->text(), "0.100");
    // The arrows have changed only the box, so the game still holds 1.500 until the box is left.
    EXPECT_EQ(game().getVersion(), "1.500");
    field<QLineEdit>("author")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(game().getVersion(), "0.100");
}

// Saving with Ctrl+S, or through Save As, writes the text of the name box that still has focus,
// even though the box was never left.
TEST_F(GameInfoPageTest, SaveAndSaveAsStoreTheBoxStillBeingEdited) {
    openGame("");
    auto* fullName = field<QLineEdit>("fullName");
    fullName->setFocus(Qt::MouseFocusReason);
    fullName->selectAll();
    QTest::keyClicks(fullName, "Typed before Ctrl+S");
    QTest::keyClick(fullName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(readFile(window().filePath()).find("Typed before Ctrl+S"), std::string::npos);

    QTest::keyClicks(fullName, " and Save As");
    // The services fixture is told which path to return before Save As asks for a file name.
    const QString copy = QString::fromStdString(folder_->path() + "/copy.zvk");
    services_.chooseSaveFile(copy);
    trigger("fileSaveAs");
    EXPECT_NE(readFile(copy).find("Typed before Ctrl+S and Save As"), std::string::npos);
}

TEST_F(GameInfoPageTest, ExecutableNamesKeepWhatFollowsTheLastSeparator) {
    openGame("");
    const struct {
        const char* typed;
        QStringList rows;
    } cases[] = {
        {"C:\\Games\\run.exe", {"run.exe"}},
        {"/home/me/games/native_game", {"run.exe", "native_game"}},
        {"C:\\Games\\", {"run.exe", "native_game"}},
        {"", {"run.exe", "native_game"}},
    };
    for (const auto& c : cases) {
        answerName(c.typed);
        QTest::mouseClick(field<QToolButton>("newExeName"), Qt::LeftButton);
        EXPECT_EQ(listRows("exeNames"), c.rows) << c.typed;
    }
    EXPECT_EQ(game().getExeNames(), (std::vector<std::string>{"run.exe", "native_game"}));
    EXPECT_EQ(field<QListWidget>("exeNames")->currentRow(), 1);

    // Editing a row to a text without a name removes it.
    answerName("Z:\\other\\");
    doubleClickItem(field<QListWidget>("exeNames"), 0);
    EXPECT_EQ(game().getExeNames(), std::vector<std::string>{"native_game"});
}

TEST_F(GameInfoPageTest, ANewExecutableNameOrWindowTitleStartsFromAnEmptyBox) {
    openGame("");
    // With no readable foreground window title, nothing can prefill the new window title.
    services_.setForegroundTitleReadable(false);
    for (const char* button : {"newExeName", "newWindowTitle"}) {
        // Starts with a non-empty marker, so the check fails if the dialog never opens.
        QString shown = QStringLiteral("(not opened)");
        qttest::onNextModal([&shown](QWidget* widget) {
            auto* dialog = qobject_cast<CNameDlg*>(widget);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->nameBox()->edit()->text();
            // Cancelling must leave both lists empty, as checked after the loop.
            EditorWindowTest::clickDialogButton(dialog, "cancel");
        });
        QTest::mouseClick(field<QToolButton>(button), Qt::LeftButton);
        EXPECT_EQ(shown, QString()) << button;
    }
    EXPECT_TRUE(game().getExeNames().empty());
    EXPECT_TRUE(game().getWindowTitleMatches().empty());
}

TEST_F(GameInfoPageTest, WindowTitlesAreAddedEditedAndDeletedInPlace) {
    openGame("<window_title_match>One</window_title_match><window_title_match>Two</window_title_match>");
    services_.setForegroundTitleReadable(false);
    answerName("Three");
    // A new title is added at the end of the list.
    QTest::mouseClick(field<QToolButton>("newWindowTitle"), Qt::LeftButton);
    EXPECT_EQ(game().getWindowTitleMatches(), (std::vector<std::string>{"One", "Two", "Three"}));

    auto* titles = field<QListWidget>("windowTitles");
    answerName("Second");
    // Editing a title replaces it in its own row, and that row stays current.
    doubleClickItem(titles, 1);
    EXPECT_EQ(game().getWindowTitleMatches(), (std::vector<std::string>{"One", "Second", "Three"}));
    EXPECT_EQ(titles->currentRow(), 1);

    // With no row selected, Delete removes nothing.
    titles->clearSelection();
    QTest::mouseClick(field<QToolButton>("deleteWindowTitle"), Qt::LeftButton);
    EXPECT_EQ(game().getWindowTitleMatches().size(), 3u);

    titles->setCurrentRow(2);
    // Deleting the last row moves the current row to the new last row, index 1, and selects it.
    QTest::mouseClick(field<QToolButton>("deleteWindowTitle"), Qt::LeftButton);
    EXPECT_EQ(game().getWindowTitleMatches(), (std::vector<std::string>{"One", "Second"}));
    EXPECT_EQ(titles->currentRow(), 1);
    EXPECT_TRUE(titles->item(1)->isSelected());
}

TEST_F(GameInfoPageTest, GrowingThePageMovesAndGrowsTheControlsByTheirRules) {
    openGame("");
    // One rule per named control. The page and the rules are passed together to the fixture's
    // growth check.
    const GrowthRule rules[] = {
        {"gameType", 2, 0, 0, 0},       {"gameModeLabel", 2, 0, 0, 0},     {"version", 2, 0, 0, 0},
        {"schemaVersion", 2, 0, 0, 0},  {"steamAppId", 2, 0, 0, 0},        {"alternate", 2, 0, 0, 0},
        {"globalZvkDisabled", 2, 0, 0, 0}, {"invisible", 0, 1, 0, 0},      {"windowTitleLabel", 0, 1, 0, 0},
        {"windowTitles", 0, 1, 1, 1},   {"newWindowTitle", 1, 1, 0, 0},    {"deleteWindowTitle", 1, 1, 0, 0},
        {"exeNamesLabel", 1, 1, 0, 0},  {"exeNames", 1, 1, 1, 1},          {"newExeName", 2, 1, 0, 0},
        {"deleteExeName", 2, 1, 0, 0},  {"description", 0, 0, 1, 1},       {"author", 0, 0, 1, 0},
        {"fullName", 0, 0, 1, 0},       {"fullNameLabel", 0, 0, 0, 0},
    };
    expectGrowthByRules(page_, rules);
}

// Markup escaped in the file is decoded once and then shown as literal text, both in a line edit
// and in a list row.
TEST_F(GameInfoPageTest, TextsFromTheFileAreShownAsPlainText) {
    openGame("<author>&lt;img src=x&gt;&lt;b&gt;bold&lt;/b&gt;</author>"
             "<exe_name>&lt;i&gt;x&lt;/i&gt;</exe_name>");
    EXPECT_EQ(field<QLineEdit>("author")->text(), "<img src=x><b>bold</b>");
    EXPECT_EQ(listRows("exeNames"), QStringList{"<i>x</i>"});
}

}  // namespace
}  // namespace editortest
