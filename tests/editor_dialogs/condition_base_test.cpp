// The condition dialog base through the dialog factory and on its own: the
// "Advanced Settings" panel shows a condition's six shared texts and stores
// them on OK, Enter on the panel ends nothing and Escape cancels, F1 answers
// by control, the trace lines of seeding; and live input from the simulated
// device: each button edge reported once under its controller number, in a
// fixed order, only while exactly two controllers are active and no setup
// runs, from the 5 ms timer while the dialog is open and never after.
#include <gtest/gtest.h>

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ConditionSettings.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

// A dialog of one own text that records the live input it is told about.
class ButtonDialog : public CUICondition {
public:
    ButtonDialog(EditorContext& context, QWidget* parent)
        : CUICondition(context, parent, QStringLiteral("Button"), QStringLiteral("ZVK_File_Conditions_Button_Press.htm")) {
        // The own box is named "which", with 1500 as its control number, outside the shared panel.
        m_box = identify(new QLineEdit(ownArea()), "which", 1500);
        (new QHBoxLayout(ownArea()))->addWidget(m_box);
    }
    std::string which = "1";
    void readFrom(const ButtonCondition& condition) { which = condition.getWhich(); }
    void writeTo(ButtonCondition& condition) const { condition.setWhich(which); }

    // Pairs of controller number and button mask, in the order the base reports them.
    std::vector<std::pair<int, int>> presses;
    // Slot 1's trigger from each frame the base passes on, one entry per frame delivered.
    std::vector<float> rightTriggers;

protected:
    void OnInitDialog() override {
        CUICondition::OnInitDialog();
        m_box->setText(QString::fromStdString(which));
    }
    void OnOK() override {
        which = m_box->text().toStdString();
        CUICondition::OnOK();
    }
    void OnButtonPressed(int controller, uint16_t mask) override { presses.emplace_back(controller, mask); }
    void OnControllerData(const _tavrinAllControllerData& frame) override {
        rightTriggers.push_back(frame.controllers[1].trigger);
    }

private:
    QLineEdit* m_box;
};

using Presses = std::vector<std::pair<int, int>>;

class ConditionBaseTest : public testing::Test {
protected:
    // Each test starts from a reset simulated device and a hidden controller menu; a visible menu
    // counts as setup running.
    ConditionBaseTest() {
        factory_.addConditionDialog<ButtonCondition, ButtonDialog>();
        device_.reset();
        tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
    }
    // Hides the menu again and removes the backend, so the shared singleton state does not carry
    // into the next test.
    ~ConditionBaseTest() override {
        tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
        tavrin::setBackend(nullptr);
    }

    bool edit(std::function<void(QWidget*)> driver, bool isNew = false) {
        return driveModal(std::move(driver),
                          [&] { return factory_.editCondition(context_, nullptr, condition_, isNew); });
    }
    ConditionSettings stored() const { return ConditionSettings::of(condition_); }

    // Sets the buttons of a slot of the device's frame.
    void press(int slot, uint32_t buttons) {
        // Copies the whole frame and changes one slot, so the other slot keeps its buttons.
        _tavrinAllControllerData frame = device_.frame();
        frame.controllers[slot].buttons = buttons;
        device_.setFrame(frame);
    }

    FakeEditorContext context_;
    DialogFactory factory_;
    ButtonCondition condition_;
    // Members initialise in declaration order before the constructor body, so device_ is bound
    // before reset() is called.
    tavrin::SimulatedDevice& device_ = tavrin::useSimulatedDevice();
};

QComboBox* filterList(QWidget* dialog) { return qttest::child<QComboBox>(dialog, "filter"); }

// Exact filter names select entries 4, 7 and 1. "Hold" differs only in case, and like the empty
// and unknown texts it selects entry 0; OK then stores "normal".
TEST_F(ConditionBaseTest, FilterEntriesFollowTheTextExactly) {
    const struct {
        const char* filter;
        int entry;
        const char* stored;
    } cases[] = {
        {"hold", 4, "hold"},       {"on_double_tap", 7, "on_double_tap"}, {"inverted", 1, "inverted"},
        {"Hold", 0, "normal"},     {"", 0, "normal"},                     {"bogus", 0, "normal"},
    };
    for (const auto& c : cases) {
        condition_.setFilter(c.filter);
        ASSERT_TRUE(edit([&](QWidget* dialog) {
            EXPECT_EQ(filterList(dialog)->currentIndex(), c.entry) << c.filter;
            click(dialog, "ok");
        }));
        EXPECT_EQ(condition_.getFilter(), c.stored);
    }
}

TEST_F(ConditionBaseTest, ANewConditionOpensWithTheDefaultsAndStoresWhatIsChosen) {
    // These values are ignored because the condition is opened as new: the boxes show 250 and the
    // flags are unticked.
    condition_.setHoldDuration("900");
    condition_.setHidden("true");
    ASSERT_TRUE(edit(
        [](QWidget* dialog) {
            EXPECT_EQ(filterList(dialog)->currentText(), "normal");
            EXPECT_EQ(field(dialog, "doubleTapTime")->text(), "250");
            EXPECT_EQ(field(dialog, "holdDuration")->text(), "250");
            for (const char* name : {"hidden", "inverted", "doubleTap"}) EXPECT_FALSE(box(dialog, name)->isChecked());
            filterList(dialog)->setCurrentIndex(5);
            typeAndLeave(dialog, "holdDuration", "400");
            // Only digits are kept from "a3x00", so 300 is stored; entry 5 is stored as "on_hold".
            typeAndLeave(dialog, "doubleTapTime", "a3x00");
            QTest::mouseClick(box(dialog, "inverted"), Qt::LeftButton);
            QTest::mouseClick(box(dialog, "doubleTap"), Qt::LeftButton);
            click(dialog, "ok");
        },
        true));
    ConditionSettings expected;
    expected.filter = "on_hold";
    expected.holdDuration = "400";
    expected.doubleTapTime = "300";
    expected.inverted = "true";
    expected.doubleTap = "true";
    EXPECT_EQ(stored(), expected);
}

TEST_F(ConditionBaseTest, EnterOnThePanelEndsNothingEscapeCancels) {
    condition_.setWhich("2");
    ASSERT_FALSE(edit([](QWidget* dialog) {
        field(dialog, "holdDuration")->setFocus();
        // Return in a time box and Enter in the filter list keep the dialog open. Escape on the
        // hidden box rejects it, so the tick and the 99 are dropped and "which" stays "2".
        QTest::keyClick(field(dialog, "holdDuration"), Qt::Key_Return);
        QTest::keyClick(filterList(dialog), Qt::Key_Enter);
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(box(dialog, "hidden"), Qt::LeftButton);
        typeAndLeave(dialog, "doubleTapTime", "99");
        QTest::keyClick(box(dialog, "hidden"), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    }));
    EXPECT_EQ(stored(), ConditionSettings());
    EXPECT_EQ(condition_.getWhich(), "2");
}

TEST_F(ConditionBaseTest, F1AndTheTraceOfSeeding) {
    condition_.setHoldDuration("300");
    condition_.setFilter("on_rise");
    ASSERT_FALSE(edit([this](QWidget* dialog) {
        const std::pair<const char*, const char*> cases[] = {
            {"holdDuration", "ZVK_File_Conditions_Common.htm#HoldDuration"},
            {"filter", "ZVK_File_Conditions_Common.htm#Filter"},
            {"hidden", "ZVK_File_Conditions_Common.htm#Hidden"},
            {"which", "ZVK_File_Conditions_Button_Press.htm"},
        };
        for (const auto& [control, topic] : cases) {
            QWidget* focus = qttest::child<QWidget>(dialog, control);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
            EXPECT_EQ(context_.services().helpRequests().last().toStdString(), topic) << control;
        }
        click(dialog, "cancel");
    }));
    // Two blocks, each a heading followed by the six settings in the same order. on_rise and 300
    // come from the condition; the other values are defaults.
    const std::vector<std::string> lines{
        "CUICondition::UpdateCommonSettings", "hidden = false", "filter = on_rise", "doubleTap = false",
        "doubleTapTime = 250", "holdDuration = 300", "inverted = false",
        "CSharedConditionSettingsDlg::UpdateControls()", "hidden = false", "filter = on_rise", "doubleTap = false",
        "doubleTapTime = 250", "holdDuration = 300", "inverted = false"};
    EXPECT_EQ(context_.trace(), lines);
}

TEST_F(ConditionBaseTest, EachButtonEdgeIsReportedOnceUnderItsController) {
    ButtonDialog dialog(context_, nullptr);
    dialog.show();
    // The first tick sees no buttons and sets the baseline. Holding TAVRIN_BUTTON_2 for five ticks
    // is reported once, with mask 0x40 under controller 1.
    dialog.OnTimer();
    press(1, TAVRIN_BUTTON_2);
    for (int tick = 0; tick < 5; ++tick) dialog.OnTimer();  // held for several ticks
    EXPECT_EQ(dialog.presses, (Presses{{1, 0x40}}));

    // Slot 0 reports under controller 0 while slot 1 stays held. Releasing and pressing slot 1
    // again is a new edge, reported again.
    press(0, TAVRIN_BUTTON_2);  // the same button on the other hand
    dialog.OnTimer();
    press(1, 0);
    dialog.OnTimer();
    press(1, TAVRIN_BUTTON_2);
    dialog.OnTimer();
    EXPECT_EQ(dialog.presses, (Presses{{1, 0x40}, {0, 0x40}, {1, 0x40}}));

    dialog.presses.clear();
    press(0, 0);
    dialog.OnTimer();
    // Going from 0 to 0x1FF in one tick gives the seven reports in the listed order; bits 0x02 and
    // 0x04 give none.
    press(0, 0x1FF);  // every button in one tick: a fixed order
    dialog.OnTimer();
    EXPECT_EQ(dialog.presses,
              (Presses{{0, 0x20}, {0, 0x40}, {0, 0x08}, {0, 0x10}, {0, 0x01}, {0, 0x80}, {0, 0x100}}));
}

TEST_F(ConditionBaseTest, LiveInputNeedsTwoControllersAndNoSetup) {
    ButtonDialog dialog(context_, nullptr);
    dialog.show();
    dialog.OnTimer();
    // With one active controller, the tick delivers neither presses nor a frame; the single 0
    // trigger comes from the first tick.
    device_.setActiveControllers(1);
    _tavrinAllControllerData frame = device_.frame();
    frame.controllers[1].trigger = 0.5f;
    frame.controllers[1].buttons = TAVRIN_BUTTON_1;
    device_.setFrame(frame);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.presses.empty());
    EXPECT_EQ(dialog.rightTriggers, std::vector<float>{0.0f});

    device_.setActiveControllers(2);
    // Two controllers but a visible menu still deliver nothing, neither presses nor frames.
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(true);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.presses.empty());

    tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
    dialog.OnTimer();
    // Once the menu is hidden, the held TAVRIN_BUTTON_1 is reported as 0x20 under controller 1,
    // and the 0.5 trigger frame is delivered.
    EXPECT_EQ(dialog.presses, (Presses{{1, 0x20}}));
    EXPECT_EQ(dialog.rightTriggers, (std::vector<float>{0.0f, 0.5f}));

    tavrin::setBackend(nullptr);  // no device at all
    // With no backend, the tick delivers no frame, so the count stays 2.
    dialog.OnTimer();
    EXPECT_EQ(dialog.rightTriggers.size(), 2u);
}

TEST_F(ConditionBaseTest, TheTimerPollsWhileTheDialogIsOpenOnly) {
    ButtonDialog* shown = nullptr;
    qttest::onNextModal([&](QWidget* dialog) {
        shown = static_cast<ButtonDialog*>(dialog);
        // Capturing is on while the modal dialog is shown, and exec's event loop runs the timer.
        EXPECT_TRUE(shown->isCapturing());
        press(1, TAVRIN_BUTTON_4);
        // Whatever happens, the dialog closes.
        EXPECT_TRUE(QTest::qWaitFor([shown] { return !shown->presses.empty(); }));
        click(dialog, "ok");
    });
    ButtonDialog dialog(context_, nullptr);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, &dialog);
    // TAVRIN_BUTTON_4 is reported once, as 0x10 under controller 1; capturing is off after the
    // dialog is accepted.
    EXPECT_EQ(dialog.presses, (Presses{{1, 0x10}}));
    EXPECT_FALSE(dialog.isCapturing());

    ButtonDialog cancelled(context_, nullptr);
    qttest::onNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Capturing is off after a rejected dialog as well.
    ASSERT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_FALSE(cancelled.isCapturing());
}

}  // namespace
}  // namespace dialogtest
