// The custom filter, dynamic filter and pitch calibration dialogs driven as a
// user drives them: their controls and texts, the checks when the focus
// moves, the arrows, OK, Cancel, Defaults, Enter and Escape; the number
// rules also under a German numeric locale.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "gui/FakeSettingsStore.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/CCalibratePitchDlg.h"
#include "runtime/app/CCustomFilterDlg.h"
#include "runtime/app/CDynamicFilterDlg.h"
#include "runtime/app/FilterValueBox.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/qt_support/QtPrinters.h"
#include "tests/runtime_app/ControlChecks.h"
#include "tests/runtime_app/NumericLocale.h"

namespace {

// Shows the dialog and waits, with qWaitFor's default timeout, until it is the active window; the
// focus moves and key clicks of the tests go to an active window, and the test fails if it never
// becomes one.
void showActive(QWidget* dialog)
{
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
}

// Types the text in place of what the box shows; the box keeps the focus.
void typeInto(FilterValueBox* box, const QString& text)
{
    // Mouse focus puts the keys in this box, and Ctrl+A then Delete empty it first, so the box
    // ends up holding exactly the typed text, which the tests then compare before any check.
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Gives the four texts in box order, range boxes at 0 and 2 and filter boxes at 1 and 3, so one
// expectation compares a whole dialog.
QStringList shown(const std::array<FilterValueBox*, 4>& boxes)
{
    QStringList texts;
    for (FilterValueBox* box : boxes)
        texts.append(box->text());
    return texts;
}

// An expected control: the object name it is found by, the number its "controlId" property must
// hold, and its tooltip, with "" for a control that has none.
struct FilterControl {
    const char* name;
    int id;
    const char* toolTip;
};

// Checks each dialog's title and number, then every listed child by name, and last runs the shared
// identification check over all three dialogs.
TEST(FilterDialogs, ControlsCarryTheirNumbersTextsAndTooltips)
{
    CCustomFilterDlg custom;
    EXPECT_EQ(custom.windowTitle(), "Custom Filter Settings");
    EXPECT_EQ(custom.property("controlId").toInt(), 148);
    FakeSettingsStore settings;
    // The dynamic dialog is built on a settings store and reads its values from it when built, so
    // an empty store is enough here.
    CDynamicFilterDlg dynamic(settings);
    EXPECT_EQ(dynamic.windowTitle(), "Dynamic Filter Settings");
    EXPECT_EQ(dynamic.property("controlId").toInt(), 151);
    CCalibratePitchDlg calibrate;
    EXPECT_EQ(calibrate.windowTitle(), QString::fromUtf8("Velkaro™ 2 Pitch Calibration"));
    EXPECT_EQ(calibrate.property("controlId").toInt(), 147);

    // In both filter dialogs an edit and its arrow control share one tooltip; the edits take 1017
    // upward, the arrows 1079 upward, and Defaults is 1078. The calibration dialog's buttons carry
    // 1 and 2.
    const std::pair<QWidget*, std::vector<FilterControl>> dialogs[] = {
        {&custom,
         {{"nearRangeEdit", 1017, "Sets the near range of the filter in millimeters (0-1600)"},
          {"nearRangeSpin", 1079, "Sets the near range of the filter in millimeters (0-1600)"},
          {"nearFilterEdit", 1018, "Sets the filter percentage for the near range (0-1)"},
          {"nearFilterSpin", 1080, "Sets the filter percentage for the near range (0-1)"},
          {"farRangeEdit", 1019, "Sets the far range of the filter in millimeters (0-1600)"},
          {"farRangeSpin", 1081, "Sets the far range of the filter in millimeters (0-1600)"},
          {"farFilterEdit", 1020, "Sets the filter percentage for the far range (0-1)"},
          {"farFilterSpin", 1082, "Sets the filter percentage for the far range (0-1)"},
          {"defaultsButton", 1078, ""}}},
        {&dynamic,
         {{"rateEdit", 1017,
           "The controllers required rotational velocity in radians per second to reach the minimum filter value."},
          {"rateSpin", 1079,
           "The controllers required rotational velocity in radians per second to reach the minimum filter value."},
          {"maxFilterEdit", 1018, "The maximum filter level applied when the controller has no rotational velocity"},
          {"maxFilterSpin", 1080, "The maximum filter level applied when the controller has no rotational velocity"},
          {"minFilterEdit", 1019,
           "The minimum filter level applied when the controller rotational velocity reaches the Rate value."},
          {"minFilterSpin", 1081,
           "The minimum filter level applied when the controller rotational velocity reaches the Rate value."},
          {"defaultsButton", 1078, ""}}},
        {&calibrate, {{"calibrationPrompt", 1083, ""}, {"calibrateButton", 1, ""}, {"cancelButton", 2, ""}}},
    };
    for (const auto& [dialog, controls] : dialogs) {
        for (const FilterControl& c : controls) {
            // ASSERT_NE ends the test at a missing name, before the property and tooltip reads
            // would use a null pointer.
            auto* widget = qttest::child<QWidget>(dialog, c.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->property("controlId").toInt(), c.id) << c.name;
            EXPECT_EQ(widget->toolTip(), QString::fromLatin1(c.toolTip)) << c.name;
        }
    }
    EXPECT_EQ(qttest::child<QPushButton>(&calibrate, "calibrateButton")->text(), "CALIBRATE");
    for (QWidget* dialog : {static_cast<QWidget*>(&custom), static_cast<QWidget*>(&dynamic),
                            static_cast<QWidget*>(&calibrate)})
        expectEveryControlIdentified(dialog);
}

// The custom filter dialog in the C locale and in a German one.
class CustomFilter : public ::testing::TestWithParam<const char*> {
protected:
    // The locale is set before the dialog is built, so building, showing and checking all happen
    // under it; a system without the German locale skips the test instead of failing it.
    void SetUp() override
    {
        locale_ = std::make_unique<NumericLocale>(GetParam());
        if (!locale_->active())
            GTEST_SKIP() << "no locale " << GetParam() << " on this system";
        dialog_ = std::make_unique<CCustomFilterDlg>();
        // Boxes 0 and 2 take ranges of 0 to 1600 and boxes 1 and 3 filter values of 0 to 1, as the
        // cases below show; the pointers belong to dialog_ and die with it.
        for (int i = 0; i < 4; ++i)
            boxes_[static_cast<size_t>(i)] = dialog_->box(i);
    }
    void TearDown() override
    {
        // The dialog goes before the locale is restored, the reverse of SetUp.
        dialog_.reset();
        locale_.reset();
    }

    std::unique_ptr<NumericLocale> locale_;
    std::unique_ptr<CCustomFilterDlg> dialog_;
    std::array<FilterValueBox*, 4> boxes_{};
};

TEST_P(CustomFilter, ValuesShownAsSetAndReadBack)
{
    // SetFilterValues writes valueTexts at once, ranges with one decimal and filter values with
    // three, so 0.5 becomes "0.500".
    dialog_->SetFilterValues(FilterValues{350.5f, 0.5f, 1066.7f, 0.9f});
    EXPECT_EQ(dialog_->valueTexts, (std::array<std::string, 4>{"350.5", "0.500", "1066.7", "0.900"}));
    showActive(dialog_.get());
    // The far range shows the whole number its arrows start from.
    EXPECT_EQ(shown(boxes_), (QStringList{"350.5", "0.500", "1066", "0.900"}));
    // The far range reads back as 1066.7, not the 1066 its box shows.
    EXPECT_EQ(dialog_->GetFilterValues(), (FilterValues{350.5f, 0.5f, 1066.7f, 0.9f}));
}

// Each typed text is checked only when the focus goes to the next box, and one table holds for
// both locales. A range box clamps to 0..1600, reads "abc" as 0 and keeps "1,5" as typed. A filter
// box rewrites what changes with three decimals: "1.2" becomes "1.000", while "4,5" and "0,5"
// become "1.000" and "0.000" even under the German locale.
TEST_P(CustomFilter, BoxesAreCheckedWhenAnotherTakesTheFocus)
{
    showActive(dialog_.get());
    struct Case {
        int box;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {0, "2000", "1600"}, {0, "-5", "0"},      {0, "abc", "0"},     {0, "1,5", "1,5"}, {2, "700", "700"},
        {1, "0.5", "0.5"},   {1, "1.2", "1.000"}, {1, "0", "0.000"},   {3, "4,5", "1.000"}, {3, "0,5", "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(boxes_[static_cast<size_t>(c.box)], QString::fromLatin1(c.typed));
        // Not checked while it has the focus.
        EXPECT_EQ(boxes_[static_cast<size_t>(c.box)]->text(), c.typed);
        boxes_[static_cast<size_t>((c.box + 1) % 4)]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(boxes_[static_cast<size_t>(c.box)]->text(), c.after);
    }
}

// The valueTexts set before showing are what the boxes start from. A filter box steps by 0.005 and
// stops at 0 and 1: 0.995 up gives 1.000, a second up stays there, and 0.003 down gives 0.000. A
// range box steps by 1, so 1599 up gives 1600 and stays there.
TEST_P(CustomFilter, ArrowsStepAndStopAtTheLimits)
{
    dialog_->valueTexts = {"350", "0.995", "1599", "0.003"};
    showActive(dialog_.get());
    const struct {
        int box;
        Qt::Key key;
        const char* after;
    } steps[] = {{1, Qt::Key_Up, "1.000"}, {1, Qt::Key_Up, "1.000"},  {1, Qt::Key_Down, "0.995"},
                 {3, Qt::Key_Down, "0.000"}, {3, Qt::Key_Down, "0.000"}, {0, Qt::Key_Up, "351"},
                 {2, Qt::Key_Up, "1600"},  {2, Qt::Key_Up, "1600"}};
    for (const auto& s : steps) {
        QTest::keyClick(boxes_[static_cast<size_t>(s.box)], s.key);
        EXPECT_EQ(boxes_[static_cast<size_t>(s.box)]->text(), s.after) << "box " << s.box;
    }
}

// A new dialog's far boxes hold "1066" and "0.900". Box 0 is checked to "1600" when box 1 takes
// the focus, and the focused box 1 keeps its typed "0.25" in valueTexts at OK, while the next
// showing displays it as "0.250".
TEST_P(CustomFilter, OkChecksAndKeepsCancelForgetsDefaultsStay)
{
    showActive(dialog_.get());
    typeInto(boxes_[0], "2000");
    typeInto(boxes_[1], "0.25");
    QTest::mouseClick(qttest::child<QPushButton>(dialog_.get(), "okButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->valueTexts, (std::array<std::string, 4>{"1600", "0.25", "1066", "0.900"}));

    // Cancel: the texts stay; the next showing starts from them.
    showActive(dialog_.get());
    EXPECT_EQ(shown(boxes_), (QStringList{"1600", "0.250", "1066", "0.900"}));
    typeInto(boxes_[2], "10");
    QTest::mouseClick(qttest::child<QPushButton>(dialog_.get(), "cancelButton"), Qt::LeftButton);
    // The "10" typed before Cancel never reaches valueTexts.
    EXPECT_EQ(dialog_->valueTexts[2], "1066");

    // Defaults count at once, Cancel or not.
    showActive(dialog_.get());
    QTest::mouseClick(qttest::child<QPushButton>(dialog_.get(), "defaultsButton"), Qt::LeftButton);
    EXPECT_EQ(shown(boxes_), (QStringList{"500", "0.850", "1600", "0.950"}));
    QTest::mouseClick(qttest::child<QPushButton>(dialog_.get(), "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(dialog_->GetFilterValues(), (FilterValues{500.0f, 0.85f, 1600.0f, 0.95f}));
}

// Return, Enter and Escape in a box leave the dialog open, and valueTexts[1] keeps the "0.5" a new
// dialog starts with, so none of these keys accepted the typed "0.7".
TEST_P(CustomFilter, EnterAndEscapeDoNotClose)
{
    showActive(dialog_.get());
    typeInto(boxes_[1], "0.7");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(boxes_[1], key);
        EXPECT_TRUE(dialog_->isVisible()) << key;
    }
    EXPECT_EQ(dialog_->valueTexts[1], "0.5");
}

// Names the instances C and German, since a test name may hold only letters, digits and
// underscores, and "de_DE.UTF-8" has a dot and a dash.
INSTANTIATE_TEST_SUITE_P(Locales, CustomFilter, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("German");
                         });

class DynamicFilter : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        locale_ = std::make_unique<NumericLocale>(GetParam());
        if (!locale_->active())
            GTEST_SKIP() << "no locale " << GetParam() << " on this system";
        // The simulated device is reset before the dialog is built, so the tuning the tests read
        // starts from its reset state.
        tavrin::useSimulatedDevice().reset();
        // The rate is stored in readable form, the maximum in unreadable form, and the minimum not
        // at all, so the fixture covers each way the dialog reads a value when built.
        settings_.setText("Preferences", "dynamic_filter_radians_per_second", "4.0");
        settings_.setText("Preferences", "dynamic_filter_max", "abc");
        dialog_ = std::make_unique<CDynamicFilterDlg>(settings_);
    }
    void TearDown() override
    {
        // The dialog goes first; then the device is reset so no tuning passes to the next test;
        // the locale is restored last.
        dialog_.reset();
        tavrin::simulatedDevice().reset();
        locale_.reset();
    }
    QStringList shown() const
    {
        // The rate, maximum and minimum boxes, in that order.
        return {dialog_->box(0)->text(), dialog_->box(1)->text(), dialog_->box(2)->text()};
    }

    std::unique_ptr<NumericLocale> locale_;
    // settings_ is declared before dialog_, so it is built first and, as members are destroyed in
    // reverse, outlives the dialog that reads it.
    FakeSettingsStore settings_;
    std::unique_ptr<CDynamicFilterDlg> dialog_;
};

// All three boxes show three decimals. The rate box clamps at 50 and the filter boxes at 1; "4,5"
// reads as 4.000 in both locales, and unreadable text becomes 0.000. The focus moves to the next
// of three boxes, with box 2 wrapping to box 0.
TEST_P(DynamicFilter, StoredValuesWithThreeDecimalsCheckedOnLeaving)
{
    // Missing and unreadable values read as 0.
    EXPECT_EQ(shown(), (QStringList{"4.000", "0.000", "0.000"}));
    showActive(dialog_.get());
    const struct {
        int box;
        const char* typed;
        const char* after;
    } cases[] = {{0, "75", "50.000"}, {0, "4,5", "4.000"}, {1, "0.9", "0.900"}, {2, "1.5", "1.000"},
                 {2, "x", "0.000"}};
    for (const auto& c : cases) {
        typeInto(dialog_->box(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog_->box(c.box)->text(), c.typed);
        dialog_->box((c.box + 1) % 3)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialog_->box(c.box)->text(), c.after) << c.typed;
    }
}

// "7,5" reads as 7 and so clamps to 1.000. OK writes three-decimal texts to the Preferences group
// and sends the same numbers to the device as one tuning of rate, maximum and minimum.
TEST_P(DynamicFilter, OkStoresCheckedValuesAndTellsTheDevice)
{
    showActive(dialog_.get());
    typeInto(dialog_->box(0), "12.5");
    typeInto(dialog_->box(1), "0.95");
    // Enter in a box is OK; the box that has the focus is checked too.
    typeInto(dialog_->box(2), "7,5");
    QTest::keyClick(dialog_->box(2), Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(settings_.text("Preferences", "dynamic_filter_radians_per_second"), QString("12.500"));
    EXPECT_EQ(settings_.text("Preferences", "dynamic_filter_max"), QString("0.950"));
    EXPECT_EQ(settings_.text("Preferences", "dynamic_filter_min"), QString("1.000"));
    EXPECT_EQ(tavrin::simulatedDevice().dynamicFilterTuning(), (tavrin::DynamicFilterTuning{12.5f, 0.95f, 1.0f}));
}

// Snapshots the whole store and the device's tuning first. Defaults put 4.000, 0.980 and 0.500 in
// the boxes only, and Escape rejects, so neither store nor device changes, unlike the custom
// dialog's Defaults.
TEST_P(DynamicFilter, DefaultsOnlyFillTheBoxesAndEscapeCancels)
{
    const QStringList before = settings_.dump();
    const tavrin::DynamicFilterTuning tuning = tavrin::simulatedDevice().dynamicFilterTuning();
    showActive(dialog_.get());
    QTest::mouseClick(qttest::child<QPushButton>(dialog_.get(), "defaultsButton"), Qt::LeftButton);
    EXPECT_EQ(shown(), (QStringList{"4.000", "0.980", "0.500"}));
    QTest::keyClick(dialog_->box(0), Qt::Key_Escape);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(settings_.dump(), before);
    EXPECT_EQ(tavrin::simulatedDevice().dynamicFilterTuning(), tuning);
}

INSTANTIATE_TEST_SUITE_P(Locales, DynamicFilter, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("German");
                         });

// One dialog is shown twice. The prompt member set before exec is what the label shows; Return
// accepts the first showing and the Cancel button rejects the second. Each onNextModal is set
// before its exec, which blocks until the callback closes the dialog.
TEST(CalibratePitchDialog, ShowsItsPromptAndCalibrateIsOk)
{
    CCalibratePitchDlg dialog;
    dialog.prompt = QStringLiteral("Put the right controller in a neutral position and press calibrate.");
    qttest::onNextModal([](QWidget* shown) {
        EXPECT_EQ(qttest::child<QLabel>(shown, "calibrationPrompt")->text(),
                  "Put the right controller in a neutral position and press calibrate.");
        QTest::keyClick(shown, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    qttest::onNextModal([](QWidget* shown) {
        QTest::mouseClick(qttest::child<QPushButton>(shown, "cancelButton"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
