// Creating and editing conditions and actions from the Bindings page: the
// picker's choice makes an object of its type, its dialog (here the generic
// form, or a registered dialog) fills it, the page stores it and marks the
// last row; Cancel in the picker or the dialog changes nothing; a new
// joystick condition lets the main window offer a joystick configuration.
#include "tests/editor_bindings/BindingsPageFixture.h"

#include "editor/dialogs/CUIAction.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/main/CGameTabCtrl.h"
#include "editor/main/EditorContext.h"
#include "editor/model/Conditions.h"
#include "editor/model/EditorGame.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace editortest {
namespace {

using Rows = std::vector<std::string>;
using namespace velkaro::editor;

// Chooses a name in the picker and confirms it.
std::function<void(QWidget*)> pick(const char* type) {
    // The handler keeps only the pointer, so `type` must outlive the queued modal, as a string
    // literal does. If the picker lacks the name, findText gives -1 and the expectation reports
    // the name. The box is then cleared and Cancel closes the picker, so an empty choice is never
    // confirmed.
    return [type](QWidget* picker) {
        auto* box = qttest::child<QComboBox>(picker, "typeBox");
        const int index = box->findText(type);
        EXPECT_GE(index, 0) << type;
        box->setCurrentIndex(index);
        EditorWindowTest::clickDialogButton(picker, index >= 0 ? "ok" : "cancel");
    };
}

// Focus first, then select everything, so the typed keys replace the old text instead of adding to
// it. For example, a keyBox holding "r" retyped with "f" ends as "f".
void retype(QWidget* dialog, const char* box, const QString& text) {
    auto* edit = qttest::child<QLineEdit>(dialog, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST_F(BindingsPageTest, ANewConditionIsMadeOfThePickedTypeAndStoredLast) {
    // Handlers answer modals in the order they are queued. The picker comes first, then the dialog
    // of the chosen type.
    qttest::onNextModal(pick("Distance To Base"));
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Distance To Base Condition");
        // Index 1 of the hand box is what the stored condition later reports as controller "P1R".
        qttest::child<QComboBox>(dialog, "hand")->setCurrentIndex(1);
        dialogtest::typeAndLeave(dialog, "distance", "400");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    // The new condition goes to the selected binding, so Jump's row must be clicked before the
    // command runs.
    clickRow(bindingsList(), 0);
    clickButton("newCondition");

    const EditorBinding& jump = *page().bindings()[0];
    // Jump starts with three conditions, so the new one is fourth. That is index 3, the row that
    // ends up highlighted.
    EXPECT_EQ(conditionKinds(jump), (Rows{"button", "joystick", "trigger", "distance_to_base"}));
    const auto* added = dynamic_cast<const DistanceToBaseCondition*>(jump.getConditions().back());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getController(), "P1R");
    EXPECT_EQ(added->getDistance(), "400");
    EXPECT_EQ(highlighted(bindingsList()), 0);
    EXPECT_EQ(highlighted(conditionsList()), 3);
    EXPECT_EQ(cells(conditionsList()).back(), "DistanceToBase|P1R||Press");
}

TEST_F(BindingsPageTest, ANewJoystickConditionLetsTheJoystickPageOfferAConfiguration) {
    qttest::onNextModal(pick("Joystick Press Direction"));
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    // The offer that a new joystick condition raises is answered No. No configuration dialog is
    // queued, and only the message is recorded.
    services_.answer(false);
    clickRow(bindingsList(), 1);
    clickButton("newCondition");
    // Crouch held only its button before, so the joystick condition is its second and last.
    EXPECT_EQ(conditionKinds(*page().bindings()[1]), (Rows{"button", "joystick"}));
    EXPECT_EQ(takeMessages(), (Rows{"Warning: You have not set up any joystick configurations. Do you want to set "
                                    "one up now? "}));

    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    doubleClickRow(conditionsList(), 1);  // editing one asks nothing
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(BindingsPageTest, AfterAConfigurationIsSetUpTheBindingsPageShowsTheSameBindingAndItsNewCondition) {
    using velkaro::editor::EditorTab;
    clickRow(bindingsList(), 1);
    qttest::onNextModal(pick("Joystick Press Direction"));
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    // This Yes makes a third modal follow the condition dialog: the joystick configuration,
    // handled next.
    services_.answer(true);
    qttest::onNextModal([](QWidget* configuration) {
        EXPECT_EQ(configuration->windowTitle(), "Joystick Configuration");
        EditorWindowTest::clickDialogButton(configuration, "ok");
    });
    clickButton("newCondition");
    // The single message is the offer. Confirming the configuration dialog adds exactly one
    // configuration to the game.
    EXPECT_EQ(takeMessages().size(), 1u);
    EXPECT_EQ(game().getJoystickConfigs().size(), 1u);

    // Back where the user was: the Bindings page, Crouch, its new condition.
    EXPECT_EQ(window().tabControl()->currentTab(), static_cast<int>(EditorTab::Bindings));
    EXPECT_TRUE(page().isVisible());
    // Both the mark and the highlight must come back on Crouch after the round trip through the
    // configuration. Otherwise the next command would go to another binding.
    EXPECT_EQ(marked(bindingsList()), 1);
    EXPECT_EQ(highlighted(bindingsList()), 1);
    EXPECT_EQ(conditionKinds(*page().bindings()[1]), (Rows{"button", "joystick"}));
    EXPECT_EQ(cells(conditionsList()).size(), 2u);
    EXPECT_EQ(marked(conditionsList()), 1);
    EXPECT_EQ(highlighted(conditionsList()), 1);

    // So the next command goes to Crouch.
    qttest::onNextModal(pick("Trigger Press"));
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    clickButton("newCondition");
    EXPECT_EQ(conditionKinds(*page().bindings()[1]), (Rows{"button", "joystick", "trigger"}));
}

TEST_F(BindingsPageTest, CancelInThePickerOrTheDialogMakesNothing) {
    clickRow(bindingsList(), 1);
    // Cancel in the picker means no condition dialog opens, so no second handler is queued for
    // this attempt.
    qttest::onNextModal([](QWidget* picker) { EditorWindowTest::clickDialogButton(picker, "cancel"); });
    clickButton("newCondition");
    qttest::onNextModal(pick("Trigger Press"));
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "cancel"); });
    clickButton("newCondition");
    qttest::onNextModal(pick("Mouse Wheel"));
    // Escape in the action dialog counts as Cancel, just as the button does.
    qttest::onNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    clickButton("newAction");
    const EditorBinding& crouch = *page().bindings()[1];
    // After three abandoned attempts, Crouch still has only its original button condition and key
    // "c".
    EXPECT_EQ(conditionKinds(crouch), (Rows{"button"}));
    EXPECT_EQ(actionKinds(crouch), (Rows{"key:c"}));
}

TEST_F(BindingsPageTest, EditingAConditionInTheMiddleMarksTheLastRowAndCancelKeepsItsTexts) {
    clickRow(bindingsList(), 0);
    EditorBinding& jump = *page().bindings()[0];
    // The dialog opened by the double click on row 1 is filled from Jump's joystick condition,
    // hence "up" and "on_rise".
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "direction")->currentText(), "up");
        EXPECT_EQ(qttest::child<QComboBox>(dialog, "filter")->currentText(), "on_rise");
        qttest::child<QComboBox>(dialog, "direction")->setCurrentIndex(6);  // down_left
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    doubleClickRow(conditionsList(), 1);
    EXPECT_EQ(cells(conditionsList())[1], "Joystick|P1L|down_left|On Press");
    // Row 1 was edited, yet the highlight lands on row 2, the last of Jump's three conditions.
    EXPECT_EQ(highlighted(conditionsList()), 2);
    EXPECT_TRUE(focused(conditionsList()));

    qttest::onNextModal([](QWidget* dialog) {
        qttest::child<QComboBox>(dialog, "direction")->setCurrentIndex(3);  // right
        // Both boxes are changed before Cancel, so the checks below prove neither change reached
        // the condition.
        qttest::child<QComboBox>(dialog, "filter")->setCurrentIndex(7);
        EditorWindowTest::clickDialogButton(dialog, "cancel");
    });
    doubleClickRow(conditionsList(), 1);
    // The static_cast is valid only because row 1 was shown above to be the joystick condition.
    const auto* joystick = static_cast<const JoystickCondition*>(jump.getConditions()[1]);
    EXPECT_EQ(joystick->getDirection(), "down_left");
    EXPECT_EQ(joystick->getFilter(), "on_rise");

    // Double clicks below the rows open nothing.
    for (QTreeWidget* list : {conditionsList(), actionsList()}) {
        // The point lies 3 pixels above the viewport's bottom edge, below the rows. No handler is
        // queued, so nothing is expected to open.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 3));
    }
}

TEST_F(BindingsPageTest, ActionsAreMadeAndEditedThroughTheirDialogs) {
    clickRow(bindingsList(), 2);
    // "Key Grid" in the picker makes an ActionGridAction, whose dialog titles itself "ActionGrid
    // Editor".
    qttest::onNextModal(pick("Key Grid"));
    qttest::onNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "ActionGrid Editor");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    clickButton("newAction");
    const EditorBinding& reload = *page().bindings()[2];
    // Reload starts with one key action, so the grid action is second. Its row is empty after
    // "ActionGrid".
    ASSERT_EQ(reload.getActions().size(), 2u);
    EXPECT_NE(dynamic_cast<const ActionGridAction*>(reload.getActions()[1]), nullptr);
    EXPECT_EQ(cells(actionsList()), (Rows{"Key|r", "ActionGrid|"}));
    EXPECT_EQ(highlighted(actionsList()), 1);

    qttest::onNextModal([](QWidget* dialog) {
        // The key box is retyped from "r" to "f", and the delay is typed and left so the field
        // commits "120".
        retype(dialog, "keyBox", "f");
        dialogtest::typeAndLeave(dialog, "delayOn", "120");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    doubleClickRow(actionsList(), 0);
    EXPECT_EQ(actionKinds(reload), (Rows{"key:f", "action_grid:"}));
    EXPECT_EQ(reload.getActions()[0]->getDelayOn(), "120");
    // Editing row 0 still leaves the highlight on row 1, the last action.
    EXPECT_EQ(highlighted(actionsList()), 1);
}

// A dialog with defaults of its own, registered for the page's factory.
class WheelDialog : public CUIAction {
public:
    WheelDialog(EditorContext& context, QWidget* parent)
        : CUIAction(context, parent, QStringLiteral("Wheel"), QStringLiteral("ZVK_File_Actions_MouseWheel.htm")) {}
    // A new action gets this default, because no action is read into the dialog before it opens.
    std::string direction = "down";
    // The "!" tells a value read from an action apart from the default: an action holding "down"
    // comes back as "down!" after an edit confirmed with OK.
    void readFrom(const MouseWheelAction& action) { direction = action.getDirection() + "!"; }
    void writeTo(MouseWheelAction& action) const { action.setDirection(direction); }
};

TEST_F(BindingsPageTest, TheFactorysDialogsServeThePage) {
    DialogFactory factory;
    // The registration maps MouseWheelAction to WheelDialog, so the page opens this dialog instead
    // of the generic form.
    factory.addActionDialog<MouseWheelAction, WheelDialog>();
    page().setDialogFactory(factory);
    clickRow(bindingsList(), 1);
    qttest::onNextModal(pick("Mouse Wheel"));
    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    clickButton("newAction");
    const EditorBinding& crouch = *page().bindings()[1];
    EXPECT_EQ(actionKinds(crouch), (Rows{"key:c", "mouse_wheel:down"}));  // the dialog's own default

    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    doubleClickRow(actionsList(), 1);
    EXPECT_EQ(actionKinds(crouch), (Rows{"key:c", "mouse_wheel:down!"}));  // seeded from the action
}

// The page on its own, in a context that records what the page asks of the
// main window.
class RecordingContext : public EditorContext {
public:
    // The game gets one binding, "Move", and one binding group with empty name and description.
    // The group index is rebuilt after both are added.
    RecordingContext() {
        auto binding = std::make_unique<EditorBinding>();
        binding->setName("Move");
        game.addBinding(std::move(binding));
        game.addBindingGroup("", "");
        game.rebuildGroupIndex();
    }
    // The overrides are const, but they hand out a mutable game, hence the const_cast.
    std::vector<EditorGame*> games() const override { return {const_cast<EditorGame*>(&game)}; }
    EditorGame* currentGame() const override { return const_cast<EditorGame*>(&game); }
    void setCurrentGame(EditorGame*) override {}
    std::string currentGroup() const override { return {}; }
    void setCurrentGroup(const std::string&) override {}
    void appendTrace(const std::string& line) override { trace.push_back(line); }
    const std::vector<std::string>& traceLines() const override { return trace; }
    // Until a test sets `page`, refreshing does nothing. When it is set, the page shows the game
    // with the empty group.
    void RefreshAll() override {
        if (page) page->SetGroup(&game, "");
    }
    // Each checked condition is recorded instead of being offered a configuration, so the test can
    // compare pointers.
    void CheckJoystickConfig(CZVKCondition* condition) override { joystickChecks.push_back(condition); }
    QTreeWidget* gamesListWidget() override { return nullptr; }
    QTreeWidget* bindingGroupListWidget() override { return nullptr; }
    EditorServices& services() override { return fakeServices; }

    EditorGame game;
    CBindingsDlg* page = nullptr;
    std::vector<CZVKCondition*> joystickChecks;
    std::vector<std::string> trace;
    FakeEditorServices fakeServices;
};

TEST(BindingsPageAlone, OnlyANewJoystickConditionAsksForAJoystickConfiguration) {
    RecordingContext context;
    CBindingsDlg page(context, nullptr);
    // `page` must be set before RefreshAll, which would otherwise leave the page without a game to
    // show.
    context.page = &page;
    page.show();
    context.RefreshAll();
    // A button condition and then a joystick condition are added through the page's handler, each
    // picked and confirmed.
    for (const char* type : {"Button Press", "Joystick Press Direction"}) {
        qttest::onNextModal(pick(type));
        qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
        page.OnNewCondition();
    }
    const std::vector<CZVKCondition*> conditions = context.game.getBindings()[0]->getConditions();
    ASSERT_EQ(conditions.size(), 2u);
    // Only the second stored condition, the joystick one, was passed to the check, and it was
    // passed as the very object stored.
    EXPECT_EQ(context.joystickChecks, std::vector<CZVKCondition*>{conditions[1]});

    qttest::onNextModal([](QWidget* dialog) { EditorWindowTest::clickDialogButton(dialog, "ok"); });
    // Editing the joystick condition adds no further check.
    page.OnEditCondition(1);
    EXPECT_EQ(context.joystickChecks.size(), 1u);
    // Dropping none shows every queued handler found its modal.
    EXPECT_EQ(qttest::dropPendingModalActions(), 0);
}

}  // namespace
}  // namespace editortest
