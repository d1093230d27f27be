/*
 * Builds the mouselook panel from a three-row table handed to the PointerModePanel base, then
 * fills the boxes from the dialog's values.
 */
#include "editor/dialogs/CMouseMouselookDlg.h"

namespace velkaro::editor {

// Sensitivity steps within 0 to 32767, and the two scales within -16383 to 16383, all by 0.005.
CMouseMouselookDlg::CMouseMouselookDlg(PointerValues& values, QWidget* parent) : PointerModePanel(values, parent) {
    setObjectName(QStringLiteral("MouselookPanel"));
    // A step is bounded; a typed value only loses a minus sign (sensitivity).
    addValueFields(this, {
        {"Sensitivity", "sensitivity", 1292, PointerKey::Sensitivity,
         {0.005f, {0.0f, 32767.0f}, {}, true, nullptr, "0"}, false, "ZVK_File_Mouse_Pointer.htm#Sensitivity",
         7, 16, false},
        {"Horizontal Sensitivity", "horizontalSensitivity", 1297, PointerKey::HorizSensitivityScale,
         {0.005f, {-16383.0f, 16383.0f}, {}, true, nullptr, nullptr}, false,
         "ZVK_File_Mouse_Pointer.htm#HorizontalSensitivity", 7, 45, false},
        {"Vertical Sensitivity", "verticalSensitivity", 1301, PointerKey::VertSensitivityScale,
         {0.005f, {-16383.0f, 16383.0f}, {}, true, nullptr, nullptr}, false,
         "ZVK_File_Mouse_Pointer.htm#VerticalSensitivity", 7, 75, false},
    });
    // This runs after the table, so each of the three boxes exists when it is filled.
    showValueFields();
}

}  // namespace velkaro::editor
