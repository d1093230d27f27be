/*
 * Builds the freelook panel from one table of seven number fields and the Use Mouselook+ flag, all
 * handed to the PointerModePanel base. The base builds and places a box for each row, and
 * showValueFields then fills every box from the dialog's values.
 */
#include "editor/dialogs/CMouseFreelookDlg.h"

namespace velkaro::editor {

CMouseFreelookDlg::CMouseFreelookDlg(PointerValues& values, QWidget* parent) : PointerModePanel(values, parent) {
    setObjectName(QStringLiteral("FreelookPanel"));
    // Max Angle and Dead Zone share this 0 to 180 range in both of their rule's ranges and step by
    // whole units (1.0). The other five fields step by 0.005.
    constexpr NumberLimits kAngle{0.0f, 180.0f};
    addValueFields(this, {
        {"Max Speed", "maxSpeed", 1023, PointerKey::FreelookMaxSpeed,
         {0.005f, {0.0f, 32767.0f}, {}, true, nullptr, "0"}, false, "ZVK_File_Mouse_Pointer.htm#FreelookMaxSpeed",
         7, 16, false},
        {"Max Angle", "maxAngle", 1032, PointerKey::FreelookMaxAngle, {1.0f, kAngle, kAngle, false, nullptr, nullptr},
         false, "ZVK_File_Mouse_Pointer.htm#FreelookMaxAngle", 7, 45, false},
        {"Exponent", "exponent", 1034, PointerKey::FreelookExponent, {0.005f, {}, {}, true, "0.000", "0.000"}, false,
         "ZVK_File_Mouse_Pointer.htm#FreelookExponent", 7, 75, false},
        {"Dead Zone", "deadZone", 1036, PointerKey::FreelookDeadZoneRadius,
         {1.0f, kAngle, kAngle, false, nullptr, nullptr}, false, "ZVK_File_Mouse_Pointer.htm#FreelookDeadZone", 7,
         105, false},
        {"Horizontal Sensitivity", "horizontalSensitivity", 1026, PointerKey::FreelookHorizSensitivityScale,
         {0.005f, {}, {}, true, nullptr, nullptr}, false, "ZVK_File_Mouse_Pointer.htm#FreelookHorizSensitivity",
         260, 16, true},
        {"Vertical Sensitivity", "verticalSensitivity", 1028, PointerKey::FreelookVertSensitivityScale,
         {0.005f, {}, {}, true, nullptr, nullptr}, false, "ZVK_File_Mouse_Pointer.htm#FreelookVertSensitivity",
         260, 45, true},
        {"Blend Time", "blendTime", 1038, PointerKey::FreelookMaxBlendTime, {0.005f, {}, {}, true, "0.000", "0.000"},
         false, "ZVK_File_Mouse_Pointer.htm#FreelookBlendTime", 260, 74, true},
    });
    addUseMouselookPlus(this, 200, 104, 110, true);
    // This comes last, so that every field of the table and the flag exist when it fills them.
    showValueFields();
}

}  // namespace velkaro::editor
