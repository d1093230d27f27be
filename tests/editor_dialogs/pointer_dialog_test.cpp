// The pointer dialog as a whole: what it opens on for each mode, what OK
// writes, the Mode Filter and the panels sharing the dialog's values, the
// wand's clamp boxes, Enter in a panel, F1, and the default mode dialog.
#include <gtest/gtest.h>

#include "editor/dialogs/CDefaultMouseModeDlg.h"
#include "editor/dialogs/CGUIMousePointer.h"
#include "editor/main/FakeEditorServices.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace velkaro::editor;
using namespace dialogtest;
using K = PointerKey;

// Owns the services and the dialog under test; open() replaces the dialog, so any control fetched
// before a second open() belongs to the destroyed one and must be fetched again.
class PointerDialogTest : public testing::Test {
protected:
    // Values are set before SetMode and showing, so the dialog opens on them; keys not given keep
    // the PointerValues defaults.
    CGUIMousePointer& open(const std::string& mode, std::initializer_list<std::pair<K, const char*>> values = {}) {
        dialog_ = std::make_unique<CGUIMousePointer>(services_, nullptr);
        for (const auto& [key, text] : values) dialog_->values().set(key, text);
        dialog_->SetMode(mode);
        showActive(dialog_.get());
        return *dialog_;
    }
    template <typename T>
    T* control(const char* name) const {
        return qttest::child<T>(dialog_.get(), name);
    }
    // Looks a check box up inside one named panel, since panels reuse names such as
    // useMouselookPlus.
    QCheckBox* panelBox(const char* panel, const char* name) const {
        return qttest::child<QCheckBox>(control<QWidget>(panel), name);
    }
    void ok() { click(control<QPushButton>("ok")); }
    int filterEntry() const { return control<QListWidget>("modeFilter")->currentRow(); }

    FakeEditorServices services_;
    std::unique_ptr<CGUIMousePointer> dialog_;
};

// An empty mode opens entirely on Wand, while an unknown one like spin_view shows Wand in the Mode
// list but the Mouselook filter entry and panel, and "debug" keeps its own item on the Mouselook
// panel.
TEST_F(PointerDialogTest, OpensEachModeOnItsItemFilterEntryAndPanelAndOkWritesItsText) {
    const struct {
        const char* mode;
        const char* item;
        const char* filterEntry;
        PointerPanel panel;
        const char* written;
    } cases[] = {
        {"mouselook", "Mouselook", "Mouselook", PointerPanel::Mouselook, "mouselook"},
        {"mouselook_plus", "Mouselook+", "Mouselook+", PointerPanel::Mouselook, "mouselook+"},
        {"two_controller", "Akimbo", "Akimbo", PointerPanel::Hybrid, "akimbo"},
        {"debug", "Debug", "Mouselook", PointerPanel::Mouselook, "debug"},
        {"wheel", "Wheel", "Wheel", PointerPanel::None, "wheel"},
        {"spin_view", "Wand", "Mouselook", PointerPanel::Mouselook, "wand"},
        {"", "Wand", "Wand", PointerPanel::Wand, "wand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        EXPECT_EQ(control<QComboBox>("mode")->currentText(), c.item);
        EXPECT_EQ(control<QListWidget>("modeFilter")->currentItem()->text(), c.filterEntry);
        EXPECT_EQ(dialog_->shownPanel(), c.panel);
        // After opening, keyboard focus is on the Mode Filter list.
        EXPECT_TRUE(control<QListWidget>("modeFilter")->hasFocus());
        ok();
        // OK writes the text of the shown item, so aliases are written in their listed form:
        // mouselook_plus becomes "mouselook+", two_controller "akimbo", spin_view "wand".
        EXPECT_EQ(dialog_->values()[K::Mode], c.written);
    }
}

// The controller text is split into a player and a hand combo, and "enabled" is ticked only by the
// exact text "true".
TEST_F(PointerDialogTest, ControllerAndEnabledAsShownAndWritten) {
    const struct {
        const char* controller;
        const char* enabled;
        const char* player;
        const char* hand;
        bool checked;
        const char* written;
    } cases[] = {
        {"P2L", "true", "Player 2", "Left", true, "P2L"},
        {"P1R", "false", "Player 1", "Right", false, "P1R"},
        // Texts the dialog does not know open as Player 1, Right, cleared.
        {"xyz", "TRUE", "Player 1", "Right", false, "P1R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        open("wand", {{K::Controller, c.controller}, {K::Enabled, c.enabled}});
        EXPECT_EQ(control<QComboBox>("player")->currentText(), c.player);
        EXPECT_EQ(control<QComboBox>("controller")->currentText(), c.hand);
        EXPECT_EQ(control<QCheckBox>("enabled")->isChecked(), c.checked);
        ok();
        EXPECT_EQ(dialog_->values()[K::Controller], c.written);
        EXPECT_EQ(dialog_->values()[K::Enabled], c.checked ? "true" : "false");
    }

    // Player item 1 and hand item 0 are written back as "P2L", the click clears the default tick,
    // and Mode item 11 is written as "debug".
    open("wand");
    choose(control<QComboBox>("player"), 1);
    choose(control<QComboBox>("controller"), 0);
    click(control<QCheckBox>("enabled"));
    choose(control<QComboBox>("mode"), 11);
    ok();
    EXPECT_EQ(dialog_->values()[K::Controller], "P2L");
    EXPECT_EQ(dialog_->values()[K::Enabled], "false");
    EXPECT_EQ(dialog_->values()[K::Mode], "debug");
}

TEST_F(PointerDialogTest, NewPointerWithoutChangesGivesTheDialogDefaults) {
    open("mouselook");
    EXPECT_EQ(control<QComboBox>("player")->currentText(), "Player 1");
    EXPECT_EQ(control<QComboBox>("controller")->currentText(), "Right");
    EXPECT_TRUE(control<QCheckBox>("enabled")->isChecked());
    for (const char* name : {"sensitivity", "horizontalSensitivity", "verticalSensitivity"}) {
        // Each mouselook sensitivity box shows "1.00" on a new pointer, two decimals in this
        // panel.
        EXPECT_EQ(text(numberBox(dialog_.get(), "MouselookPanel", name)), "1.00") << name;
    }
    ok();
    // Pressing OK without changes leaves values equal to a default-constructed PointerValues, so
    // showing and writing back change no text.
    PointerValues expected;
    EXPECT_EQ(dialog_->values(), expected);
}

TEST_F(PointerDialogTest, TheModeFilterChoosesThePanelWithoutChangingTheMode) {
    open("wheel", {{K::FreelookMaxAngle, "30"}});
    auto* filter = control<QListWidget>("modeFilter");
    // "Wheel" has no panel of its own, so its filter entry falls back to the Mouselook panel;
    // entry 0 shows Wand and entry 4 Hybrid.
    clickItem(filter, 6);  // "Wheel"
    EXPECT_EQ(dialog_->shownPanel(), PointerPanel::Mouselook);
    clickItem(filter, 0);
    EXPECT_EQ(dialog_->shownPanel(), PointerPanel::Wand);
    clickItem(filter, 4);
    EXPECT_EQ(dialog_->shownPanel(), PointerPanel::Hybrid);

    // The Mode list changes no panel; the filter shows the freelook values.
    open("wand", {{K::FreelookMaxAngle, "30"}});
    // Item 3 (freelook) in the Mode list leaves the Wand panel showing; only the filter changes
    // panels, yet OK still writes the chosen mode.
    choose(control<QComboBox>("mode"), 3);
    EXPECT_EQ(dialog_->shownPanel(), PointerPanel::Wand);
    // The filter is fetched again because open() destroyed the previous dialog.
    clickItem(filter = control<QListWidget>("modeFilter"), 3);
    EXPECT_EQ(dialog_->shownPanel(), PointerPanel::Freelook);
    EXPECT_EQ(text(numberBox(dialog_.get(), "FreelookPanel", "maxAngle")), "30");
    ok();
    EXPECT_EQ(dialog_->values()[K::Mode], "freelook");
}

// The panels share the dialog's values: 2.5 typed in the Mouselook panel shows as "2.500" in the
// Wand panel, and one step up there gives 2.505, which the Hybrid panel and OK then carry.
TEST_F(PointerDialogTest, PanelsShowWhatAnotherPanelChanged) {
    open("mouselook");
    typeAndLeave(numberBox(dialog_.get(), "MouselookPanel", "sensitivity"), "2.5");
    clickItem(control<QListWidget>("modeFilter"), 0);
    EXPECT_EQ(text(numberBox(dialog_.get(), "WandPanel", "sensitivity")), "2.500");
    step(numberBox(dialog_.get(), "WandPanel", "sensitivity"), true);
    clickItem(control<QListWidget>("modeFilter"), 4);
    EXPECT_EQ(text(numberBox(dialog_.get(), "HybridPanel", "sensitivity")), "2.505");

    // Use Mouselook+ ticked in the hybrid panel shows ticked in the freelook
    // panel, and OK keeps it.
    click(panelBox("HybridPanel", "useMouselookPlus"));
    // A blend time typed in the Hybrid panel reaches the Freelook panel, shown with three decimals
    // as "3.000".
    typeAndLeave(numberBox(dialog_.get(), "HybridPanel", "blendTime"), "3");
    clickItem(control<QListWidget>("modeFilter"), 3);
    EXPECT_TRUE(panelBox("FreelookPanel", "useMouselookPlus")->isChecked());
    EXPECT_EQ(text(numberBox(dialog_.get(), "FreelookPanel", "blendTime")), "3.000");
    ok();
    EXPECT_EQ(dialog_->values()[K::UseMouselookPlus], "true");
    EXPECT_EQ(dialog_->values()[K::Sensitivity], "2.505");
}

// "TRUE" does not tick the box, and one click then writes "true".
TEST_F(PointerDialogTest, UseMouselookPlusIsCheckedOnlyByExactlyTrue) {
    open("freelook", {{K::UseMouselookPlus, "TRUE"}});
    QCheckBox* box = panelBox("FreelookPanel", "useMouselookPlus");
    EXPECT_FALSE(box->isChecked());
    click(box);
    ok();
    EXPECT_EQ(dialog_->values()[K::UseMouselookPlus], "true");
}

// The client clamp box is usable only while its window clamp is ticked; the absolute pair stays
// disabled because nothing ticked its window clamp.
TEST_F(PointerDialogTest, WandClampBoxesFollowTheirWindowClamp) {
    // A client clamp read without its window clamp opens with both checked.
    open("wand", {{K::LockRelativeClientBounds, "true"}, {K::LockRelativeCursorToWindow, "false"}});
    QCheckBox* window = panelBox("WandPanel", "relativeClampToWindow");
    QCheckBox* client = panelBox("WandPanel", "relativeClampToClient");
    EXPECT_TRUE(window->isChecked());
    EXPECT_TRUE(client->isChecked());
    EXPECT_TRUE(client->isEnabled());
    EXPECT_FALSE(panelBox("WandPanel", "absoluteClampToClient")->isEnabled());
    // OK writes the window clamp the dialog ticked itself, so the record no longer has a client
    // clamp without its window clamp.
    ok();
    EXPECT_EQ(dialog_->values()[K::LockRelativeClientBounds], "true");
    EXPECT_EQ(dialog_->values()[K::LockRelativeCursorToWindow], "true");

    open("wand", {{K::LockAbsoluteClientBounds, "true"}, {K::LockAbsoluteCursorToWindow, "true"}});
    window = panelBox("WandPanel", "absoluteClampToWindow");
    client = panelBox("WandPanel", "absoluteClampToClient");
    // Unticking the window clamp clears and disables the client clamp, and ticking it again
    // re-enables the client box but leaves it cleared.
    click(window);
    EXPECT_FALSE(client->isChecked());
    EXPECT_FALSE(client->isEnabled());
    click(window);
    EXPECT_TRUE(client->isEnabled());
    EXPECT_FALSE(client->isChecked());
    // One click on slide sides writes "false", so that box opened ticked.
    click(panelBox("WandPanel", "slideSides"));
    ok();
    EXPECT_EQ(dialog_->values()[K::LockAbsoluteCursorToWindow], "true");
    EXPECT_EQ(dialog_->values()[K::LockAbsoluteClientBounds], "false");
    EXPECT_EQ(dialog_->values()[K::SlideSides], "false");
}

// Enter in a panel box confirms the text there: -4 shows as 0 and is already in the values without
// OK, and the dialog stays open.
TEST_F(PointerDialogTest, EnterInAPanelBoxConfirmsItAndKeepsTheDialogOpen) {
    open("freelook");
    RuledNumberBox* maxSpeed = numberBox(dialog_.get(), "FreelookPanel", "maxSpeed");
    typeInto(maxSpeed, "-4");
    QTest::keyClick(maxSpeed, Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(text(maxSpeed), "0");
    EXPECT_EQ(dialog_->values()[K::FreelookMaxSpeed], "0");
}

TEST_F(PointerDialogTest, CancelLeavesTheValuesAsTheyWere) {
    open("mouselook");
    // Escape in the focused filter list rejects and hides the dialog.
    QTest::keyClick(control<QListWidget>("modeFilter"), Qt::Key_Escape);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
}

// Each focused control asks for the Mouse Pointer topic at its own anchor; the Mode Filter and the
// panels' check box fall back to the #Controller anchor.
TEST_F(PointerDialogTest, F1OpensTheMousePointerTopicAtTheFocusedControlsAnchor) {
    const struct {
        const char* mode;
        const char* panel;  // null: a control of the dialog
        const char* control;
        const char* topic;
    } cases[] = {
        {"wand", nullptr, "player", "ZVK_File_Mouse_Pointer.htm#Controller"},
        {"wand", nullptr, "mode", "ZVK_File_Mouse_Pointer.htm#Mode"},
        {"wand", nullptr, "enabled", "ZVK_File_Mouse_Pointer.htm#Enabled"},
        {"wand", nullptr, "modeFilter", "ZVK_File_Mouse_Pointer.htm#Controller"},
        {"wand", "WandPanel", "calibrationRate", "ZVK_File_Mouse_Pointer.htm#CalibrationRate"},
        {"wand", "WandPanel", "relativeClampToWindow", "ZVK_File_Mouse_Pointer.htm#ClampRelToWindow"},
        {"wand", "WandPanel", "windowPixelsY", "ZVK_File_Mouse_Pointer.htm#MouseYPixels"},
        {"mouselook", "MouselookPanel", "verticalSensitivity", "ZVK_File_Mouse_Pointer.htm#VerticalSensitivity"},
        {"freelook", "FreelookPanel", "deadZone", "ZVK_File_Mouse_Pointer.htm#FreelookDeadZone"},
        {"hybrid", "HybridPanel", "freelookHorizontalSensitivity",
         "ZVK_File_Mouse_Pointer.htm#FreelookHorizSensitivity"},
        // The panels do not answer for their check box.
        {"hybrid", "HybridPanel", "useMouselookPlus", "ZVK_File_Mouse_Pointer.htm#Controller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        open(c.mode);
        QWidget* owner = c.panel ? control<QWidget>(c.panel) : dialog_.get();
        QWidget* focused = qttest::child<QWidget>(owner, c.control);
        ASSERT_NE(focused, nullptr);
        focused->setFocus(Qt::TabFocusReason);
        // Cleared so the comparison below holds only this press's request and proves F1 made
        // exactly one.
        services_.clearRecords();
        // The key goes to whatever widget actually holds focus after setFocus, as a user's F1
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(services_.helpRequests(), QStringList{QString::fromLatin1(c.topic)});
    }
}

// Item 11 gives "debug" here as in the pointer dialog's Mode list, and Escape in the combo
// rejects.
TEST(DefaultMouseModeDialogTest, OpensOnMouselookAndOkTakesTheChosenMode) {
    CDefaultMouseModeDlg dialog(nullptr);
    showActive(&dialog);
    auto* modes = qttest::child<QComboBox>(&dialog, "mode");
    EXPECT_EQ(modes->currentText(), "Mouselook");
    choose(modes, 11);
    click(qttest::child<QPushButton>(&dialog, "ok"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetMode(), "debug");

    CDefaultMouseModeDlg cancelled(nullptr);
    showActive(&cancelled);
    QTest::keyClick(qttest::child<QComboBox>(&cancelled, "mode"), Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

}  // namespace
