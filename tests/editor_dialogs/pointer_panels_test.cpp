// The four mode panels of the pointer dialog, field by field, driven as a
// user does: the arrow keys, typing and leaving a box. Each case opens the
// dialog on a mode with one value set, acts on one box, and checks what the
// box shows and what the dialog holds, at once and after OK.
#include <gtest/gtest.h>

#include "editor/dialogs/CGUIMousePointer.h"
#include "editor/main/FakeEditorServices.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QPushButton>

namespace {

using namespace velkaro::editor;
using namespace dialogtest;
using K = PointerKey;

// Up and Down take one arrow step through step(). TypeAndLeave types the text and then moves focus
// away. Leave only gives the box focus and takes it back, so the box reformats its start value
// with no edit: hybrid exponent "2.5" becomes "2.500".
enum class Act { Up, Down, TypeAndLeave, Leave };

// One row per case. The box is found by its object name inside the mode's panel, and the key names
// the slot in the dialog's values that the box edits.
struct FieldCase {
    const char* mode;
    const char* box;
    K key;
    const char* start;  // the dialog's value when it opens
    Act act;
    // Used only by TypeAndLeave; the other acts leave it nullptr, which the trace prints as an
    // empty string.
    const char* typed;
    // Compared as exact text, so the format is part of each check: "0" and "0.000" are different
    // results.
    const char* shown;
    // The dialog's value right after the act (the wand's own values reach
    // the dialog only on OK), and after OK.
    const char* atOnce;
    const char* afterOk;
};

// Any mode not matched here, "mouselook" included, falls through to MouselookPanel.
const char* panelOf(const std::string& mode) {
    if (mode == "wand") return "WandPanel";
    if (mode == "freelook") return "FreelookPanel";
    if (mode == "hybrid") return "HybridPanel";
    return "MouselookPanel";
}

void run(const FieldCase& c) {
    // All cases of a test run in one loop, so this label is what tells a failing row from the
    // others.
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " from [" + c.start + "] " + (c.typed ? c.typed : ""));
    FakeEditorServices services;
    CGUIMousePointer dialog(services, nullptr);
    dialog.values().set(c.key, c.start);
    dialog.SetMode(c.mode);
    showActive(&dialog);
    RuledNumberBox* box = numberBox(&dialog, panelOf(c.mode), c.box);
    // A failed ASSERT leaves only run(), so the loop goes on to the next case.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text(box), c.start);
    switch (c.act) {
    case Act::Up:
    case Act::Down:
        // true steps up, false steps down.
        step(box, c.act == Act::Up);
        break;
    case Act::TypeAndLeave:
        typeAndLeave(box, QString::fromUtf8(c.typed));
        break;
    case Act::Leave:
        // Focus is taken and dropped with nothing typed, which gives the box a focus-out on its
        // start value.
        box->setFocus(Qt::MouseFocusReason);
        box->clearFocus();
        break;
    }
    EXPECT_EQ(text(box), c.shown);
    // For wand-only keys this is still the start value: acceleration typed as "12" shows "10.000"
    // while the dialog keeps "0.00" until OK.
    EXPECT_EQ(dialog.values()[c.key], c.atOnce);
    click(qttest::child<QPushButton>(&dialog, "ok"));
    // No case may leave the dialog refusing OK; the stored value is read only after acceptance.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.values()[c.key], c.afterOk);
}

// Arrow steps clamp sensitivity to 0..32767 in steps of 0.005 (2 goes to 2.005). A typed 99999 is
// kept, and one step from it snaps to 32767. A typed -2 becomes "0" on sensitivity but stays
// "-2.000" on the horizontal scale, and "abc" reads as "0.000".
TEST(PointerPanelsTest, MouselookFieldsClampStepsAndKeepTypedValuesUnbounded) {
    const FieldCase cases[] = {
        {"mouselook", "sensitivity", K::Sensitivity, "0.000", Act::Down, nullptr, "0.000", "0.000", "0.000"},
        {"mouselook", "sensitivity", K::Sensitivity, "32767.000", Act::Up, nullptr, "32767.000", "32767.000",
         "32767.000"},
        {"mouselook", "sensitivity", K::Sensitivity, "1.00", Act::TypeAndLeave, "99999", "99999.000", "99999.000",
         "99999.000"},
        {"mouselook", "sensitivity", K::Sensitivity, "99999.000", Act::Up, nullptr, "32767.000", "32767.000",
         "32767.000"},
        {"mouselook", "sensitivity", K::Sensitivity, "1.00", Act::TypeAndLeave, "-2", "0", "0", "0"},
        {"mouselook", "horizontalSensitivity", K::HorizSensitivityScale, "1.00", Act::TypeAndLeave, "-2", "-2.000",
         "-2.000", "-2.000"},
        {"mouselook", "verticalSensitivity", K::VertSensitivityScale, "1.00", Act::TypeAndLeave, "abc", "0.000",
         "0.000", "0.000"},
        {"mouselook", "sensitivity", K::Sensitivity, "2", Act::Up, nullptr, "2.005", "2.005", "2.005"},
        {"mouselook", "horizontalSensitivity", K::HorizSensitivityScale, "-16383.000", Act::Down, nullptr,
         "-16383.000", "-16383.000", "-16383.000"},
    };
    for (const FieldCase& c : cases) run(c);
}

// maxAngle and deadZone step by whole units, and maxAngle is held to 0..180 whether stepped or
// typed (200 gives 180, -5 gives 0). maxSpeed keeps a typed 40000 but steps down to the 32767 cap.
// A negative typed into maxSpeed shows "0", while the exponent and blend time show "0.000". The
// horizontal scale keeps "-1.000".
TEST(PointerPanelsTest, FreelookFieldsFollowTheirClampsFormatsAndNegativeRules) {
    const FieldCase cases[] = {
        {"freelook", "maxAngle", K::FreelookMaxAngle, "45", Act::Up, nullptr, "46", "46", "46"},
        {"freelook", "maxAngle", K::FreelookMaxAngle, "180", Act::Up, nullptr, "180", "180", "180"},
        {"freelook", "maxAngle", K::FreelookMaxAngle, "45", Act::TypeAndLeave, "200", "180", "180", "180"},
        {"freelook", "maxAngle", K::FreelookMaxAngle, "45", Act::TypeAndLeave, "-5", "0", "0", "0"},
        {"freelook", "deadZone", K::FreelookDeadZoneRadius, "0.00", Act::Up, nullptr, "1", "1", "1"},
        {"freelook", "deadZone", K::FreelookDeadZoneRadius, "1", Act::Down, nullptr, "0", "0", "0"},
        {"freelook", "exponent", K::FreelookExponent, "0.000", Act::Down, nullptr, "0.000", "0.000", "0.000"},
        {"freelook", "exponent", K::FreelookExponent, "1.25", Act::TypeAndLeave, "-1", "0.000", "0.000", "0.000"},
        {"freelook", "blendTime", K::FreelookMaxBlendTime, "1.00", Act::TypeAndLeave, "-1", "0.000", "0.000",
         "0.000"},
        {"freelook", "maxSpeed", K::FreelookMaxSpeed, "0.000", Act::Down, nullptr, "0.000", "0.000", "0.000"},
        {"freelook", "maxSpeed", K::FreelookMaxSpeed, "35.00", Act::TypeAndLeave, "-1", "0", "0", "0"},
        {"freelook", "maxSpeed", K::FreelookMaxSpeed, "35.00", Act::TypeAndLeave, "40000", "40000.000", "40000.000",
         "40000.000"},
        {"freelook", "maxSpeed", K::FreelookMaxSpeed, "40000.000", Act::Up, nullptr, "32767.000", "32767.000",
         "32767.000"},
        {"freelook", "horizontalSensitivity", K::FreelookHorizSensitivityScale, "1.000", Act::TypeAndLeave, "-1",
         "-1.000", "-1.000", "-1.000"},
    };
    for (const FieldCase& c : cases) run(c);
}

// Stepping the horizontal scale down from 0 goes negative (-0.005), unlike sensitivity. Typed
// "-1.5" loses both the sign and the point, so 15 is what remains, shown as "15.000" or "15"
// according to the box's format.
TEST(PointerPanelsTest, HybridFieldsAreUnboundedButTheAnglesAndSomeTakeDigitsOnly) {
    const FieldCase cases[] = {
        {"hybrid", "exponent", K::FreelookExponent, "2.5", Act::Leave, nullptr, "2.500", "2.500", "2.500"},
        {"hybrid", "sensitivity", K::Sensitivity, "0.000", Act::Down, nullptr, "0.000", "0.000", "0.000"},
        {"hybrid", "sensitivity", K::Sensitivity, "1.00", Act::TypeAndLeave, "-1", "0.000", "0.000", "0.000"},
        {"hybrid", "horizontalSensitivity", K::HorizSensitivityScale, "0.000", Act::Down, nullptr, "-0.005",
         "-0.005", "-0.005"},
        {"hybrid", "deadZone", K::FreelookDeadZoneRadius, "0.00", Act::Up, nullptr, "1", "1", "1"},
        {"hybrid", "maxAngle", K::FreelookMaxAngle, "180", Act::Up, nullptr, "180", "180", "180"},
        {"hybrid", "maxAngle", K::FreelookMaxAngle, "0", Act::Down, nullptr, "0", "0", "0"},
        {"hybrid", "exponent", K::FreelookExponent, "1.25", Act::TypeAndLeave, "-1", "0.000", "0.000", "0.000"},
        // A minus sign or a decimal point typed into these boxes is refused.
        {"hybrid", "maxSpeed", K::FreelookMaxSpeed, "35.00", Act::TypeAndLeave, "-1.5", "15.000", "15.000",
         "15.000"},
        {"hybrid", "maxAngle", K::FreelookMaxAngle, "45", Act::TypeAndLeave, "-1.5", "15", "15", "15"},
        {"hybrid", "blendTime", K::FreelookMaxBlendTime, "1.00", Act::TypeAndLeave, "-0.5", "5.000", "5.000",
         "5.000"},
    };
    for (const FieldCase& c : cases) run(c);
}

// Shared sensitivity boxes change the dialog at once, while the wand's own boxes reach it only
// after OK. Acceleration is capped at 10.000, both typed and stepped (9.998 goes to 10.000).
// activePixelsX does not go below -1, whether stepped or typed. windowPixelsY steps from -1 to 0.
// calibrationRate keeps only the digits of "1a2.5", giving "125", and "007" keeps its leading
// zeros. A horizontal scale typed as -20000 steps down to -16383.500.
TEST(PointerPanelsTest, WandFieldsAndTheValuesItHandsOverOnOk) {
    const FieldCase cases[] = {
        {"wand", "sensitivity", K::Sensitivity, "0.000", Act::Down, nullptr, "0.000", "0.000", "0.000"},
        {"wand", "sensitivity", K::Sensitivity, "1.00", Act::TypeAndLeave, "-3", "0", "0", "0"},
        {"wand", "sensitivity", K::Sensitivity, "1.00", Act::TypeAndLeave, "99999", "99999.000", "99999.000",
         "99999.000"},
        {"wand", "sensitivity", K::Sensitivity, "99999.000", Act::Up, nullptr, "32767.000", "32767.000",
         "32767.000"},
        {"wand", "horizontalSensitivity", K::HorizSensitivityScale, "1.00", Act::TypeAndLeave, "-20000",
         "-20000.000", "-20000.000", "-20000.000"},
        {"wand", "horizontalSensitivity", K::HorizSensitivityScale, "-20000.000", Act::Down, nullptr, "-16383.500",
         "-16383.500", "-16383.500"},
        // The wand's own values reach the dialog on OK.
        {"wand", "acceleration", K::Acceleration, "0.00", Act::TypeAndLeave, "12", "10.000", "0.00", "10.000"},
        {"wand", "acceleration", K::Acceleration, "9.998", Act::Up, nullptr, "10.000", "9.998", "10.000"},
        {"wand", "activePixelsX", K::ActiveHorizPixels, "-1", Act::Down, nullptr, "-1", "-1", "-1"},
        {"wand", "activePixelsX", K::ActiveHorizPixels, "-1", Act::TypeAndLeave, "-7", "-1", "-1", "-1"},
        {"wand", "activePixelsX", K::ActiveHorizPixels, "-1", Act::TypeAndLeave, "800", "800", "-1", "800"},
        // A value set with the arrows alone is stored on OK too.
        {"wand", "windowPixelsY", K::FixedPixelHeight, "-1", Act::Up, nullptr, "0", "-1", "0"},
        {"wand", "calibrationRate", K::CalibrationRate, "1", Act::Up, nullptr, "2", "1", "2"},
        {"wand", "calibrationRate", K::CalibrationRate, "1", Act::TypeAndLeave, "1a2.5", "125", "1", "125"},
        {"wand", "calibrationSteps", K::CalibrationSteps, "2", Act::TypeAndLeave, "007", "007", "2", "007"},
    };
    for (const FieldCase& c : cases) run(c);
}

}  // namespace
