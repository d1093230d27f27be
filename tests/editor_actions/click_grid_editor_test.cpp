// The click grid editor through the dialog factory, driven as a user drives
// it: its defaults and picture area, placing a marker with the mouse, Auto
// Populate Grid, the Rows and Columns boxes (1 to 25; a larger count from a
// file is kept until changed), the warning when cells are dropped, a
// background picture (and a file that is no picture, or too large a one),
// the lists, and Cancel.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/actions/CGUIActionClickGrid.h"
#include "editor/dialogs/actions/CGUIGridAutoPopulate.h"
#include "editor/model/GridActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/DialogDriving.h"
#include "tests/editor_model/ModelTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace actiontest {
namespace {

using namespace velkaro::editor;
using Positions = std::vector<ClickGridAction::Position>;

// Looks up a push button of the editor by object name, so the tests can address cells as "cell_N"
// and markers as "marker_N", with N counted from 0.
QPushButton* button(QWidget* editor, const std::string& name) {
    return qttest::child<QPushButton>(editor, name.c_str());
}
// Returns an empty QRect when no child has the name, so a missing control makes the geometry
// comparisons fail instead of dereferencing a null pointer.
QRect geometryOf(QWidget* editor, const std::string& name) {
    auto* widget = qttest::child<QWidget>(editor, name.c_str());
    return widget ? widget->geometry() : QRect();
}
QSize pictureSize(QWidget* editor) { return geometryOf(editor, "picture").size(); }
// Counts only visible push buttons whose names start with "cell_"; markers, OK, Cancel and Browse
// are not counted, nor are cells hidden while a marker is being placed.
int visibleCells(QWidget* editor) {
    int visible = 0;
    for (auto* cell : editor->findChildren<QPushButton*>()) {
        // The bool adds as 0 or 1, so each matching cell counts once.
        visible += cell->objectName().startsWith(QStringLiteral("cell_")) && cell->isVisible();
    }
    return visible;
}

// Each test gets a fresh fake context and a fresh grid action, so messages, queued answers and
// stored texts never carry over from one test to the next.
class ClickGridEditorTest : public testing::Test {
protected:
    // The controller is set before every test; the new-grid test expects it to show as Player 1,
    // Right.
    ClickGridEditorTest() { grid_.setController("P1R"); }

    // Opens the editor on the fixture's grid through the shared edit helper and runs the driver
    // inside it. The tests expect true when OK stored the edit, and false after Cancel or when the
    // editor was left open.
    bool editGrid(Driver driver, bool isNew = false) { return edit(context_, grid_, isNew, std::move(driver)); }
    // Picks the cell's marker up, moves the mouse to the point and puts the
    // marker down there with a click.
    static void place(QWidget* editor, int cell, QPoint point) {
        // Clicking a cell picks its marker up; from then on the marker tracks mouse moves over the
        // editor.
        dialogtest::click(button(editor, "cell_" + std::to_string(cell)));
        QTest::mouseMove(editor, point);
        QPushButton* marker = button(editor, "marker_" + std::to_string(cell));
        // The marker's top-left sits 4 px up and left of the mouse, as in the placement test where
        // (480, 300) gives (476, 296). QRect::center rounds toward the top-left, so the centre
        // plus (1, 1) lands back on the point.
        ASSERT_EQ(marker->geometry().center() + QPoint(1, 1), point) << "the marker follows the mouse";
        // The click at (4, 4) inside the marker is the pixel under the mouse, so the marker is put
        // down exactly at the point.
        QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(4, 4));
    }

    dialogtest::FakeEditorContext context_;
    ClickGridAction grid_;
};

// Opened as new (the true argument); the assertions also show how a cell's centre becomes a stored
// position.
TEST_F(ClickGridEditorTest, ANewGridOpensWithTheEditorsDefaultsAndStoresThem) {
    ASSERT_TRUE(editGrid(
        [](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle(), "ClickGrid Editor");
            expectEveryControlIdentified(editor);
            EXPECT_EQ(chosen(editor, "player"), "Player 1");
            EXPECT_EQ(chosen(editor, "hand"), "Right");
            EXPECT_EQ(shown(editor, "rows"), "2");
            EXPECT_EQ(shown(editor, "columns"), "3");
            EXPECT_EQ(pictureSize(editor), QSize(640, 360));
            EXPECT_EQ(visibleCells(editor), 6);
            // With 640 x 360 and 3 columns the integer column width is 213 and the half width is
            // 106. Rows are 180 high with a half height of 90. The 24 x 24 cell is centred on
            // (106, 90), so it spans 94..117 by 78..101.
            EXPECT_EQ(geometryOf(editor, "cell_0"), QRect(QPoint(94, 78), QPoint(117, 101)));
            // Cell labels count from 1, so the sixth cell, cell_5, shows "6".
            EXPECT_EQ(shown(editor, "cell_5"), "6");
            EXPECT_EQ(chosen(editor, "aspectMode"), "scale_vert");
            EXPECT_EQ(chosen(editor, "pin"), "bottom_right");
            EXPECT_EQ(chosen(editor, "mouseButton"), "Left");
            dialogtest::click(editor, "ok");
        },
        true));
    EXPECT_EQ(grid_.getController(), "P1R");
    EXPECT_EQ(grid_.getNumRows(), "2");
    EXPECT_EQ(grid_.getNumCols(), "3");
    EXPECT_EQ(grid_.getHorizontalResolution(), "640");
    EXPECT_EQ(grid_.getVerticalResolution(), "360");
    // The list shows "Left" but the stored text is lower case.
    EXPECT_EQ(grid_.getMouseButton(), "left");
    EXPECT_EQ(grid_.getChangeAspectMode(), "scale_vert");
    EXPECT_EQ(grid_.getPin(), "bottom_right");
    // A cell whose marker was never put down clicks where its marker is
    // shown: the centre of its cell button.
    const Positions positions = grid_.getClickPositions();
    ASSERT_EQ(positions.size(), 6u);
    // Positions are fractions of the area, and y is measured from the bottom: the centre (106, 90)
    // stores as (106/640, 1 - 90/360).
    EXPECT_EQ(positions[0], (ClickGridAction::Position{106.0f / 640, 1.0f - 90.0f / 360}));
    // Cell 5 sits in column 2, row 1: x = 2 * 213 + 106 = 532 and y = 180 + 90 = 270.
    EXPECT_EQ(positions[5], (ClickGridAction::Position{532.0f / 640, 1.0f - 270.0f / 360}));
}

// Each case is a stored reference size, the picture area it should give, and what OK should store.
// A zero, negative or empty size falls back to 640 x 360. 1366 x 768 is shown at 1024 x 576 but
// keeps its own size when stored.
TEST_F(ClickGridEditorTest, TheReferenceSizeSetsThePictureAreaAndOkStoresTheArea) {
    const struct {
        const char* width;
        const char* height;
        QSize shown;
        const char* storedWidth;
        const char* storedHeight;
    } cases[] = {
        {"1920", "1080", {640, 360}, "640", "360"}, {"1280", "800", {640, 400}, "640", "400"},
        {"1024", "768", {640, 480}, "640", "480"},  {"1366", "768", {1024, 576}, "1366", "768"},
        {"0", "0", {640, 360}, "640", "360"},       {"-20", "", {640, 360}, "640", "360"},
    };
    for (const auto& c : cases) {
        grid_.setHorizontalResolution(c.width);
        grid_.setVerticalResolution(c.height);
        // The rows, columns and positions are reset on every pass because the previous pass's OK
        // wrote its own texts back into the grid.
        grid_.setNumRows("1");
        grid_.setNumCols("2");
        grid_.setClickPositions({{0.25f, 0.75f}, {0.5f, 0.5f}});
        ASSERT_TRUE(editGrid([&](QWidget* editor) {
            EXPECT_EQ(pictureSize(editor), c.shown) << c.width << " x " << c.height;
            // The markers show the stored positions in the area.
            EXPECT_EQ(geometryOf(editor, "marker_0").topLeft(),
                      QPoint(c.shown.width() / 4 - 4, c.shown.height() / 4 - 4));
            dialogtest::click(editor, "ok");
        }));
        EXPECT_EQ(grid_.getHorizontalResolution(), c.storedWidth);
        EXPECT_EQ(grid_.getVerticalResolution(), c.storedHeight);
        // Changing the area never changes the stored fractions when no marker was moved.
        EXPECT_EQ(grid_.getClickPositions(), (Positions{{0.25f, 0.75f}, {0.5f, 0.5f}}));
    }
}

TEST_F(ClickGridEditorTest, AMarkerFollowsTheMouseAndAClickPutsItDown) {
    ASSERT_TRUE(editGrid(
        [](QWidget* editor) {
            // The cast reaches the placing state and the Auto Populate dialog, which the generic
            // QWidget does not expose; it relies on the factory building a CGUIActionClickGrid.
            auto* grid = static_cast<CGUIActionClickGrid*>(editor);
            dialogtest::click(button(editor, "cell_4"));
            EXPECT_TRUE(grid->isPlacing());
            // While a marker is carried, every other cell is hidden.
            EXPECT_EQ(visibleCells(editor), 1);  // only the cell being placed
            EXPECT_TRUE(button(editor, "cell_4")->isVisible());
            QTest::mouseMove(editor, QPoint(480, 300));
            EXPECT_EQ(geometryOf(editor, "marker_4").topLeft(), QPoint(476, 296));
            QTest::mouseClick(button(editor, "marker_4"), Qt::LeftButton, {}, QPoint(4, 4));
            EXPECT_FALSE(grid->isPlacing());
            EXPECT_EQ(visibleCells(editor), 6);
            // Putting down any cell other than cell 0 leaves the Auto Populate dialog unopened.
            EXPECT_EQ(grid->autoPopulateDialog(), nullptr);  // only the first cell opens it

            // (160, 90) stores as (160/640, 1 - 90/360) = (0.25, 0.75), which is checked after OK.
            place(editor, 0, QPoint(160, 90));
            ASSERT_NE(grid->autoPopulateDialog(), nullptr);
            EXPECT_TRUE(grid->autoPopulateDialog()->isVisible());
            EXPECT_EQ(grid->autoPopulateDialog()->windowTitle(), "Auto Populate Grid");

            // A marker put down can be picked up again; the mouse over a
            // marker shows its cell.
            QTest::mouseMove(button(editor, "marker_4"), QPoint(2, 2));
            EXPECT_EQ(visibleCells(editor), 1);
            EXPECT_TRUE(button(editor, "cell_4")->isVisible());
            QTest::mouseMove(editor, QPoint(20, 340));
            EXPECT_EQ(visibleCells(editor), 6);
            dialogtest::click(editor, "ok");
        },
        true));
    const Positions positions = grid_.getClickPositions();
    ASSERT_EQ(positions.size(), 6u);
    EXPECT_EQ(positions[0], (ClickGridAction::Position{0.25f, 0.75f}));
    // Cell 4 was put down at (480, 300): 480/640 = 0.75 and 1 - 300/360.
    EXPECT_EQ(positions[4], (ClickGridAction::Position{0.75f, 1.0f - 300.0f / 360}));
}

TEST_F(ClickGridEditorTest, AutoPopulateLaysEveryMarkerOutFromTheFirst) {
    ASSERT_TRUE(editGrid(
        [](QWidget* editor) {
            auto* grid = static_cast<CGUIActionClickGrid*>(editor);
            // The first marker's top-left lands at (100, 100); Auto Populate then opens with
            // spacings of 50 and 50.
            place(editor, 0, QPoint(104, 104));  // the first marker's corner at (100, 100)
            QWidget* spacing = grid->autoPopulateDialog();
            ASSERT_NE(spacing, nullptr);
            EXPECT_EQ(shown(spacing, "horizontalSpacing"), "50");
            EXPECT_EQ(shown(spacing, "verticalSpacing"), "50");
            auto* vertical = qttest::child<RuledNumberBox>(spacing, "verticalSpacing");
            dialogtest::typeInto(vertical, QStringLiteral("40"));
            // Return applies the new vertical spacing of 40 while the dialog stays open.
            QTest::keyClick(vertical, Qt::Key_Return);  // applied at once
            // The layout is row-major from the first marker: columns step by 50, rows by 40.
            const QPoint corners[] = {{100, 100}, {150, 100}, {200, 100}, {100, 140}, {150, 140}, {200, 140}};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(geometryOf(editor, "marker_" + std::to_string(i)).topLeft(), corners[i]) << i;
            }
            // The arrows apply too; OK and Cancel only close the dialog.
            dialogtest::step(qttest::child<RuledNumberBox>(spacing, "horizontalSpacing"), true);
            EXPECT_EQ(geometryOf(editor, "marker_2").topLeft(), QPoint(202, 100));
            // Cancel closes the dialog but keeps the spacing already applied.
            dialogtest::click(spacing, "cancel");
            EXPECT_FALSE(spacing->isVisible());
            EXPECT_EQ(geometryOf(editor, "marker_2").topLeft(), QPoint(202, 100));

            // Putting the first marker down again opens it with the last spacings.
            place(editor, 0, QPoint(104, 104));
            ASSERT_NE(grid->autoPopulateDialog(), nullptr);
            EXPECT_EQ(shown(grid->autoPopulateDialog(), "horizontalSpacing"), "51");
            EXPECT_EQ(shown(grid->autoPopulateDialog(), "verticalSpacing"), "40");
            dialogtest::click(editor, "ok");
        },
        true));
    const Positions positions = grid_.getClickPositions();
    ASSERT_EQ(positions.size(), 6u);
    // Marker 5's top-left is (202, 140), so its point is (206, 144), stored as (206/640, 1 -
    // 144/360).
    EXPECT_EQ(positions[5], (ClickGridAction::Position{206.0f / 640, 1.0f - 144.0f / 360}));
}

TEST_F(ClickGridEditorTest, RowsAndColumnsStayWithin1To25AndRebuildTheCellsOnArrows) {
    // Expected false because the fake message service answers the drop warning with No unless told
    // otherwise, which keeps the editor open.
    EXPECT_FALSE(editGrid(
        [](QWidget* editor) {
            // Typing 30 is clamped to 25, and 0 typed into columns is clamped to 1.
            typeNumber(editor, "rows", "30");
            EXPECT_EQ(shown(editor, "rows"), "25");
            EXPECT_EQ(visibleCells(editor), 6);  // typing does not rebuild
            typeNumber(editor, "columns", "0");
            EXPECT_EQ(shown(editor, "columns"), "1");
            // Only the arrows rebuild the cells: 24 rows by 1 column gives 24 visible cells.
            stepNumber(editor, "rows", false);
            EXPECT_EQ(shown(editor, "rows"), "24");
            EXPECT_EQ(visibleCells(editor), 24);
            typeNumber(editor, "rows", "2");
            typeNumber(editor, "columns", "2");
            dialogtest::click(editor, "ok");  // asks before dropping cells
        },
        true));
    // 24 positions were laid out; OK asked before dropping 20 of them.
    ASSERT_EQ(context_.services().messages().size(), 1u);
    EXPECT_EQ(context_.services().messages()[0].caption, "Warning");
    // No: the editor stayed open and nothing was stored.
    EXPECT_EQ(grid_.getClickPositions().size(), 0u);
    // The stored row count still equals a default-constructed action's, so nothing from this
    // session reached the grid.
    EXPECT_EQ(grid_.storedNumRows(), ClickGridAction().storedNumRows());
}

TEST_F(ClickGridEditorTest, DroppingCellsAsksFirstAndYesKeepsTheFirstOnes) {
    grid_.setNumRows("3");
    grid_.setNumCols("3");
    Positions nine;
    // Nine distinct positions, so the test can tell which ones survive the drop.
    for (int i = 0; i < 9; ++i) nine.push_back({0.1f * i, 0.05f * i});
    grid_.setClickPositions(nine);

    // No: the editor stays open and nothing is stored.
    ASSERT_FALSE(editGrid([](QWidget* editor) {
        typeNumber(editor, "rows", "2");
        typeNumber(editor, "columns", "2");
        dialogtest::click(editor, "ok");
        // After No the editor is still visible, and editGrid reports false.
        EXPECT_TRUE(editor->isVisible());
    }));
    ASSERT_EQ(context_.services().messages().size(), 1u);
    EXPECT_EQ(context_.services().messages()[0].text.toStdString(),
              "Your total cells are less than the number of stored actions. \n\n"
              "You will lose some previously defined action data. Do you wish to proceed?");
    EXPECT_EQ(grid_.getNumRows(), "3");
    EXPECT_EQ(grid_.getClickPositions(), nine);

    // The queued Yes answers the next warning.
    context_.services().answer(true);
    ASSERT_TRUE(editGrid([](QWidget* editor) {
        typeNumber(editor, "rows", "2");
        typeNumber(editor, "columns", "2");
        dialogtest::click(editor, "ok");
    }));
    // A 2 x 2 grid keeps the first four positions in stored order.
    EXPECT_EQ(grid_.getClickPositions(), Positions(nine.begin(), nine.begin() + 4));
    EXPECT_EQ(grid_.getNumRows(), "2");
}

// The column count is set beyond the box's maximum of 25, as a file could hold it.
TEST_F(ClickGridEditorTest, ACountAbove25FromAFileShowsAs25AndIsKeptUntilChanged) {
    grid_.setNumRows("1");
    grid_.setNumCols("30");
    Positions thirty(30, {0.5f, 0.5f});
    grid_.setClickPositions(thirty);
    ASSERT_TRUE(editGrid([](QWidget* editor) {
        EXPECT_EQ(shown(editor, "columns"), "25");
        // Only 25 cells are built for the 30 stored positions.
        EXPECT_EQ(visibleCells(editor), 25);
        dialogtest::click(editor, "ok");
    }));
    // OK without a change raises no warning and keeps 30 columns with all 30 positions.
    EXPECT_TRUE(context_.services().messages().empty());
    EXPECT_EQ(grid_.storedNumCols(), "30");
    EXPECT_EQ(grid_.getClickPositions(), thirty);

    // The Yes answers the warning raised when stepping down to 24 drops six positions.
    context_.services().answer(true);
    ASSERT_TRUE(editGrid([](QWidget* editor) {
        stepNumber(editor, "columns", false);
        dialogtest::click(editor, "ok");
    }));
    EXPECT_EQ(grid_.storedNumCols(), "24");
    EXPECT_EQ(grid_.getClickPositions().size(), 24u);
}

TEST_F(ClickGridEditorTest, ListsShowTheirFallbackForUnknownTextsAndStoreWhatTheyShow) {
    grid_.setNumRows("1");
    grid_.setNumCols("1");
    grid_.setClickPositions({{0.5f, 0.5f}});
    const struct {
        const char* aspect;
        const char* pin;
        const char* button;
        const char* controller;
        const char* shownAspect;
        const char* shownPin;
        const char* shownButton;
    } cases[] = {
        {"scale_by_vertical", "middle", "", "P2L", "scale_vert", "bottom_right", "Left"},
        {"scale_uniform", "top_center", "xbutton2", "P2R", "scale_uniform", "top_center", "XButton2"},
        {"SCALE_FIXED", "Top_Left", "Right", "", "scale_vert", "bottom_right", "Left"},
    };
    for (const auto& c : cases) {
        grid_.setChangeAspectMode(c.aspect);
        grid_.setPin(c.pin);
        grid_.setMouseButton(c.button);
        grid_.setController(c.controller);
        ASSERT_TRUE(editGrid([&](QWidget* editor) {
            EXPECT_EQ(chosen(editor, "aspectMode").toStdString(), c.shownAspect);
            EXPECT_EQ(chosen(editor, "pin").toStdString(), c.shownPin);
            EXPECT_EQ(chosen(editor, "mouseButton").toStdString(), c.shownButton);
            dialogtest::click(editor, "ok");
        }));
        EXPECT_EQ(grid_.getChangeAspectMode(), c.shownAspect);
        EXPECT_EQ(grid_.getPin(), c.shownPin);
        // The mouse button is stored as the lower-case form of the shown item.
        EXPECT_EQ(grid_.getMouseButton(), QString::fromLatin1(c.shownButton).toLower().toStdString());
    }
    EXPECT_EQ(grid_.getController(), "P1L");  // the last case: no controller shows Player 1, Left

    ASSERT_TRUE(editGrid([](QWidget* editor) {
        // Player index 1 with hand index 0 stores "P2L"; pin index 0 stores "top_left" and button
        // index 2 stores "middle".
        chooseItem(editor, "player", 1);
        chooseItem(editor, "hand", 0);
        chooseItem(editor, "pin", 0);
        chooseItem(editor, "mouseButton", 2);
        dialogtest::click(editor, "ok");
    }));
    EXPECT_EQ(grid_.getController(), "P2L");
    EXPECT_EQ(grid_.getPin(), "top_left");
    EXPECT_EQ(grid_.getMouseButton(), "middle");
}

TEST_F(ClickGridEditorTest, CancelLeavesTheGridAsItWas) {
    grid_.setNumRows("2");
    grid_.setNumCols("2");
    grid_.setClickPositions({{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.4f}});
    grid_.setPin("top_left");
    // A snapshot of every stored text, compared after Cancel.
    const auto before = grid_.texts();
    // The marker move, rows step, pin and player changes must all be dropped by Cancel.
    ASSERT_FALSE(editGrid([](QWidget* editor) {
        place(editor, 1, QPoint(300, 200));
        stepNumber(editor, "rows", true);
        chooseItem(editor, "pin", 4);
        chooseItem(editor, "player", 1);
        dialogtest::click(editor, "cancel");
    }));
    EXPECT_EQ(grid_.texts(), before);
    EXPECT_EQ(grid_.getClickPositions(), (Positions{{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.4f}}));
}

TEST_F(ClickGridEditorTest, ABackgroundPictureSetsTheAreaAndAFileThatIsNoneIsRefused) {
    modeltest::TempFolder folder;
    QImage wide(1280, 720, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    const QString widePath = QString::fromStdString(folder.file("wide.bmp"));
    ASSERT_TRUE(wide.save(widePath));
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::darkBlue);
    const QString bigPath = QString::fromStdString(folder.file("big.bmp"));
    ASSERT_TRUE(big.save(bigPath));
    // The file starts like a bitmap but holds no picture data.
    const QString broken = QString::fromStdString(folder.write("broken.bmp", "BM this is no picture"));
    // A header that announces 20000 x 20000 pixels (the reader goes by the
    // contents, whatever the name): refused before decoding.
    const std::string huge = "P6\n20000 20000\n255\n" + std::string(16, '\0');
    const QString hugePath = QString::fromStdString(folder.write("huge.bmp", huge));

    FakeEditorServices& services = context_.services();
    // Each Browse click takes the next queued file in this order: the broken one, the oversized
    // one, the wide one, then the big one.
    for (const QString& path : {broken, hugePath, widePath, bigPath}) services.chooseOpenFile(path);
    ASSERT_TRUE(editGrid(
        [&](QWidget* editor) {
            QPushButton* browse = button(editor, "browse");
            dialogtest::click(browse);
            // Both refused files leave the default 640 x 360 area and an empty path box.
            EXPECT_EQ(pictureSize(editor), QSize(640, 360));
            dialogtest::click(browse);
            EXPECT_EQ(pictureSize(editor), QSize(640, 360));
            EXPECT_EQ(shown(editor, "imagePath"), "");

            dialogtest::click(browse);
            // 1280 x 720 is shown at 1024 x 576.
            EXPECT_EQ(pictureSize(editor), QSize(1024, 576));  // shown scaled down
            EXPECT_EQ(shown(editor, "imagePath"), widePath);
            // 1024 / 3 = 341, and half of that is 170, so the cell starts at 158. Rows are 576 / 2
            // = 288 high, so the centre is at 144 and the top at 132.
            EXPECT_EQ(geometryOf(editor, "cell_0"), QRect(QPoint(1024 / 3 / 2 - 12, 132), QSize(24, 24)));
            dialogtest::click(browse);
            // 1600 x 1200 is shown at 1024 x 768, and the editor widens to hold the picture beside
            // the settings panel.
            EXPECT_EQ(pictureSize(editor), QSize(1024, 768));
            EXPECT_GE(editor->width(), 1024 + qttest::child<QWidget>(editor, "gridSettings")->width());
            dialogtest::click(editor, "ok");
        },
        true));
    // One error message for each refused file, in the order they were chosen.
    ASSERT_EQ(services.messages().size(), 2u);
    for (const auto& message : services.messages()) EXPECT_EQ(message.caption, "Error");
    EXPECT_TRUE(services.messages()[0].text.contains(broken)) << services.messages()[0].text.toStdString();
    EXPECT_TRUE(services.messages()[1].text.contains(QStringLiteral("20000 x 20000")))
        << services.messages()[1].text.toStdString();
    EXPECT_EQ(services.fileDialogs().at(0).request.filter, "Bitmap Files: (*.bmp)");
    // The reference size is the picture's own.
    EXPECT_EQ(grid_.getHorizontalResolution(), "1600");
    EXPECT_EQ(grid_.getVerticalResolution(), "1200");
}

TEST_F(ClickGridEditorTest, F1OpensTheClickGridTopicWhateverHasTheFocus) {
    // The driver only presses F1 and clicks no button, so editGrid is expected to return false.
    EXPECT_FALSE(editGrid([this](QWidget* editor) {
        for (const char* control : {"rows", "pin", "browse"}) {
            auto* focus = qttest::child<QWidget>(editor, control);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
            // Every focused control leads to the same help topic.
            EXPECT_EQ(context_.services().helpRequests().last(), "ZVK_File_Actions_ClickGrid.htm") << control;
        }
    }));
}

}  // namespace
}  // namespace actiontest
