// End to end: a binding made entirely through the page's dialogs (the
// binding dialog, the pickers, the condition's and the action's dialogs with
// their shared settings), saved with File > Save, then played by
// velkaro-replay: the engine reads it and fires it as it was configured.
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

}  // namespace
}  // namespace editortest
