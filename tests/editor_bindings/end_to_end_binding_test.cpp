// End to end: a binding made entirely through the page's dialogs (the
// binding dialog, the pickers, the condition's and the action's dialogs with
// their shared settings), saved with File > Save, then played by
// velkaro-replay: the engine reads it and fires it as it was configured. A
// second binding takes its conditions from the controllers' live input while
// the condition dialogs are open, and fires in the replay under that input.
#include "platform/tavrin/FrameFields.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/SimulatedDevice.h"

#include "tests/editor_bindings/BindingsPageFixture.h"

#include "editor/model/EditorGame.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/replay/ReplayProcess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace editortest {
namespace {

const char* const kEmptyGame = R"(<?xml version="1.0" encoding="UTF-8"?>
<game_list>
  <game>
    <full_name>Arena</full_name>
    <exe_name>arena</exe_name>
  </game>
</game_list>
)";

void choose(QWidget* dialog, const char* list, const QString& entry) {
    auto* box = qttest::child<QComboBox>(dialog, list);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->setCurrentIndex(index);
}


TEST_F(BindingsPageTest, ABindingMadeThroughTheDialogsFiresInTheEngineAsConfigured) {
    open(kEmptyGame, "arena.zvk");
    openBindingsTab();

    qttest::onNextModal([](QWidget* dialog) {
        typeInto(dialog, "nameBox", "Grenade");
        clickDialogButton(dialog, "ok");
    });
    clickButton("newBinding");
    ASSERT_EQ(shownBindings(), (std::vector<std::string>{"Grenade"}));

    qttest::onNextModal([](QWidget* picker) {
        choose(picker, "typeBox", "Button Press");
        clickDialogButton(picker, "ok");
    });
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        choose(dialog, "hand", "Right");
        choose(dialog, "button", "1");
        choose(dialog, "filter", "on_rise");
        clickDialogButton(dialog, "ok");
    });
    clickButton("newCondition");

    qttest::onNextModal([](QWidget* picker) {
        choose(picker, "typeBox", "Key");
        clickDialogButton(picker, "ok");
    });
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_G);  // a new key dialog awaits a key
        dialogtest::typeAndLeave(dialog, "autoOff", "30");
        clickDialogButton(dialog, "ok");
    });
    clickButton("newAction");
    EXPECT_EQ(cells(conditionsList()), (std::vector<std::string>{"Button 1|P1R||On Press"}));
    EXPECT_EQ(cells(actionsList()), (std::vector<std::string>{"Key|g"}));

    trigger("fileSave");
    EXPECT_TRUE(takeMessages().empty());
    const std::string saved = readFile(window().filePath());
    EXPECT_NE(saved.find("<name>Grenade</name>"), std::string::npos) << saved;

    // Button 1 of the right controller goes down at 10 ms and stays down: the
    // key goes down on the press, and the auto-off releases it at the first
    // tick more than 30 ms later.
    const replay_test::ReplayResult played = replay_test::runReplay(
        {"--script", "{script}", window().filePath().toStdString()}, {},
        "window arena Arena\n"
        "frame 0\n"
        "frame 5\n"
        "frame 10 P1R buttons=0x20\n"
        "frame 15\nframe 20\nframe 25\nframe 30\nframe 35\nframe 40\nframe 45\nframe 50\n"
        "frame 55 P1R buttons=0\n"
        "frame 60\n");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.err, "");
    EXPECT_EQ(replay_test::lines(played.out),
              (std::vector<std::string>{"0 active Arena", "10 key g 1 0", "45 key g 0 1"}));
}

// The controllers' input as frame-script fields: the same text moves the
// simulated device while a dialog is open and the replay's controllers.
const char* const kPressButton1 = "P1R buttons=0x20";
const char* const kPullRightTrigger = "P1R trigger=0.6";
const char* const kPushRightStickDown = "P1R joy=0,-1";

// Puts the fields onto the simulated device's frame with both controllers
// active; the open dialog's 5 ms capture ticks see it from then on.
void holdOnDevice(const std::string& fields) {
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript("frame 0 " + fields + "\n");
    ASSERT_TRUE(parsed.ok()) << fields;
    ASSERT_EQ(parsed.commands.size(), 1u);
    tavrin::SimulatedDevice& device = tavrin::simulatedDevice();
    _tavrinAllControllerData frame = device.frame();
    tavrin::applyFrameFields(std::get<tavrin::FrameCommand>(parsed.commands[0].action), frame);
    device.setFrame(frame);
    device.setActiveControllers(2);
}

// Picks the condition kind, then in its dialog does with the controllers what
// `fields` says, waits until the dialog shows `captured` in its Controller
// and `list` lists, and confirms.
void captureCondition(const QString& kind, const std::string& fields, const char* list, const QString& captured,
                      const QString& hand) {
    qttest::onNextModal([kind](QWidget* picker) {
        choose(picker, "typeBox", kind);
        dialogtest::click(picker, "ok");
    });
    qttest::onNextModal([=](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        tavrin::simulatedDevice().reset();
        holdOnDevice(fields);
        auto* handBox = qttest::child<QComboBox>(dialog, "hand");
        auto* capturedBox = qttest::child<QComboBox>(dialog, list);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return handBox->currentText() == hand && capturedBox->currentText() == captured;
        })) << fields;
        tavrin::simulatedDevice().setActiveControllers(0);
        dialogtest::click(dialog, "ok");
    });
}

// The simulated device serves the dialogs for the test's length.
struct SimulatedControllers {
    SimulatedControllers() {
        tavrin::useSimulatedDevice().reset();
        tavrin::simulatedDevice().setActiveControllers(0);  // nothing to capture until a dialog is open
    }
    ~SimulatedControllers() {
        tavrin::setBackend(nullptr);
        tavrin::simulatedDevice().reset();
    }
};

TEST_F(BindingsPageTest, ABindingWhoseConditionsWereCapturedLiveFiresUnderTheSameInput) {
    const SimulatedControllers controllers;
    open(kEmptyGame, "arena.zvk");
    openBindingsTab();

    qttest::onNextModal([](QWidget* dialog) {
        typeInto(dialog, "nameBox", "Slide");
        clickDialogButton(dialog, "ok");
    });
    clickButton("newBinding");

    captureCondition("Button Press", kPressButton1, "button", "1", "Right");
    clickButton("newCondition");
    captureCondition("Trigger Press", kPullRightTrigger, "hand", "Right", "Right");
    clickButton("newCondition");
    // The engine tests a stick only through its joystick configuration: the
    // new joystick condition's offer of one is taken with the defaults.
    services_.answer(true);
    captureCondition("Joystick Press Direction", kPushRightStickDown, "direction", "down", "Right");
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        dialogtest::click(dialog, "ok");
    });
    clickButton("newCondition");
    EXPECT_EQ(takeMessages().size(), 1u);  // the offer
    openBindingsTab();
    qttest::onNextModal([](QWidget* picker) {
        choose(picker, "typeBox", "Key");
        clickDialogButton(picker, "ok");
    });
    qttest::onNextModal([](QWidget* dialog) {
        dialogtest::waitActive(dialog);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_G);
        clickDialogButton(dialog, "ok");
    });
    clickButton("newAction");
    EXPECT_EQ(qttest::dropPendingModalActions(), 0);
    EXPECT_EQ(cells(conditionsList()), (std::vector<std::string>{"Button 1|P1R||Press", "Trigger|P1R||Press",
                                                                  "Joystick|P1R|down|Press"}));

    trigger("fileSave");
    EXPECT_TRUE(takeMessages().empty());

    // The button alone fires nothing; pressed with the trigger pulled and the
    // stick pushed it puts the key down, and letting it go lets the key up.
    const std::string same = std::string(kPullRightTrigger) + " " + kPushRightStickDown;
    const replay_test::ReplayResult played = replay_test::runReplay(
        {"--script", "{script}", window().filePath().toStdString()}, {},
        "window arena Arena\n"
        "frame 0\n"
        "frame 5 " + std::string(kPressButton1) + "\n"
        "frame 10 P1R buttons=0\n"
        "frame 15 " + same + "\n"
        "frame 20 " + kPressButton1 + "\n"
        "frame 25\n"
        "frame 30 P1R buttons=0\n"
        "frame 35\n");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.err, "");
    EXPECT_EQ(replay_test::lines(played.out),
              (std::vector<std::string>{"0 active Arena", "20 key g 1 0", "30 key g 0 1"}));
}

}  // namespace
}  // namespace editortest
