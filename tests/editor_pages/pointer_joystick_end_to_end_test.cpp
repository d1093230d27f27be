// End to end: a configuration opened through File > Open, its mouse pointers
// and joystick configurations edited through the pages' dialogs, saved with
// File > Save; the engine then reads the saved file with exactly those settings
// and nothing else changed.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CGameTabCtrl.h"
#include "tests/editor_dialogs/DialogDriving.h"
#include "tests/roundtrip/EngineSnapshot.h"
#include "tests/roundtrip/LineDiff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace editortest {
namespace {

using dialogtest::RuledNumberBox;
using velkaro::editor::EditorTab;

// The bindings, the joystick's auto_bind and the disabled menu group are never touched below. The
// expected difference shows that they reach the engine unchanged.
const char* const kAim = R"(<?xml version="1.0" encoding="UTF-8"?>
<game_list>
  <game>
    <full_name>Aim</full_name>
    <exe_name>aim.exe</exe_name>
    <game_type>fps</game_type>
    <game_mode>mouselook</game_mode>
    <mouse_pointer>
      <controller>P1R</controller>
      <mode>mouselook</mode>
      <sensitivity>1.5</sensitivity>
    </mouse_pointer>
    <joystick_config>
      <controller>P1L</controller>
      <mode>4_way</mode>
      <auto_bind>wasd</auto_bind>
    </joystick_config>
    <binding>
      <name>Jump</name>
      <conditions><button><controller>P1R</controller><which>1</which></button></conditions>
      <actions><key>space</key></actions>
    </binding>
    <binding_group>
      <name>menu</name>
      <enabled>false</enabled>
      <mouse_pointer>
        <controller>P1R</controller>
        <mode>wand</mode>
      </mouse_pointer>
      <binding>
        <name>Back</name>
        <conditions><button><controller>P1L</controller><which>2</which></button></conditions>
        <actions><key>esc</key></actions>
      </binding>
    </binding_group>
  </game>
</game_list>
)";

class PointerJoystickEndToEndTest : public EditorWindowTest {
protected:
    // Switches to the tab before returning its page, so buttons are clicked on the visible page.
    QWidget* page(EditorTab tab) {
        window().tabControl()->setCurrentTab(static_cast<int>(tab));
        return window().page(tab);
    }
};

TEST_F(PointerJoystickEndToEndTest, SettingsEditedThroughTheDialogsAreExactlyWhatTheEngineReads) {
    const QString path = writeFile("aim.zvk", kAim);
    // Snapshot of what the engine reads before any edit, compared with the one taken after saving.
    const std::vector<std::string> before = roundtrip::engineSnapshot(path.toStdString());
    // Queues the path for the open dialog that fileOpen shows.
    services_.chooseOpenFile(path);
    trigger("fileOpen");
    ASSERT_EQ(window().filePath(), path);

    // The game's pointer: freelook for player 2, with two freelook values and
    // Mouselook+.
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        // Mode item 3 is freelook, and player item 1 turns the controller into P2R, counted as 3
        // in the difference.
        dialogtest::choose(qttest::child<QComboBox>(dialog, "mode"), 3);
        dialogtest::choose(qttest::child<QComboBox>(dialog, "player"), 1);
        // Filter item 3 brings up the freelook panel. The max angle goes from 45 to 60 and one
        // step takes the exponent from 1.25 to 1.255.
        dialogtest::clickItem(qttest::child<QListWidget>(dialog, "modeFilter"), 3);
        dialogtest::typeAndLeave(dialogtest::numberBox(dialog, "FreelookPanel", "maxAngle"), "60");
        dialogtest::step(dialogtest::numberBox(dialog, "FreelookPanel", "exponent"), true);
        dialogtest::click(qttest::child<QCheckBox>(dialog, "useMouselookPlus"));
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    dialogtest::click(qttest::child<QToolButton>(page(EditorTab::MousePointer), "editMousePointer"));

    // The menu group's pointer: an active area set with the arrows and an
    // acceleration confirmed with Enter.
    window().setCurrentGroup("menu");
    window().RefreshAll();
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        RuledNumberBox* x = dialogtest::numberBox(dialog, "WandPanel", "activePixelsX");
        // Two upward steps take the active width from -1 to 1.
        dialogtest::step(x, true);
        dialogtest::step(x, true);
        RuledNumberBox* acceleration = dialogtest::numberBox(dialog, "WandPanel", "acceleration");
        // Enter confirms the acceleration of 0.5 here. OK is still clicked to close this dialog.
        dialogtest::typeInto(acceleration, "0.5");
        QTest::keyClick(acceleration, Qt::Key_Return);
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    dialogtest::click(qttest::child<QToolButton>(page(EditorTab::MousePointer), "editMousePointer"));

    // A new mouse-move joystick for the right hand at the game level, its
    // dead zone confirmed with Enter, which closes the dialog.
    window().setCurrentGroup("");
    window().RefreshAll();
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        // Controller item 1 gives P1R for the default Player 1, and mode item 3 is mouse_move.
        dialogtest::choose(qttest::child<QComboBox>(dialog, "controller"), 1);
        dialogtest::clickItem(qttest::child<QListWidget>(dialog, "modeList"), 3);
        dialogtest::typeAndLeave(dialogtest::numberBox(dialog, "MouseMovePanel", "speed"), "8");
        dialogtest::step(dialogtest::numberBox(dialog, "MouseMovePanel", "quickTurnDeadZone"), true);
        dialogtest::click(qttest::child<QCheckBox>(dialog, "allowConditions"));
        RuledNumberBox* deadZone = qttest::child<RuledNumberBox>(dialog, "deadZone");
        dialogtest::typeInto(deadZone, "0.1");
        // No OK click follows: in this dialog Enter both confirms the dead zone and closes the
        // dialog.
        QTest::keyClick(deadZone, Qt::Key_Return);
    });
    dialogtest::click(qttest::child<QToolButton>(page(EditorTab::Joystick), "newJoystickConfig"));

    trigger("fileSave");
    // Saving must report nothing.
    EXPECT_TRUE(takeMessages().empty());

    const std::vector<std::string> after = roundtrip::engineSnapshot(path.toStdString());
    // Controllers count P1L 0, P1R 1, P2L 2, P2R 3; the game's mode and the
    // pointer modes count mouselook 1 (pointer 3), freelook 2 (pointer 8);
    // the joystick's mouse_move is mode 3.
    EXPECT_EQ(roundtrip::lineDiff(before, after),
              (std::vector<std::string>{
                  "- g0 mode: 1",
                  "+ g0 mode: 2",
                  "- g0 pointer []: controller 1 second 1 mode 3 enabled 1 absolute 1 slide_sides 1",
                  "- g0 pointer [] locks: 0000 center 1 recenters 0 sync 1 mouselook+ 0",
                  "+ g0 pointer []: controller 3 second 1 mode 8 enabled 1 absolute 1 slide_sides 1",
                  "+ g0 pointer [] locks: 0000 center 1 recenters 0 sync 1 mouselook+ 1",
                  "- g0 pointer [] freelook: 45 35 1 1 1.25 0 1",
                  "+ g0 pointer [] freelook: 60 35 1 1 1.255 0 1",
                  "- g0 pointer [menu] pixels: -1x-1 active -1x-1",
                  "- g0 pointer [menu] sensitivity: 1 h 1 v 1 accel 0",
                  "+ g0 pointer [menu] pixels: -1x-1 active 1x-1",
                  "+ g0 pointer [menu] sensitivity: 1 h 1 v 1 accel 0.5",
                  "+ g0 joystick 1 []: mode 3 auto_bind 0 dead_zone 0.100000001 diag 1 name [] description [] test 1",
                  "+ g0 joystick 1 [] mouse move: 8 1.75 0.00499999989 1.75 2 1 1",
              }));
}

}  // namespace
}  // namespace editortest
