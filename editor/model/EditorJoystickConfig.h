// The editor's record of one joystick_config element: the controller whose
// joystick it configures, the joystick mode, the automatic key set and the
// mouse-move tuning values, as texts, with the name of its binding group.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/FileForm.h"
#include "editor/model/KeyedTexts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

// Every text of the record in the writing order: accessor name, file key.
#define VELKARO_JOYSTICK_TEXTS(X)                                        \
    X(Name, name)                                                        \
    X(Description, description)                                          \
    X(Controller, controller)                                            \
    X(Mode, mode)                                                        \
    X(AutoBind, auto_bind)                                               \
    X(MouseMoveMotionMultiplier, mouse_move_motion_multiplier)           \
    X(MouseMoveExponent, mouse_move_exponent)                            \
    X(MouseMoveQuickTurnStart, mouse_move_quick_turn_start)              \
    X(MouseMoveQuickTurnMult, mouse_move_quick_turn_mult)                \
    X(MouseMoveQuickTurnAccel, mouse_move_quick_turn_accel)              \
    X(MouseMoveHorizSensitivity, mouse_move_horiz_sensitivity)           \
    X(MouseMoveVertSensitivity, mouse_move_vert_sensitivity)             \
    X(DeadZone, dead_zone)                                               \
    X(AllowMouseMoveTestConditions, allow_mouse_move_test_conditions)    \
    X(DiagSize, diag_size)

class EditorJoystickConfig {
public:
    EditorJoystickConfig();
    ~EditorJoystickConfig();

    // A new record with every text, the group included.
    std::unique_ptr<EditorJoystickConfig> clone() const;
    // Fills the record from the children of a joystick_config element.
    void parseXML(const tavrinXML::Node& node);
    // Adds the record's value elements to the parent and returns it: the
    // content of the element it was read from while no text has changed
    // since, else the values by the editor's rules.
    tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;
    // True when the record was read from a file and no text has changed
    // since.
    bool unchangedSinceRead() const { return m_texts.unchangedSinceRead(); }
    // (label, text) pairs of the values the Joystick page lists.
    std::vector<std::pair<std::string, std::string>> getSummary() const;

#define VELKARO_DECLARE_TEXT(Name, fileKey) \
    std::string get##Name() const;          \
    void set##Name(const std::string& text);
    VELKARO_JOYSTICK_TEXTS(VELKARO_DECLARE_TEXT)
#undef VELKARO_DECLARE_TEXT

    std::string getGroup() const { return m_group; }
    void setGroup(const std::string& group) { m_group = group; }

    const CarriedElements& getCarriedElements() const { return m_carried; }
    // (key, text) of every text, for diagnostics and comparisons.
    std::vector<std::pair<std::string, std::string>> texts() const { return m_texts.entries(); }

    enum Text : size_t {
#define VELKARO_INDEX(Name, fileKey) k##Name,
        VELKARO_JOYSTICK_TEXTS(VELKARO_INDEX)
#undef VELKARO_INDEX
    };

private:
    KeyedTexts m_texts;
    std::string m_group;
    CarriedElements m_carried;
    FileForm m_fileForm;
};

}  // namespace velkaro::editor
