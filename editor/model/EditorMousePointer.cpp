/*
 * Keeps one mouse pointer as keyed texts built from the rule table, with the child elements it has
 * no rule for and the element it was read from. parseXML fills all three and turns a
 * mouselook_plus mode into a true use_mouselook_plus flag; writeXML gives back the kept content
 * while no text has changed, else writes each text by its rule, the flag by its own test against
 * the mode, and then the unknown elements. getSummary picks texts for the Mouse Pointer page. The
 * Text indexes follow VELKARO_POINTER_TEXTS and the rules kPointerKeys, so both must keep one
 * order and length.
 */
#include "editor/model/EditorMousePointer.h"

#include "xml/tavrinXML.h"

#include <array>

namespace velkaro::editor {

namespace {

// In the writing order. The engine reports a mode it does not know, so only
// "wand" reads like a missing mode. It reads flags as true only for "true",
// numbers with atof, the pixel counts truncated to whole numbers and
// calibration_steps four times over.
const std::array<KeyRule, 35> kPointerKeys = {{
    key("controller", "P1R", notEmpty(), textIs("P1R")),
    key("slide_sides", "true", exactlyFalse(), flagIs(true)),
    key("mode", "wand", notEmpty(), textIs("wand")),
    key("use_mouselook_plus", "false", exactlyTrue(), flagIs(false)),
    key("sensitivity", "1.00", filledNumberNot(1), floatIs(1)),
    key("vert_sensitivity_scale", "1.00", filledNumberNot(1), floatIs(1)),
    key("horiz_sensitivity_scale", "1.00", filledNumberNot(1), floatIs(1)),
    key("acceleration", "0.00", filledNumberNot(0), floatIs(0)),
    key("fps_stick_enabled", "false", exactlyTrue(), flagIs(false)),
    key("fps_invert_pitch", "false", exactlyTrue(), flagIs(false)),
    key("fps_stick_speed", "1.00", filledNumberNot(1), floatIs(1)),
    key("absolute", "true", exactlyFalse(), flagIs(true)),
    key("angle_mode_offset", "", notEmpty(), threeZeros()),
    key("enabled", "true", exactlyFalse(), flagIs(true)),
    key("freelook_max_angle", "45.00", filledNumberNot(45), floatIs(45)),
    key("freelook_max_speed", "35.00", filledNumberNot(35), floatIs(35)),
    key("freelook_horiz_sensitivity_scale", "1.00", filledNumberNot(1), floatIs(1)),
    key("freelook_vert_sensitivity_scale", "1.00", filledNumberNot(1), floatIs(1)),
    key("freelook_dead_zone_radius", "0", filledNumberAbove(0), floatIs(0)),
    key("freelook_exponent", "1.25", filledNumberNot(1.25), floatIs(1.25)),
    key("freelook_max_blend_time", "1.00", filledNumberNot(1), floatIs(1)),
    key("fixed_pixel_width", "-1", filledNumberAtLeast(0), truncatedIs(-1)),
    key("fixed_pixel_height", "-1", filledNumberAtLeast(0), truncatedIs(-1)),
    key("active_horiz_pixels", "-1", filledNumberAtLeast(0), truncatedIs(-1)),
    key("active_vert_pixels", "-1", filledNumberAtLeast(0), truncatedIs(-1)),
    key("lock_relative_cursor_to_window", "false", exactlyTrue(), flagIs(false)),
    key("lock_absolute_cursor_to_window", "false", exactlyTrue(), flagIs(false)),
    key("lock_absolute_client_bounds", "false", exactlyTrue(), flagIs(false)),
    key("lock_relative_client_bounds", "false", exactlyTrue(), flagIs(false)),
    key("center_to_window", "true", exactlyFalse(), flagIs(true)),
    key("auto_calibrate", "false", exactlyTrue(), flagIs(false)),
    key("calibration_rate", "1", filledNumberNot(1), floatIs(1)),
    key("calibration_steps", "2", filledNumberNot(2), quarterIs(2)),
    key("sync_relative_to_absolute", "true", exactlyFalse(), flagIs(true)),
    // Read by the engine but not shown: kept from the file only.
    key("app_recenters_mouse", "", never(), flagIs(false)),
}};

using P = EditorMousePointer;

// One row of the summary: the Text index and the test its current text must pass to be listed; the
// label is the file key from the rule table.
struct PointerSummaryEntry {
    size_t text;
    WriteTest listed;
};

// 33 of the 35 texts in display order; use_mouselook_plus and app_recenters_mouse are never
// listed. Acceleration and the freelook dead zone radius are listed only above 0; the pixel
// counts, calibration_rate and calibration_steps go by whole-number tests against -1, 1 and 2.
const PointerSummaryEntry kPointerSummary[] = {
    {P::kController, always()},
    {P::kMode, always()},
    {P::kSensitivity, numberNot(1)},
    {P::kVertSensitivityScale, numberNot(1)},
    {P::kHorizSensitivityScale, numberNot(1)},
    {P::kFixedPixelWidth, wholeNumberNot(-1)},
    {P::kFixedPixelHeight, wholeNumberNot(-1)},
    {P::kActiveHorizPixels, wholeNumberNot(-1)},
    {P::kActiveVertPixels, wholeNumberNot(-1)},
    {P::kLockRelativeCursorToWindow, exactlyTrue()},
    {P::kLockAbsoluteCursorToWindow, exactlyTrue()},
    {P::kLockAbsoluteClientBounds, exactlyTrue()},
    {P::kLockRelativeClientBounds, exactlyTrue()},
    {P::kCenterToWindow, exactlyFalse()},
    {P::kAutoCalibrate, exactlyTrue()},
    {P::kCalibrationRate, wholeNumberNot(1)},
    {P::kCalibrationSteps, wholeNumberNot(2)},
    {P::kSyncRelativeToAbsolute, exactlyFalse()},
    {P::kSlideSides, exactlyFalse()},
    {P::kAcceleration, numberAbove(0)},
    {P::kAbsolute, exactlyFalse()},
    {P::kAngleModeOffset, notEmpty()},
    {P::kEnabled, exactlyFalse()},
    {P::kFpsStickEnabled, exactlyTrue()},
    {P::kFpsInvertPitch, exactlyTrue()},
    {P::kFpsStickSpeed, numberNot(1)},
    {P::kFreelookMaxAngle, numberNot(45)},
    {P::kFreelookMaxSpeed, numberNot(35)},
    {P::kFreelookHorizSensitivityScale, numberNot(1)},
    {P::kFreelookVertSensitivityScale, numberNot(1)},
    {P::kFreelookDeadZoneRadius, numberAbove(0)},
    {P::kFreelookExponent, numberNot(1.25)},
    {P::kFreelookMaxBlendTime, numberNot(1)},
};

}  // namespace

// The texts take their keys and order from the fixed table; each Text index is a position in it.
EditorMousePointer::EditorMousePointer() : m_texts(kPointerKeys) {}

EditorMousePointer::~EditorMousePointer() = default;

// Copies every member, the kept file form too, so a copy of an unchanged record writes the same
// content as its source.
std::unique_ptr<EditorMousePointer> EditorMousePointer::clone() const {
    auto copy = std::make_unique<EditorMousePointer>();
    copy->m_texts = m_texts;
    copy->m_group = m_group;
    copy->m_carried = m_carried;
    copy->m_fileForm = m_fileForm;
    return copy;
}

// The whole element is kept before its children are sorted, so writeXML can give it back as read.
void EditorMousePointer::parseXML(const tavrinXML::Node& node) {
    m_texts.startReading();
    m_fileForm.keep(node);
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        // Content nodes other than text pieces are carried; text pieces are dropped.
        if (isContentNode(*child)) {
            if (child->name != kTextPiece) m_carried.push_back(carryElement(*child));
            continue;
        }
        if (auto i = m_texts.find(child->name)) {
            m_texts.storeReadElement(*i, *child);
            // Both spellings of the mode turn the flag on as soon as the mode is stored.
            if (*i == kMode && (child->text == "mouselook_plus" || child->text == "mouselook+")) {
                m_texts.setText(kUseMouselookPlus, "true");
            }
        } else {
            m_carried.push_back(carryElement(*child));
        }
    }
    m_texts.finishReading();
}

// Needs both a kept form from parseXML and unchanged texts; otherwise every text is judged by its
// rule.
tavrinXML::Node* EditorMousePointer::writeXML(tavrinXML::Node* parent) const {
    if (m_fileForm.kept() && unchangedSinceRead()) {
        m_fileForm.writeContent(*parent);
        return parent;
    }
    for (size_t i = 0; i < m_texts.size(); ++i) {
        // Every text but use_mouselook_plus goes through its rule in table order.
        if (i != kUseMouselookPlus) {
            m_texts.writeIfNeeded(*parent, i);
            continue;
        }
        // The engine's mouselook_plus mode switches the flag on by itself.
        const std::string& mode = m_texts.text(kMode);
        // Same two spellings that parseXML turns into the flag.
        const bool byMode = mode == "mouselook_plus" || mode == "mouselook+";
        const std::string& flag = m_texts.text(i);
        // The first test asks for the flag when it is "true"; the second holds when the flag says
        // what the mode already implies: mode "mouselook+" with "true", or mode "wand" with
        // anything but "true", while mode "mouselook_plus" with "false" fails it. The element name
        // is written literally.
        if (m_texts.decide(i, flag == "true", (flag == "true") == byMode)) parent->addChild("use_mouselook_plus", flag);
    }
    // Carried elements go after all values, so an unknown element that stood among them moves to
    // the end once any text changes.
    writeCarried(*parent, m_carried);
    return parent;
}

std::vector<std::pair<std::string, std::string>> EditorMousePointer::getSummary() const {
    std::vector<std::pair<std::string, std::string>> summary;
    for (const PointerSummaryEntry& entry : kPointerSummary) {
        if (writeTestPasses(entry.listed, m_texts.text(entry.text))) {
            // The label is the rule's file key, so a row reads like "sensitivity" with its current
            // text.
            summary.emplace_back(m_texts.rule(entry.text).element, m_texts.text(entry.text));
        }
    }
    return summary;
}

// One get and set pair per entry of VELKARO_POINTER_TEXTS, each reading or setting the text at its
// Text index.
#define VELKARO_DEFINE_TEXT(Name, fileKey)                                                 \
    std::string EditorMousePointer::get##Name() const { return m_texts.text(k##Name); }    \
    void EditorMousePointer::set##Name(const std::string& text) { m_texts.setText(k##Name, text); }
VELKARO_POINTER_TEXTS(VELKARO_DEFINE_TEXT)
#undef VELKARO_DEFINE_TEXT

}  // namespace velkaro::editor
