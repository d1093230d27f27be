/*
 * Keeps one joystick configuration as keyed texts built from the rule table, with the child
 * elements it has no rule for and the element it was read from. parseXML fills all three; writeXML
 * gives back the kept content while no text has changed, else writes the texts the rules call for
 * and then the unknown elements; getSummary picks texts for the Joystick page. The Text indexes
 * follow VELKARO_JOYSTICK_TEXTS while the rules follow kJoystickKeys, so the two lists must keep
 * one order and length.
 */
#include "editor/model/EditorJoystickConfig.h"

#include "xml/tavrinXML.h"

#include <array>

namespace velkaro::editor {

namespace {

// In the writing order; the engine reads the numbers with atof into floats,
// starts in mode blend and takes any auto_bind text but "none" as a key set.
const std::array<KeyRule, 15> kJoystickKeys = {{
    key("name", "", notEmpty(), textIs("")),
    key("description", "", notEmpty(), textIs("")),
    key("controller", "P1L", notEmpty(), textIs("P1L")),
    key("mode", "", notEmpty(), textIs("blend")),
    key("auto_bind", "none", notEmptyAndNot("none"), textIs("none")),
    key("mouse_move_motion_multiplier", "6.00", numberNot(6), floatIs(6)),
    key("mouse_move_exponent", "1.75", numberNot(1.75), floatIs(1.75)),
    key("mouse_move_quick_turn_start", "0.00", numberNot(0), floatIs(0)),
    key("mouse_move_quick_turn_mult", "1.75", numberNot(1.75), floatIs(1.75)),
    key("mouse_move_quick_turn_accel", "2.00", numberNot(2), floatIs(2)),
    key("mouse_move_horiz_sensitivity", "1.00", numberNot(1), floatIs(1)),
    key("mouse_move_vert_sensitivity", "1.00", numberNot(1), floatIs(1)),
    key("dead_zone", "0.05", numberNot(0.05), floatIs(0.05)),
    key("allow_mouse_move_test_conditions", "false", exactlyTrue(), flagIs(false)),
    // Read by the engine but not shown: kept from the file only.
    key("diag_size", "", never(), floatIs(1)),
}};

using J = EditorJoystickConfig;

// One row of the summary: the label shown, the Text index of the value and the test its current
// text must pass to be listed.
struct JoystickSummaryEntry {
    const char* label;
    size_t text;
    WriteTest listed;
};

// Display order, not writing order; name, description and diag_size are never listed. The quick
// turn start is listed only above 0 and the accel time only above 2, while the key table tests
// both for any value other than the default, so an accel time of 1.5 differs from the default
// there but is left out here.
const JoystickSummaryEntry kJoystickSummary[] = {
    {"controller", J::kController, always()},
    {"mode", J::kMode, always()},
    {"auto_bind", J::kAutoBind, notText("none")},
    {"dead zone", J::kDeadZone, numberNot(0.05)},
    {"mouse move speed", J::kMouseMoveMotionMultiplier, numberNot(6)},
    {"mouse move exponent", J::kMouseMoveExponent, numberNot(1.75)},
    {"mouse move quick turn dead zone", J::kMouseMoveQuickTurnStart, numberAbove(0)},
    {"mouse move quick turn multiplier", J::kMouseMoveQuickTurnMult, numberNot(1.75)},
    {"mouse move quick turn accel time", J::kMouseMoveQuickTurnAccel, numberAbove(2)},
    {"horizontal sensitivity", J::kMouseMoveHorizSensitivity, numberNot(1)},
    {"vertical sensitivity", J::kMouseMoveVertSensitivity, numberNot(1)},
    {"allow binding conditions", J::kAllowMouseMoveTestConditions, exactlyTrue()},
};

}  // namespace

// The texts take their keys and order from the fixed table; each Text index is a position in it.
EditorJoystickConfig::EditorJoystickConfig() : m_texts(kJoystickKeys) {}

EditorJoystickConfig::~EditorJoystickConfig() = default;

// Copies every member, the kept file form too, so a copy of an unchanged record writes the same
// content as its source.
std::unique_ptr<EditorJoystickConfig> EditorJoystickConfig::clone() const {
    auto copy = std::make_unique<EditorJoystickConfig>();
    copy->m_texts = m_texts;
    copy->m_group = m_group;
    copy->m_carried = m_carried;
    copy->m_fileForm = m_fileForm;
    return copy;
}

// The whole element is kept before its children are sorted, so writeXML can give it back as read.
void EditorJoystickConfig::parseXML(const tavrinXML::Node& node) {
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
        } else {
            m_carried.push_back(carryElement(*child));
        }
    }
    m_texts.finishReading();
}

// Needs both a kept form from parseXML and unchanged texts; otherwise every text is judged by its
// rule.
tavrinXML::Node* EditorJoystickConfig::writeXML(tavrinXML::Node* parent) const {
    if (m_fileForm.kept() && unchangedSinceRead()) {
        m_fileForm.writeContent(*parent);
        return parent;
    }
    // Texts go in table order and carried elements after them, so an unknown element that stood
    // among the values moves to the end once any text changes.
    for (size_t i = 0; i < m_texts.size(); ++i) m_texts.writeIfNeeded(*parent, i);
    writeCarried(*parent, m_carried);
    return parent;
}

// An auto_bind of "none" is left out, while controller and mode are always listed, even when
// empty.
std::vector<std::pair<std::string, std::string>> EditorJoystickConfig::getSummary() const {
    std::vector<std::pair<std::string, std::string>> summary;
    for (const JoystickSummaryEntry& entry : kJoystickSummary) {
        if (writeTestPasses(entry.listed, m_texts.text(entry.text))) {
            summary.emplace_back(entry.label, m_texts.text(entry.text));
        }
    }
    return summary;
}

// One get and set pair per entry of VELKARO_JOYSTICK_TEXTS, each reading or setting the text at
// its Text index.
#define VELKARO_DEFINE_TEXT(Name, fileKey)                                                   \
    std::string EditorJoystickConfig::get##Name() const { return m_texts.text(k##Name); }    \
    void EditorJoystickConfig::set##Name(const std::string& text) { m_texts.setText(k##Name, text); }
VELKARO_JOYSTICK_TEXTS(VELKARO_DEFINE_TEXT)
#undef VELKARO_DEFINE_TEXT

}  // namespace velkaro::editor
