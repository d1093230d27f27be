// What the joystick configuration dialog edits, as texts, and the names the
// dialog and the Joystick page show for them: the four joystick modes, the
// automatic key sets and the icon captions of the controllers.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

class EditorJoystickConfig;

// The thirteen texts of one configuration that the dialog shows and changes.
struct JoystickSettings {
    std::string name;
    std::string controller = "P1L";
    std::string mode = "4_way";
    std::string deadZone = "0.05";
    std::string autoBind = "none";
    std::string motionMultiplier = "6.00";
    std::string exponent = "1.75";
    std::string vertSensitivity = "1.00";
    std::string horizSensitivity = "1.00";
    std::string allowTestConditions = "false";
    std::string quickTurnAccel = "2.00";
    std::string quickTurnMult = "1.75";
    std::string quickTurnStart = "0.00";

    // The record's texts as stored.
    static JoystickSettings of(const EditorJoystickConfig& config);
    // Writes the thirteen texts into the record; its description, diagonal
    // size and group stay.
    void storeInto(EditorJoystickConfig& config) const;

    bool operator==(const JoystickSettings&) const = default;
};

// The mode list: item caption, mode text, and whether it shows the gamepad
// picture (else the joystick picture).
struct JoystickModeItem {
    const char* caption;
    const char* mode;
    bool gamepad;
};
inline constexpr std::array<JoystickModeItem, 4> kJoystickModeItems = {{
    {"4 Way", "4_way", false},
    {"8 Way", "8_way", false},
    {"Blend", "blend", false},
    {"Mouse Move", "mouse_move", true},
}};
inline constexpr int kMouseMoveModeItem = 3;

// The item a mode text selects: "8_way", "blend" and "mouse_move" their own,
// anything else "4 Way".
int joystickModeItem(const std::string& mode);
// The mode text of an item; anything but the first three is "mouse_move".
std::string joystickModeText(int item);

inline constexpr std::array<const char*, 6> kAutoBindItems = {"None", "WASD", "Arrows", "IJKL", "num_4way",
                                                              "num_8way"};
// The item an auto-bind text selects; an unknown text (and "none") selects
// "None".
int autoBindItem(const std::string& autoBind);
// The item's caption in lower case ("none", "wasd", ...).
std::string autoBindText(int item);

// The Joystick page's icon caption of a controller; a text other than the
// four controller texts is captioned as "P1L".
const char* joystickCaption(const std::string& controller);

}  // namespace velkaro::editor
