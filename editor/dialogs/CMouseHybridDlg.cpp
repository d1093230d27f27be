/*
 * Lays out the hybrid panel: two group frames, Mouselook and Freelook, around ten number fields
 * from one table, plus the Use Mouselook+ flag. The PointerModePanel base builds all of them, and
 * they are filled from the dialog's values at the end. Three shared rules take the place of the
 * per-row rules the other panels write out.
 */
#include "editor/dialogs/CMouseHybridDlg.h"

#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QGroupBox>

namespace velkaro::editor {

CMouseHybridDlg::CMouseHybridDlg(PointerValues& values, QWidget* parent) : PointerModePanel(values, parent) {
    setObjectName(QStringLiteral("HybridPanel"));
    // Converts the dialog-unit rectangles below into pixels for the panel's font, so the layout
    // scales with that font.
    const DialogUnits units(font());
    // Each frame carries kStaticControlId and is a child of the panel, as the fields are. The
    // fields sit inside a frame only because of their coordinates.
    identify(new QGroupBox(QStringLiteral("Mouselook"), this), "mouselookGroup", kStaticControlId)
        ->setGeometry(units.rect(7, 16, 303, 72));
    identify(new QGroupBox(QStringLiteral("Freelook"), this), "freelookGroup", kStaticControlId)
        ->setGeometry(units.rect(7, 101, 303, 130));

    // Unlike the mouselook and freelook panels, no field is bounded but the
    // two angles, and a value below zero becomes 0.000 on a step too.
    constexpr NumberFieldRule kNotNegative{0.005f, {}, {}, true, "0.000", "0.000"};
    constexpr NumberFieldRule kSigned{0.005f, {}, {}, true, nullptr, nullptr};
    // Max Angle and Dead Zone use this rule: whole steps, with 0 to 180 set for both of its
    // ranges.
    constexpr NumberFieldRule kAngle{1.0f, {0.0f, 180.0f}, {0.0f, 180.0f}, false, nullptr, nullptr};
    // Mouselook and freelook each have a Horizontal and a Vertical Sensitivity with the same
    // caption. The freelook pair gets object names starting with "freelook" to keep the four boxes
    // apart.
    addValueFields(this, {
        {"Sensitivity", "sensitivity", 1305, PointerKey::Sensitivity, kNotNegative, false,
         "ZVK_File_Mouse_Pointer.htm#Sensitivity", 16, 33, false},
        {"Horizontal Sensitivity", "horizontalSensitivity", 1310, PointerKey::HorizSensitivityScale, kSigned, false,
         "ZVK_File_Mouse_Pointer.htm#HorizontalSensitivity", 252, 33, true},
        {"Vertical Sensitivity", "verticalSensitivity", 1313, PointerKey::VertSensitivityScale, kSigned, false,
         "ZVK_File_Mouse_Pointer.htm#VerticalSensitivity", 252, 64, true},
        {"Max Speed", "maxSpeed", 1316, PointerKey::FreelookMaxSpeed, kNotNegative, true,
         "ZVK_File_Mouse_Pointer.htm#FreelookMaxSpeed", 16, 118, false},
        {"Max Angle", "maxAngle", 1079, PointerKey::FreelookMaxAngle, kAngle, true,
         "ZVK_File_Mouse_Pointer.htm#FreelookMaxAngle", 16, 149, false},
        {"Exponent", "exponent", 1042, PointerKey::FreelookExponent, kNotNegative, false,
         "ZVK_File_Mouse_Pointer.htm#FreelookExponent", 16, 178, false},
        {"Dead Zone", "deadZone", 1046, PointerKey::FreelookDeadZoneRadius, kAngle, false,
         "ZVK_File_Mouse_Pointer.htm#FreelookDeadZone", 16, 207, false},
        {"Horizontal Sensitivity", "freelookHorizontalSensitivity", 1319, PointerKey::FreelookHorizSensitivityScale,
         kSigned, false, "ZVK_File_Mouse_Pointer.htm#FreelookHorizSensitivity", 252, 118, true},
        {"Vertical Sensitivity", "freelookVerticalSensitivity", 1322, PointerKey::FreelookVertSensitivityScale,
         kSigned, false, "ZVK_File_Mouse_Pointer.htm#FreelookVertSensitivity", 252, 150, true},
        {"Blend Time", "blendTime", 1048, PointerKey::FreelookMaxBlendTime, kNotNegative, true,
         "ZVK_File_Mouse_Pointer.htm#FreelookBlendTime", 252, 178, true},
    });
    addUseMouselookPlus(this, 16, 61, 100, false);
    showValueFields();
}

}  // namespace velkaro::editor
