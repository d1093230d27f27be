/*
 * Each list is a fixed caption array paired with a fallback index. Each accessor returns a
 * reference to one file-level ChoiceList, and choiceIndex relies on that by comparing addresses to
 * find the lists that accept older names. choiceIndex turns a stored word into an item by
 * lower-casing each caption in turn; choiceWord turns an item back into its word. The joystick
 * helpers only pass through playerAndHandOf and controllerOf.
 */
#include "editor/dialogs/actions/ActionChoices.h"

#include "editor/dialogs/ControllerChoice.h"

#include <array>

namespace velkaro::editor {
namespace {

constexpr std::array<const char*, 5> kMouseButtons = {"Left", "Right", "Middle", "XButton1", "XButton2"};
constexpr std::array<const char*, 12> kMouseModes = {"wand",        "mouselook",    "mouselook+",   "freelook",
                                                     "hybrid",      "akimbo",       "wheel",        "position",
                                                     "orientation", "flight_stick", "direct_angle", "debug"};
constexpr std::array<const char*, 3> kAbsoluteModes = {"Absolute", "Relative", "Toggle"};
constexpr std::array<const char*, 4> kJoystickModes = {"4_way", "8_way", "blend", "mouse_move"};
constexpr std::array<const char*, 4> kAspectModes = {"scale_fixed", "scale_vert", "scale_horiz", "scale_uniform"};
constexpr std::array<const char*, 6> kPins = {"top_left",    "top_center",    "top_right",
                                              "bottom_left", "bottom_center", "bottom_right"};

// Both mouse-button lists share the same captions but differ in fallback: here -1 shows nothing,
// while the grid's list uses 0 and shows Left.
const ChoiceList kMouseButtonList{kMouseButtons, -1};
const ChoiceList kMouseModeList{kMouseModes, 0};
const ChoiceList kAbsoluteModeList{kAbsoluteModes, 2};
const ChoiceList kJoystickModeList{kJoystickModes, 0};
const ChoiceList kAspectModeList{kAspectModes, 1};
// Fallback 5 is the sixth caption, bottom_right.
const ChoiceList kPinList{kPins, 5};
const ChoiceList kGridMouseButtonList{kMouseButtons, 0};

// Lowers only ASCII A to Z; for example "XButton1" becomes "xbutton1" and "4_way" is unchanged.
std::string lowerCase(const char* caption) {
    std::string word(caption);
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

}  // namespace

const ChoiceList& mouseButtonChoices() { return kMouseButtonList; }
const ChoiceList& mouseModeChoices() { return kMouseModeList; }
const ChoiceList& absoluteModeChoices() { return kAbsoluteModeList; }
const ChoiceList& joystickModeChoices() { return kJoystickModeList; }
const ChoiceList& aspectModeChoices() { return kAspectModeList; }
const ChoiceList& pinChoices() { return kPinList; }
const ChoiceList& gridMouseButtonChoices() { return kGridMouseButtonList; }

// The older names are matched by list identity, so only the objects handed out above accept them.
// The caption match is exact, so a stored "Wand" does not match "wand" and falls back to item 0.
int choiceIndex(const ChoiceList& list, const std::string& stored) {
    // The older names of two items.
    if (&list == &kMouseModeList && stored == "mouselook_plus") return 2;
    if (&list == &kAspectModeList && stored == "scale_by_vertical") return 1;
    for (size_t i = 0; i < list.captions.size(); ++i) {
        if (lowerCase(list.captions[i]) == stored) return static_cast<int>(i);
    }
    return list.fallback;
}

std::string choiceWord(const ChoiceList& list, int index) {
    // Any index outside the list, -1 included, stores an empty word.
    if (index < 0 || index >= static_cast<int>(list.captions.size())) return {};
    return lowerCase(list.captions[static_cast<size_t>(index)]);
}

bool joystickHandIsLeft(const std::string& controller) {
    // A text with no readable hand counts as Right, so only hand 0 reads as left.
    return playerAndHandOf(controller, UnknownHand::Right).hand == 0;
}

std::string joystickControllerOf(const std::string& opened, bool left) {
    // The player comes from the text the dialog opened on; the hand comes from the box, with 0 for
    // left and 1 for right.
    return controllerOf(playerAndHandOf(opened, UnknownHand::Right).player, left ? 0 : 1);
}

}  // namespace velkaro::editor
