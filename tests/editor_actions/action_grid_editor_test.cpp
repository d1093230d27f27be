// The action grid editor through the dialog factory, driven as a user drives
// it: a new grid's cells, captions after each cell's action, editing a cell
// in its own dialog (a click, or "Edit" of the cell's menu), replacing one
// through the picker ("New", or a click on a cell of a kind the dialogs do
// not edit), the button width slider, dropping cells, and that the editor
// works on copies: OK hands the cells to the grid, Cancel discards every
// cell edit, and a copy of the grid never shares a cell with it.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/actions/ActionGridCells.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/DialogDriving.h"
#include "tests/editor_model/ModelTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace actiontest {
namespace {

using namespace velkaro::editor;

QPushButton* cell(QWidget* editor, int index) {
    return qttest::child<QPushButton>(editor, ("cell_" + std::to_string(index)).c_str());
}

QStringList captions(QWidget* editor) {
    QStringList shown;
    for (int i = 0;; ++i) {
        auto* button = editor->findChild<QPushButton*>(QStringLiteral("cell_%1").arg(i));
        if (!button) return shown;
        shown << button->text();
    }
}

std::vector<std::string> typesOf(const ActionGridAction& grid) {
    std::vector<std::string> types;
    for (const CZVKAction* action : grid.getActionList()) types.push_back(action->getTypeKeyword());
    return types;
}

// Picks the type by name in the New Action picker and confirms it.
void pickType(QWidget* picker, const char* type) {
    auto* box = qttest::child<QComboBox>(picker, "typeBox");
    ASSERT_NE(box, nullptr);
    const int wanted = box->findText(QString::fromLatin1(type));
    ASSERT_GE(wanted, 0) << type;
    dialogtest::choose(box, wanted);
    dialogtest::click(picker, "ok");
}

// Runs the driver on the next modal dialog, opened from the one in front.
// A dialog opened after the one in front closes (a picker's choice) is
// waited for past `behind`, the window in front once it has closed.
void onNextDialog(Driver driver, QWidget* behind = nullptr) {
    qttest::onNextModal([driver = std::move(driver), behind](QWidget* dialog) {
        if (dialog == behind) {
            onNextDialog(driver, behind);
            return;
        }
        dialogtest::waitActive(dialog);
        driver(dialog);
        if (dialog->isVisible()) dialogtest::click(dialog, "cancel");
    });
}

// Asks for the context menu at the point of the widget, as a right click
// does, and chooses the menu entry, or checks that no
// menu opens when `entry` is null. `next` drives the dialog the entry opens.
void chooseFromMenu(QWidget* under, QPoint at, const char* entry, Driver next = {}) {
    bool opened = false;
    onNextPopup([&opened, entry, next](QMenu* menu) {
        opened = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (entry && action->objectName() == QLatin1String(entry)) chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        if (next) onNextDialog(next);
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The menu's request as the window system sends it for a right click;
    // a click from QTest would still hold the right button down while the
    // cell's dialogs are driven.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &request);
    const bool waiting = dropPendingPopup();
    EXPECT_EQ(opened, entry != nullptr);
    EXPECT_EQ(waiting, entry == nullptr);
}

class ActionGridEditorTest : public testing::Test {
protected:
    bool editGrid(Driver driver, bool isNew = false) { return edit(context_, *grid_, isNew, std::move(driver)); }

    void read(const char* xml) {
        std::unique_ptr<CZVKAction> action = createEditorAction(*modeltest::parse(xml));
        grid_.reset(dynamic_cast<ActionGridAction*>(action.release()));
        ASSERT_TRUE(grid_);
    }
    // A 2 x 3 grid of a wheel down, a wheel up, a mouse button xbutton1, a
    // mouse button right, a typed string and a cell the dialogs do not edit.
    void readMixedGrid() {
        read("<action_grid><controller>P2L</controller><num_rows>2</num_rows><num_cols>3</num_cols><action_list>"
             "<mouse_wheel>down</mouse_wheel><mouse_wheel>up</mouse_wheel>"
             "<mouse_button>xbutton1</mouse_button><mouse_button>right</mouse_button>"
             "<type_string><string>gg</string></type_string><disable_binding><name>Fire</name></disable_binding>"
             "</action_list></action_grid>");
    }

    dialogtest::FakeEditorContext context_;
    std::unique_ptr<ActionGridAction> grid_ = std::make_unique<ActionGridAction>();
};

TEST_F(ActionGridEditorTest, ANewGridOpensWithSixKeyCellsOfAAndStoresThem) {
    ASSERT_TRUE(editGrid(
        [](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle(), "ActionGrid Editor");
            expectEveryControlIdentified(editor);
            EXPECT_EQ(chosen(editor, "player"), "Player 1");
            EXPECT_EQ(chosen(editor, "hand"), "Right");
            EXPECT_EQ(captions(editor), QStringList(6, QStringLiteral("a")));
            EXPECT_EQ(cell(editor, 0)->geometry(), QRect(94, 78, 24, 24));
            chooseItem(editor, "player", 1);
            chooseItem(editor, "hand", 0);
            dialogtest::click(editor, "ok");
        },
        true));
    EXPECT_EQ(grid_->getController(), "P2L");
    EXPECT_EQ(grid_->getNumRows(), "2");
    EXPECT_EQ(grid_->getNumCols(), "3");
    ASSERT_EQ(typesOf(*grid_), std::vector<std::string>(6, "key"));
    for (const CZVKAction* action : grid_->getActionList()) {
        EXPECT_EQ(static_cast<const KeyPressAction*>(action)->getWhich(), "a");
    }
}

TEST_F(ActionGridEditorTest, CellsAreCaptionedAfterTheirActions) {
    readMixedGrid();
    EXPECT_FALSE(editGrid([](QWidget* editor) {
        EXPECT_EQ(chosen(editor, "player"), "Player 2");
        EXPECT_EQ(chosen(editor, "hand"), "Left");
        EXPECT_EQ(captions(editor),
                  (QStringList{"Scroll Dwn", "Scroll Up", "LMB", "RMB", "gg", ""}));
    }));

    // A typed string is shown as it stands: an "&" makes no shortcut.
    read("<action_grid><num_rows>1</num_rows><num_cols>1</num_cols><action_list>"
         "<type_string><string>R&amp;D</string></type_string></action_list></action_grid>");
    EXPECT_FALSE(editGrid([](QWidget* editor) {
        EXPECT_TRUE(QKeySequence::mnemonic(cell(editor, 0)->text()).isEmpty());
        EXPECT_EQ(cell(editor, 0)->text().replace(QStringLiteral("&&"), QStringLiteral("&")), "R&D");
    }));
}

TEST_F(ActionGridEditorTest, OkHandsTheEditedCellsToTheGridAndCancelDiscardsEveryCellEdit) {
    readMixedGrid();
    const std::vector<CZVKAction*> cellsBefore = grid_->getActionList();
    const auto editBoth = [](QWidget* editor) {
        // A click edits the cell in its own dialog.
        onNextDialog([](QWidget* wheel) {
            EXPECT_EQ(wheel->windowTitle(), "Mouse Scroll Wheel Action");
            clickControl(wheel, "scrollUp");
            dialogtest::click(wheel, "ok");
        });
        dialogtest::click(cell(editor, 0));
        // "Edit" of the cell's menu does the same.
        chooseFromMenu(cell(editor, 4), QPoint(4, 4), "cellEdit", [](QWidget* typing) {
            typeText(typing, "string", "glhf");
            dialogtest::click(typing, "ok");
        });
        EXPECT_EQ(captions(editor), (QStringList{"Scroll Up", "Scroll Up", "LMB", "RMB", "glhf", ""}));
    };

    EXPECT_FALSE(editGrid([&](QWidget* editor) {
        editBoth(editor);
        dialogtest::click(editor, "cancel");
    }));
    EXPECT_EQ(grid_->getActionList(), cellsBefore);
    EXPECT_EQ(static_cast<MouseWheelAction*>(cellsBefore[0])->getDirection(), "down");
    EXPECT_EQ(static_cast<TypeStringAction*>(cellsBefore[4])->getString(), "gg");
    EXPECT_TRUE(grid_->unchangedSinceRead());

    ASSERT_TRUE(editGrid([&](QWidget* editor) {
        editBoth(editor);
        dialogtest::click(editor, "ok");
    }));
    const std::vector<CZVKAction*> cellsAfter = grid_->getActionList();
    ASSERT_EQ(cellsAfter.size(), 6u);
    EXPECT_EQ(static_cast<MouseWheelAction*>(cellsAfter[0])->getDirection(), "up");
    EXPECT_EQ(static_cast<TypeStringAction*>(cellsAfter[4])->getString(), "glhf");
    // The cells left as they were stay the grid's own.
    for (size_t i : {1u, 2u, 3u, 5u}) EXPECT_EQ(cellsAfter[i], cellsBefore[i]) << i;
}

TEST_F(ActionGridEditorTest, NewReplacesACellThroughThePickerAndEitherCancelKeepsIt) {
    const struct {
        bool cancelPicker;
        bool cancelDialog;
        const char* caption;  // of cell 1 afterwards
        const char* type;     // stored after the grid's OK
    } cases[] = {
        {false, false, "RMB", "mouse_button"},
        {true, false, "a", "key"},
        {false, true, "a", "key"},
    };
    for (const auto& c : cases) {
        grid_ = std::make_unique<ActionGridAction>();
        ASSERT_TRUE(editGrid(
            [&](QWidget* editor) {
                chooseFromMenu(cell(editor, 1), QPoint(4, 4), "cellNew", [&](QWidget* picker) {
                    EXPECT_EQ(qttest::child<QComboBox>(picker, "typeBox")->count(), 4);
                    if (c.cancelPicker) return;
                    onNextDialog(
                        [&](QWidget* button) {
                            EXPECT_EQ(button->windowTitle(), "Mouse Button Action");
                            chooseItem(button, "mouseButton", 1);
                            if (!c.cancelDialog) dialogtest::click(button, "ok");
                        },
                        editor);
                    pickType(picker, "Mouse Button");
                });
                EXPECT_EQ(cell(editor, 1)->text().toStdString(), c.caption);
                dialogtest::click(editor, "ok");
            },
            true));
        EXPECT_EQ(typesOf(*grid_)[1], c.type);
    }
}

TEST_F(ActionGridEditorTest, AKeyCellIsEditedInTheKeyDialog) {
    ASSERT_TRUE(editGrid(
        [](QWidget* editor) {
            onNextDialog([](QWidget* key) {
                EXPECT_EQ(key->windowTitle(), "Select Key");
                EXPECT_EQ(shown(key, "keyBox"), "a");
                typeText(key, "keyBox", "q");
                dialogtest::click(key, "ok");
            });
            dialogtest::click(cell(editor, 2));
            EXPECT_EQ(captions(editor), (QStringList{"a", "a", "q", "a", "a", "a"}));
            dialogtest::click(editor, "ok");
        },
        true));
    EXPECT_EQ(static_cast<const KeyPressAction*>(grid_->getActionList()[2])->getWhich(), "q");
}

TEST_F(ActionGridEditorTest, AClickOnACellOfAnotherKindOpensThePicker) {
    readMixedGrid();
    ASSERT_TRUE(editGrid([](QWidget* editor) {
        onNextDialog([editor](QWidget* picker) {
            onNextDialog(
                [](QWidget* typing) {
                    typeText(typing, "string", "hello");
                    dialogtest::click(typing, "ok");
                },
                editor);
            pickType(picker, "Type String");
        });
        dialogtest::click(cell(editor, 5));
        EXPECT_EQ(cell(editor, 5)->text(), "hello");
        dialogtest::click(editor, "ok");
    }));
    ASSERT_EQ(typesOf(*grid_)[5], "type_string");
    EXPECT_EQ(static_cast<TypeStringAction*>(grid_->getActionList()[5])->getString(), "hello");
}

TEST_F(ActionGridEditorTest, RightClickingOutsideTheCellsOpensNoMenu) {
    EXPECT_FALSE(editGrid(
        [](QWidget* editor) {
            chooseFromMenu(editor, QPoint(20, 20), nullptr);
            chooseFromMenu(qttest::child<QWidget>(editor, "ok"), QPoint(4, 4), nullptr);
        },
        true));
}

TEST_F(ActionGridEditorTest, TheSliderSetsTheWidthOfEveryCellButton) {
    EXPECT_FALSE(editGrid(
        [](QWidget* editor) {
            auto* slider = qttest::child<QSlider>(editor, "buttonWidth");
            EXPECT_EQ(slider->minimum(), 24);
            EXPECT_EQ(slider->maximum(), 92);
            EXPECT_EQ(slider->value(), 24);
            slider->setFocus();
            for (int i = 0; i < 18; ++i) QTest::keyClick(slider, Qt::Key_Right);  // steps of 2
            EXPECT_EQ(slider->value(), 60);
            EXPECT_EQ(cell(editor, 0)->geometry(), QRect(76, 78, 60, 24));
            EXPECT_EQ(cell(editor, 5)->geometry(), QRect(76 + 2 * 213, 78 + 180, 60, 24));
        },
        true));
}

TEST_F(ActionGridEditorTest, DroppingCellsAsksFirstAndYesKeepsTheFirstOnes) {
    read("<action_grid><num_rows>3</num_rows><num_cols>3</num_cols><action_list>"
         "<key><which>1</which></key><key><which>2</which></key><key><which>3</which></key><key><which>4</which></key>"
         "<key><which>5</which></key><key><which>6</which></key><key><which>7</which></key><key><which>8</which></key>"
         "<key><which>9</which></key>"
         "</action_list></action_grid>");
    const std::vector<CZVKAction*> nine = grid_->getActionList();
    const auto shrink = [](QWidget* editor) {
        typeNumber(editor, "rows", "2");
        typeNumber(editor, "columns", "2");
        dialogtest::click(editor, "ok");
    };
    EXPECT_FALSE(editGrid(shrink));  // No: the editor stays open
    ASSERT_EQ(context_.services().messages().size(), 1u);
    EXPECT_EQ(context_.services().messages()[0].caption, "Warning");
    EXPECT_EQ(grid_->getActionList(), nine);
    EXPECT_EQ(grid_->getNumRows(), "3");

    context_.services().answer(true);
    ASSERT_TRUE(editGrid(shrink));
    EXPECT_EQ(grid_->getActionList(), std::vector<CZVKAction*>(nine.begin(), nine.begin() + 4));
    EXPECT_EQ(grid_->getNumRows(), "2");
    EXPECT_EQ(grid_->getNumCols(), "2");
}

TEST_F(ActionGridEditorTest, ACopyOfTheGridNeverSharesACell) {
    readMixedGrid();
    const std::unique_ptr<CZVKAction> copy = grid_->clone();
    const auto& copied = static_cast<const ActionGridAction&>(*copy);
    for (const CZVKAction* cellAction : copied.getActionList()) {
        for (const CZVKAction* own : grid_->getActionList()) EXPECT_NE(cellAction, own);
    }
    ASSERT_TRUE(editGrid([](QWidget* editor) {
        onNextDialog([](QWidget* wheel) {
            clickControl(wheel, "scrollUp");
            dialogtest::click(wheel, "ok");
        });
        dialogtest::click(cell(editor, 0));
        dialogtest::click(editor, "ok");
    }));
    EXPECT_EQ(static_cast<const MouseWheelAction*>(grid_->getActionList()[0])->getDirection(), "up");
    EXPECT_EQ(static_cast<const MouseWheelAction*>(copied.getActionList()[0])->getDirection(), "down");
    grid_.reset();  // the copy's cells outlive the grid's
    EXPECT_EQ(cellCaption(*copied.getActionList()[4]), "gg");
}

TEST_F(ActionGridEditorTest, F1OpensTheActionGridTopic) {
    EXPECT_FALSE(editGrid([this](QWidget* editor) {
        auto* rows = qttest::child<QWidget>(editor, "rows");
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_F1);
        EXPECT_EQ(context_.services().helpRequests().last(), "ZVK_File_Actions_ActionGrid.htm");
    }));
}

}  // namespace
}  // namespace actiontest
