// The drop-down lists of the action dialogs and the click grid editor: their
// items in order, which item a stored text opens on, and the word an item
// stores (its caption in lower case). Words compare exactly, case included.
// No Qt here.
#pragma once

#include <span>
#include <string>

namespace velkaro::editor {

struct ChoiceList {
    std::span<const char* const> captions;
    // The item shown for a text that names none; -1 shows nothing.
    int fallback;
};

// Mouse Button: Left, Right, Middle, XButton1, XButton2; another text shows
// nothing.
const ChoiceList& mouseButtonChoices();
// Toggle Mouse Mode and Set Mouse Mode: the pointer modes; "mouselook_plus"
// shows "mouselook+"; another text shows "wand".
const ChoiceList& mouseModeChoices();
// Toggle Mouse Absolute: Absolute, Relative, Toggle; another text shows
// Toggle.
const ChoiceList& absoluteModeChoices();
// Set Joystick Mode: 4_way, 8_way, blend, mouse_move; another text shows
// 4_way.
const ChoiceList& joystickModeChoices();
// The click grid's Aspect Ratio Scaling ("scale_by_vertical" shows
// scale_vert; another text too), Pin Type (another text shows bottom_right)
// and Mouse Button (another text, the empty one too, shows Left).
const ChoiceList& aspectModeChoices();
const ChoiceList& pinChoices();
const ChoiceList& gridMouseButtonChoices();

// The item a stored text opens on.
int choiceIndex(const ChoiceList& list, const std::string& stored);
// The word an item stores; empty for no item.
std::string choiceWord(const ChoiceList& list, int index);

// What Set Joystick Mode shows and stores for its controller: the hand of
// the text (Left exactly for "P1L" and "P2L", else Right) and, on storing,
// the player of the text it opened on (player 2 for "P2L" and "P2R").
bool joystickHandIsLeft(const std::string& controller);
std::string joystickControllerOf(const std::string& opened, bool left);

}  // namespace velkaro::editor
