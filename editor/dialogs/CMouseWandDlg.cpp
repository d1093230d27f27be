/*
 * Builds the wand panel by hand: four group frames, ten number fields and nine check boxes. Only
 * the three sensitivity boxes write into the dialog's values as they change. The other sixteen
 * values live in m_ownFields and m_flags until storeOwnValues copies them over, and ShowValues
 * refreshes only the three shared boxes. The rule between the clamp pairs is applied in the
 * panel's copy, both at construction and on each window-clamp click.
 */
#include "editor/dialogs/CMouseWandDlg.h"

#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QCheckBox>
#include <QGroupBox>

#include <tuple>

namespace velkaro::editor {
namespace {

using K = PointerKey;

// Steps are bounded; a typed sensitivity only loses a minus sign.
constexpr NumberFieldRule kSensitivity{0.005f, {0.0f, 32767.0f}, {}, true, nullptr, "0"};
// The horizontal and vertical scales step by 0.005 within -16383.5 to 16383.5.
constexpr NumberFieldRule kScale{0.005f, {-16383.5f, 16383.5f}, {}, true, nullptr, nullptr};
// Acceleration is the only number on this panel whose rule sets 0 to 10 in both of its ranges.
constexpr NumberFieldRule kAcceleration{0.005f, {0.0f, 10.0f}, {0.0f, 10.0f}, true, nullptr, nullptr};
// Pixel counts: -1 means none.
constexpr NumberFieldRule kPixels{1.0f, {-1.0f, 32767.0f}, {}, false, nullptr, "-1"};
// Whole steps of the integer; a typed text stays as typed.
constexpr NumberFieldRule kCalibration{1.0f, {0.0f, 32767.0f}, {}, false, nullptr, nullptr};

}  // namespace

CMouseWandDlg::CMouseWandDlg(PointerValues& values, QWidget* parent) : PointerModePanel(values, parent) {
    setObjectName(QStringLiteral("WandPanel"));
    const DialogUnits units(font());
    // The groups are frames only. Each is a static control of the panel, and the fields and boxes
    // lie inside it only by their coordinates.
    const auto group = [&](const char* caption, const char* name, QRect rect) {
        identify(new QGroupBox(QString::fromLatin1(caption), this), name, kStaticControlId)->setGeometry(rect);
    };
    group("Absolute", "absoluteGroup", units.rect(7, 195, 143, 55));
    group("Relative", "relativeGroup", units.rect(167, 16, 142, 236));
    group("Mouse Active Pixels", "activePixelsGroup", units.rect(7, 259, 143, 44));
    group("Window Mouse Pixels", "windowPixelsGroup", units.rect(167, 259, 143, 44));

    const auto field = [&](const NumberFieldRule& rule, const char* name, int id, const char* caption, QRect box,
                           bool captionLeft, int captionWidth, const char* topic) {
        return addField(this, rule, name, id, caption, {box, captionLeft, captionWidth}, topic);
    };
    // A kept field shows the dialog's value now, but writes it back only through storeOwnValues,
    // which walks m_ownFields.
    const auto own = [&](RuledNumberBox* box, K key) {
        box->setText(shownText(m_values[key]));
        m_ownFields.emplace_back(box, key);
        return box;
    };
    // The three sensitivities go to the dialog at once.
    const auto shared = [&](RuledNumberBox* box, K key) {
        box->setText(shownText(m_values[key]));
        // Both a committed arrow step and leaving the box store the box's number text under the
        // key, so the dialog's value is current before OK.
        const auto store = [this, box, key] { m_values.set(key, box->numberText()); };
        connect(box, &RuledNumberBox::stepCommitted, this, store);
        connect(box, &RuledNumberBox::leaveCommitted, this, store);
        return box;
    };

    // The three shared boxes are kept in members so that ShowValues can refill them later.
    m_sensitivity = shared(field(kSensitivity, "sensitivity", 1283, "Sensitivity", units.rect(7, 16, 50, 14), false,
                                 90, "ZVK_File_Mouse_Pointer.htm#Sensitivity"),
                           K::Sensitivity);
    own(field(kAcceleration, "acceleration", 1286, "Acceleration", units.rect(7, 45, 50, 14), false, 90,
              "ZVK_File_Mouse_Pointer.htm#Acceleration"),
        K::Acceleration);
    m_horizontal = shared(field(kScale, "horizontalSensitivity", 1287, "Horizontal Sensitivity",
                                units.rect(7, 75, 50, 14), false, 90, "ZVK_File_Mouse_Pointer.htm#HorizontalSensitivity"),
                          K::HorizSensitivityScale);
    m_vertical = shared(field(kScale, "verticalSensitivity", 1288, "Vertical Sensitivity", units.rect(7, 105, 50, 14),
                              false, 90, "ZVK_File_Mouse_Pointer.htm#VerticalSensitivity"),
                        K::VertSensitivityScale);
    own(field(kPixels, "activePixelsX", 1306, "X", units.rect(32, 278, 44, 14), true, 10,
              "ZVK_File_Mouse_Pointer.htm#ActiveXPixels"),
        K::ActiveHorizPixels);
    own(field(kPixels, "activePixelsY", 1302, "Y", units.rect(100, 278, 44, 14), true, 10,
              "ZVK_File_Mouse_Pointer.htm#ActiveYPixels"),
        K::ActiveVertPixels);
    own(field(kPixels, "windowPixelsX", 1298, "X", units.rect(193, 278, 44, 14), true, 10,
              "ZVK_File_Mouse_Pointer.htm#MouseXPixels"),
        K::FixedPixelWidth);
    own(field(kPixels, "windowPixelsY", 1294, "Y", units.rect(257, 278, 44, 14), true, 10,
              "ZVK_File_Mouse_Pointer.htm#MouseYPixels"),
        K::FixedPixelHeight);
    // The two calibration fields differ only in name, id, caption, row and topic, so one loop
    // builds both at x 181.
    for (const auto& [name, id, caption, y, key, topic] :
         {std::tuple{"calibrationRate", 1291, "Calibration Rate", 187, K::CalibrationRate,
                     "ZVK_File_Mouse_Pointer.htm#CalibrationRate"},
          std::tuple{"calibrationSteps", 1019, "Calibration Steps", 216, K::CalibrationSteps,
                     "ZVK_File_Mouse_Pointer.htm#CalibrationSteps"}}) {
        RuledNumberBox* box = own(field(kCalibration, name, id, caption, units.rect(181, y, 44, 14), false, 70, topic), key);
        box->setDigitsOnly(true);
        box->setKeepsTypedText(true);
    }

    // Each flag copies its dialog value into m_flags, and the panel keeps it there until
    // storeOwnValues.
    addFlag(this, K::CenterToWindow, "Center To Window", "centerToWindow", 1208, 7, 138, 140,
            "ZVK_File_Mouse_Pointer.htm#CenterToWindow");
    addFlag(this, K::Absolute, "Absolute", "absolute", 1289, 7, 168, 140, "ZVK_File_Mouse_Pointer.htm#Absolute");
    addFlag(this, K::LockAbsoluteCursorToWindow, "Clamp Cursor To Window", "absoluteClampToWindow", 1202, 19, 213, 125,
            "ZVK_File_Mouse_Pointer.htm#ClampAbsToWindow");
    addFlag(this, K::LockAbsoluteClientBounds, "Clamp Cursor To Client", "absoluteClampToClient", 1199, 27, 234, 117,
            "ZVK_File_Mouse_Pointer.htm#ClampAbsToClient");
    addFlag(this, K::LockRelativeCursorToWindow, "Clamp Cursor To WIndow", "relativeClampToWindow", 1196, 181, 38,
            124, "ZVK_File_Mouse_Pointer.htm#ClampRelToWindow");
    addFlag(this, K::LockRelativeClientBounds, "Clamp Cursor To Client", "relativeClampToClient", 1205, 189, 61, 116,
            "ZVK_File_Mouse_Pointer.htm#ClampRelToClient");
    addFlag(this, K::SlideSides, "Slide Sides", "slideSides", 1193, 181, 94, 124,
            "ZVK_File_Mouse_Pointer.htm#SlideSides");
    addFlag(this, K::SyncRelativeToAbsolute, "Sync Relative Cursor", "syncRelativeCursor", 1290, 181, 127, 124,
            "ZVK_File_Mouse_Pointer.htm#SyncRelToAbs");
    addFlag(this, K::AutoCalibrate, "Auto Calibrate", "autoCalibrate", 1217, 181, 159, 124,
            "ZVK_File_Mouse_Pointer.htm#AutoCalibrate");

    // A client clamp implies the window clamp of its group.
    for (const auto& [window, client] : {std::pair{K::LockRelativeCursorToWindow, K::LockRelativeClientBounds},
                                         std::pair{K::LockAbsoluteCursorToWindow, K::LockAbsoluteClientBounds}}) {
        // This must run after all nine addFlag calls, because operator[] on a missing key would
        // insert a Flag with no box. Example: the client clamp is stored true and the window clamp
        // false, so the window's text becomes true before both boxes are shown.
        if (flag(client) == "true") m_flags[window].text = "true";
        showFlag(m_flags[window].box, flag(window));
        // The client box can be clicked only while the window box of its group is checked.
        m_flags[client].box->setEnabled(m_flags[window].box->isChecked());
    }
}

QCheckBox* CMouseWandDlg::addFlag(QWidget* owner, PointerKey key, const char* caption, const char* name,
                                  int controlId, int x, int y, int width, const char* helpTopic) {
    // Places a check box 10 units high at the given dialog-unit spot and records it together with
    // a copy of the dialog's text for the key.
    QCheckBox* box = addCheckBox(owner, caption, name, controlId, DialogUnits(font()).rect(x, y, width, 10));
    m_flags[key] = {box, m_values[key]};
    showFlag(box, m_values[key]);
    addHelp(controlId, helpTopic);
    // A click changes only the panel's copy. For the two window clamps, the client box of the same
    // group is then brought in line.
    connect(box, &QCheckBox::clicked, this, [this, key](bool checked) {
        setFlag(key, checked);
        if (key == K::LockRelativeCursorToWindow) followWindowClamp(key, K::LockRelativeClientBounds);
        if (key == K::LockAbsoluteCursorToWindow) followWindowClamp(key, K::LockAbsoluteClientBounds);
    });
    return box;
}

void CMouseWandDlg::followWindowClamp(PointerKey window, PointerKey client) {
    // Unchecking the window clamp forces the client clamp off. Checking it leaves the client's
    // text unchanged and only enables the box. Example: both are true and the window is unchecked,
    // so the client becomes false, shows unchecked and is disabled.
    if (flag(window) != "true") m_flags[client].text = "false";
    QCheckBox* clientBox = m_flags[client].box;
    showFlag(clientBox, flag(client));
    clientBox->setEnabled(m_flags[window].box->isChecked());
}

// Refills only the three boxes tied to the dialog's values. The kept fields and the flags are left
// as they stand.
void CMouseWandDlg::ShowValues() {
    m_sensitivity->setText(shownText(m_values[K::Sensitivity]));
    m_horizontal->setText(shownText(m_values[K::HorizSensitivityScale]));
    m_vertical->setText(shownText(m_values[K::VertSensitivityScale]));
}

// Copies the number text of the seven kept fields and the text of the nine flags into the dialog's
// values. Without this call, their edits never reach the dialog.
void CMouseWandDlg::storeOwnValues() {
    for (const auto& [box, key] : m_ownFields) m_values.set(key, box->numberText());
    for (const auto& [key, shown] : m_flags) m_values.set(key, shown.text);
}

}  // namespace velkaro::editor
