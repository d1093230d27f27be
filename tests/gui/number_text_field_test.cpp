// The number box driven as a user drives it: typing, leaving the box, the
// arrows and the arrow keys.
#include <gtest/gtest.h>

#include "gui/NumberTextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window with the number field and a plain line edit; the line edit is there to take focus away,
// which is what makes the field rewrite its text.
class NumberFieldTest : public testing::Test {
protected:
    void SetUp() override {
        window_.resize(300, 120);
        auto* layout = new QVBoxLayout(&window_);
        field_ = new NumberTextField(&window_);
        other_ = new QLineEdit(&window_);
        layout->addWidget(field_);
        layout->addWidget(other_);
        window_.show();
        window_.activateWindow();
        // Key clicks and focus changes only act once the window is active, so the fixture waits
        // for that, not just for the window to be shown.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    void typeAndLeave(const QString& text) {
        field_->setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the old text so the typed text replaces it instead of being added to it.
        QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field_, text);
        // Moving focus to other_ makes the field lose focus, as when the user tabs out.
        other_->setFocus(Qt::TabFocusReason);
    }

    void clickArrow(QStyle::SubControl arrow) {
        QStyleOptionSpinBox option;
        option.initFrom(field_);
        option.buttonSymbols = field_->buttonSymbols();
        // The arrow rectangles come from the field's own style with both arrows present and both
        // steps enabled, so the click lands on the arrow whatever style is in use.
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect rect = field_->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, field_);
        QTest::mouseClick(field_, Qt::LeftButton, {}, rect.center());
    }

    QWidget window_;
    NumberTextField* field_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(NumberFieldTest, LeavingTheBoxRewritesTheTextWithinTheTypedLimits) {
    field_->setLimits(0, 10);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12", "10.000"}, {"4,5", "4.000"}, {"abc", "0.000"}, {"  2.25", "2.250"}};
    for (const auto& c : cases) {
        typeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_EQ(field_->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(NumberFieldTest, TypedLimitsCanDifferFromTheArrowLimits) {
    field_->setLimits(0, 32767);
    // With typed limits (0, 0) the test expects 99999 to be kept as typed, while one Up key brings
    // it back to the arrow maximum 32767.
    field_->setTypedLimits(0, 0);
    field_->setStep(0.1f);
    typeAndLeave("99999");
    EXPECT_EQ(field_->text(), "99999.000");
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_Up);
    EXPECT_EQ(field_->text(), "32767.000");
}

TEST_F(NumberFieldTest, ArrowsAndArrowKeysStepTheShownText) {
    field_->setLimits(0, 32767);
    field_->setStep(0.1f);
    QSignalSpy stepped(field_, &NumberTextField::stepped);
    field_->setText("1.2");
    clickArrow(QStyle::SC_SpinBoxUp);
    EXPECT_EQ(field_->text(), "1.300");
    clickArrow(QStyle::SC_SpinBoxDown);
    clickArrow(QStyle::SC_SpinBoxDown);
    EXPECT_EQ(field_->text(), "1.100");
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_Down);
    EXPECT_EQ(field_->text(), "1.000");
    // stepped is counted once per step: three arrow clicks and one Down key make 4; setText on its
    // own adds none, since the spy was made before it.
    EXPECT_EQ(stepped.count(), 4);

    // 0.050 minus a step of 0.1 would be below the lower limit 0, so 0.000 is shown; at 32767 an
    // Up key leaves the text as it is.
    field_->setText("0.050");
    QTest::keyClick(field_, Qt::Key_Down);
    EXPECT_EQ(field_->text(), "0.000");
    field_->setText("32767.000");
    QTest::keyClick(field_, Qt::Key_Up);
    EXPECT_EQ(field_->text(), "32767.000");
}

TEST_F(NumberFieldTest, WholeNumberFieldWithoutArrowsNeverSteps) {
    field_->setLimits(1, 5);
    // Without three decimals the text has no decimal part: Up leaves "3" unchanged and a typed 7
    // is clamped to the maximum 5.
    field_->setThreeDecimals(false);
    field_->setText("3");
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_Up);
    EXPECT_EQ(field_->text(), "3");
    typeAndLeave("7");
    EXPECT_EQ(field_->text(), "5");
}

TEST_F(NumberFieldTest, SettingTheSameTextKeepsTheCursor) {
    field_->setFocus();
    field_->setText("12.500");
    // Setting the text the field already holds must leave the cursor where it was, here after
    // "12".
    field_->lineEdit()->setCursorPosition(2);
    field_->setText("12.500");
    EXPECT_EQ(field_->lineEdit()->cursorPosition(), 2);
}

}  // namespace
