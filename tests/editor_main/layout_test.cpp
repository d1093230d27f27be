// Every window of the editor holds its layout: at its minimum size and at
// the size it opens with, each page and dialog shows every visible control
// inside the window, and no two controls cover each other.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/CDefaultMouseModeDlg.h"
#include "editor/dialogs/CGUIBinding.h"
#include "editor/dialogs/CGUIMousePointer.h"
#include "editor/dialogs/CGUINewJoystickDlg.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/ConditionTypes.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/actions/CGUIGridAutoPopulate.h"
#include "editor/main/CAboutDlg.h"
#include "editor/main/CGUIDeleteBindingGroupDlg.h"
#include "editor/main/CGameTabCtrl.h"
#include "editor/main/CNameDlg.h"
#include "editor/model/CZVKAction.h"
#include "editor/model/CZVKCondition.h"
#include "tests/editor_dialogs/FakeEditorContext.h"
#include "tests/qt_support/LayoutFaults.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include <functional>
#include <string>

namespace editortest {
namespace {

using namespace velkaro::editor;

// A game with something on every page: a mouse pointer, two joystick
// configurations, bindings with several conditions and actions.
const char* const kFullGame = R"(<?xml version="1.0" encoding="UTF-8"?>
<game_list>
  <game>
    <full_name>A game whose name is long enough to fill its box</full_name>
    <author>Author</author>
    <description>Several lines of description.
Second line.</description>
    <exe_name>game.exe</exe_name>
    <window_title_match>Game</window_title_match>
    <game_type>fps</game_type>
    <game_mode>dual_analog</game_mode>
    <mouse_pointer><controller>P1R</controller><mode>wand</mode></mouse_pointer>
    <joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>
    <joystick_config><controller>P2R</controller><mode>mouse_move</mode></joystick_config>
    <binding>
      <name>A binding with a long name</name>
      <conditions>
        <button><controller>P1R</controller><which>1</which></button>
        <joystick><controller>P1L</controller><direction>up</direction></joystick>
      </conditions>
      <actions><key>space</key><mouse_wheel><direction>up</direction></mouse_wheel></actions>
    </binding>
    <binding><name>Second</name></binding>
  </game>
</game_list>
)";

// Opens one window, hands it to the check while it is on the screen, then
// closes it.
using Check = std::function<void(QWidget&)>;
// Pairs the name used in fault reports with a function that opens the window and passes it to a
// Check.
struct Window {
    std::string name;
    std::function<void(const Check&)> open;
};

class LayoutTest : public EditorWindowTest {
protected:
    // The faults of the window at its minimum size and at the size it
    // opened with, each line prefixed with the window's name and the size.
    void collectFaults(const std::string& name, QWidget& window) {
        // The window is shown first because geometry checks need a window on the screen.
        if (!window.isVisible()) window.show();
        settle();
        // The opening size is taken before any resize so that it can be checked and then restored.
        const QSize opened = window.size();
        QSize smallest = window.minimumSize();
        // An empty minimumSize means no minimum was set, so the layout's minimumSizeHint stands in
        // for it.
        if (smallest.isEmpty()) smallest = window.minimumSizeHint();
        for (const QSize size : {smallest, opened}) {
            window.resize(size);
            settle();
            // The label reads back the actual size, which may differ from the one requested when
            // the window refuses to go smaller.
            const QString at = QStringLiteral(" at %1x%2: ").arg(window.width()).arg(window.height());
            for (const QString& fault : qttest::layoutFaults(window)) {
                faults_.push_back(name + at.toStdString() + fault.toStdString());
            }
        }
        // The opening size is restored, so later checks of the same main window start from it.
        window.resize(opened);
    }

    // Lets the layouts finish: a nested layout's request reaches its parent
    // only in the next pass over the posted events, so one pass may leave a
    // group box at its old size around a grown control.
    static void settle() {
        // Eight passes put a fixed bound on the wait, enough for requests that climb through
        // several nested layouts.
        for (int pass = 0; pass < 8; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    // A modal dialog that the code under test opens: checked, then closed.
    void checkNextModal(const std::string& name) {
        // The check runs inside the handler while the modal dialog is up. Rejecting the dialog
        // then closes it so the code that opened it can return.
        qttest::onNextModal([this, name](QWidget* dialog) {
            collectFaults(name, *dialog);
            static_cast<QDialog*>(dialog)->reject();
        });
    }

    void showTab(EditorTab tab) {
        window().tabControl()->setCurrentTab(static_cast<int>(tab));
        // OnSelectionChanged is called after the tab is set, so the window switches to that tab's
        // page before it is checked.
        window().tabControl()->OnSelectionChanged();
    }

    // Faults from every window accumulate here and are reported together at the end, so one run
    // lists them all.
    std::vector<std::string> faults_;
    // Supplies the editor context that DialogFactory needs to open the action and condition
    // dialogs.
    dialogtest::FakeEditorContext context_;
};

TEST_F(LayoutTest, EveryPageAndDialogKeepsItsControlsApartAndInsideAtItsMinimumAndItsOpeningSize) {
    // Wraps a factory: the dialog is made, shown without a modal loop and checked, and it is
    // destroyed with its unique_ptr when the lambda returns.
    const auto dialog = [](auto make) {
        return [make](const Check& check) {
            auto shown = make();
            shown->show();
            check(*shown);
        };
    };
    // Order matters. The main window is checked before any game is opened, and the pages after
    // Game Info rely on kFullGame, which the Game Info entry opens.
    std::vector<Window> windows = {
        {"main window without a game", [this](const Check& check) { check(window()); }},
        {"Game Info page",
         [this](const Check& check) {
             open(kFullGame);
             showTab(EditorTab::GameInfo);
             check(window());
         }},
        {"Mouse Pointer page",
         [this](const Check& check) {
             showTab(EditorTab::MousePointer);
             check(window());
         }},
        {"Joystick page",
         [this](const Check& check) {
             showTab(EditorTab::Joystick);
             check(window());
         }},
        {"Bindings page",
         [this](const Check& check) {
             showTab(EditorTab::Bindings);
             check(window());
         }},
        {"binding group name dialog", dialog([this] {
             auto made = std::make_unique<CNameDlg>(services_, &window());
             // This variant shows the Enabled box, as the binding group name dialog does.
             made->m_showEnabled = true;
             return made;
         })},
        {"executable name dialog", dialog([this] {
             auto made = std::make_unique<CNameDlg>(services_, &window());
             // The filter settings set up the name dialog used for executable names, as distinct
             // from the group-name and window-title variants.
             made->m_filterDescription = QStringLiteral("Executable Files");
             made->m_fileExtension = QStringLiteral("exe");
             return made;
         })},
        {"window title dialog", dialog([this] {
             auto made = std::make_unique<CNameDlg>(services_, &window());
             made->m_pickWindowTitle = true;
             return made;
         })},
        {"Delete Binding Group dialog",
         dialog([this] { return std::make_unique<CGUIDeleteBindingGroupDlg>(&window()); })},
        {"About dialog", dialog([this] { return std::make_unique<CAboutDlg>(&window()); })},
        {"Binding dialog", dialog([this] { return std::make_unique<CGUIBinding>(services_, &window()); })},
        {"New Action picker", dialog([this] { return std::make_unique<CNewActionDlg>(services_, &window()); })},
        {"New Condition picker", dialog([this] { return std::make_unique<CNewConditionDlg>(services_, &window()); })},
        {"joystick configuration dialog",
         dialog([this] { return std::make_unique<CGUINewJoystickDlg>(services_, &window()); })},
        {"joystick configuration dialog, mouse move", dialog([this] {
             auto made = std::make_unique<CGUINewJoystickDlg>(services_, &window());
             // A separate entry checks the dialog with its mode set to "mouse_move".
             made->m_settings.mode = "mouse_move";
             return made;
         })},
        {"Default Mouse Pointer Mode dialog",
         dialog([this] { return std::make_unique<CDefaultMouseModeDlg>(&window()); })},
        {"Auto Populate Grid dialog",
         dialog([this] { return std::make_unique<CGUIGridAutoPopulate>(&window(), [](int, int) {}); })},
    };
    // There is one entry per mode, so the dialog is checked after each SetMode.
    for (const char* mode : {"wand", "mouselook", "freelook", "hybrid"}) {
        windows.push_back({std::string("mouse pointer dialog, ") + mode, dialog([this, mode] {
                               auto made = std::make_unique<CGUIMousePointer>(services_, &window());
                               made->SetMode(mode);
                               return made;
                           })});
    }
    // Every action and condition the pickers offer, in the dialog that
    // edits it.
    for (const ActionType& type : actionTypes()) {
        const std::string name = std::string("action dialog ") + type.displayName;
        // These entries ignore the Check they receive. editAction opens the edit dialog as a modal
        // window, which the handler registered by checkNextModal checks and closes.
        windows.push_back({name, [this, &type, name](const Check&) {
                               checkNextModal(name);
                               const std::unique_ptr<CZVKAction> action = type.create();
                               DialogFactory::standard().editAction(context_, &window(), *action, true);
                           }});
    }
    for (const ConditionType& type : conditionTypes()) {
        const std::string name = std::string("condition dialog ") + type.displayName;
        windows.push_back({name, [this, &type, name](const Check&) {
                               checkNextModal(name);
                               const std::unique_ptr<CZVKCondition> condition = type.create();
                               DialogFactory::standard().editCondition(context_, &window(), *condition, true);
                           }});
    }

    // Each window is opened in turn, and its faults are recorded under its own name.
    for (const Window& shown : windows) {
        shown.open([this, &shown](QWidget& opened) { collectFaults(shown.name, opened); });
    }
    std::string report;
    for (const std::string& fault : faults_) report += fault + "\n";
    // The message gives the fault count followed by one line per fault.
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " faults:\n" << report;
}

}  // namespace
}  // namespace editortest
