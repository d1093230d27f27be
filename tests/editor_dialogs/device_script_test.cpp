// A frame script named by VELKARO_DEVICE_SCRIPT drives the condition dialogs
// of the editor: with the editor's controllers set up as at start-up, a
// button pressed in the script reaches an open dialog as a button press.
#include <gtest/gtest.h>

#include "editor/dialogs/CUICondition.h"
#include "editor/main/ControllerSetUp.h"
#include "platform/tavrin/DeviceBackend.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tests/editor_dialogs/FakeEditorContext.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QTest>

#include <cstdlib>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

class PressRecorder : public CUICondition {
public:
    PressRecorder(EditorContext& context, QWidget* parent)
        : CUICondition(context, parent, QStringLiteral("Recorder"), QStringLiteral("ZVK_File_Conditions.htm")) {}
    std::vector<std::pair<int, int>> presses;

protected:
    void OnButtonPressed(int controller, uint16_t mask) override { presses.emplace_back(controller, mask); }
};

TEST(DeviceScript, AScriptedButtonReachesAnOpenConditionDialog) {
    velkarotest::TempFolder folder("velkaro-editor-script");
    // The button goes down and up every quarter second from half a second
    // after the editor's start-up: whenever the dialog opens, a press follows.
    std::string lines = "controllers 2\nframe 0\n";
    for (int ms = 500; ms < 30000; ms += 250)
        lines += "frame " + std::to_string(ms) + " P1R buttons=" + ((ms / 250) % 2 ? "0" : "0x10") + "\n";
    const std::string script = folder.write("buttons.script", lines);
    ASSERT_EQ(setenv("VELKARO_DEVICE_SCRIPT", script.c_str(), 1), 0);
    setUpEditorControllers();
    unsetenv("VELKARO_DEVICE_SCRIPT");

    FakeEditorContext context;
    PressRecorder dialog(context, nullptr);
    qttest::onNextModal([&dialog](QWidget* shown) {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.presses.empty(); }));
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    dialog.exec();
    EXPECT_EQ(qttest::dropPendingModalActions(), 0);
    EXPECT_EQ(dialog.presses, (std::vector<std::pair<int, int>>{{1, 0x10}}));

    tavrin::setBackend(nullptr);
    tavrin::simulatedDevice().reset();
}

}  // namespace
}  // namespace dialogtest
