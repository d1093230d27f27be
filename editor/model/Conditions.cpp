/*
 * Defines the eleven editor condition kinds mostly as data. Each kind has a static ConditionKind
 * record with its keyword, display name, key rules, help sentence and flags, and the constructor
 * that VELKARO_DEFINE_KIND generates passes that record to the CZVKCondition base. The generated
 * get/set pairs reach a kind's own keys by their position in its KeyRule array. Reading starts in
 * createEditorCondition, which picks the class by element name; readKind then default-constructs
 * it and lets readElement fill it. Only the trigger and point gesture kinds override reading, and
 * only the point gesture kind also overrides copying and writing, for its nested button element.
 */
#include "editor/model/Conditions.h"

#include "xml/tavrinXML.h"

#include <array>
#include <string_view>

namespace velkaro::editor {

namespace {

using Short = ConditionKind::ShortForm;
using Suffix = ConditionKind::NameSuffix;

// Keywords read like a missing element only when they name the engine's
// start value: any other word is another value or one the engine reports.

const std::array<KeyRule, 2> kJoystickKeys = {{
    key("direction", "", notEmpty(), textIs("up")),
    key("dead_zone", "", notEmptyAndNot("-1"), floatIs(-1.0)),
}};
// The trigger is the only kind here whose second argument is not empty; "-1" matches the header's
// note on the engine's own threshold.
const std::array<KeyRule, 1> kTriggerKeys = {{key("threshold", "-1", aboveZeroText(), floatIs(0.1))}};
const std::array<KeyRule, 3> kTiltKeys = {{
    key("direction", "", notEmpty(), textIs("up")),
    key("angle", "", notEmpty(), floatIs(35.0)),
    key("disable_exclusive_check", "", exactlyTrue(), flagIs(false)),
}};
// Written as: button (controller, which), dead_zone, direction.
const std::array<KeyRule, 3> kPointKeys = {{
    key("dead_zone", "", notEmpty(), floatIs(100.0)),
    key("direction", "", notEmpty(), textIs("up")),
    {nullptr, nullptr, "button_controller", "", notEmpty(), neverMissing()},
}};
// Positions 0, 1 and 2 of the keys in kPointKeys; kPoint, the getters and setters and
// writeOwnElements index by these names, so reordering kPointKeys means reordering this enum as
// well.
enum { kPointDeadZone, kPointDirection, kPointButtonController };
const std::array<KeyRule, 3> kVelocityKeys = {{
    key("direction", "", notEmpty(), textIs("up")),
    key("velocity", "", notEmpty(), floatIs(900.0)),
    key("offset", "", notEmpty(), threeZeros()),
}};
const std::array<KeyRule, 2> kBindingCheckKeys = {{
    key("name", "", always(), textIs("")),
    key("interval", "", notEmpty(), intIs(0)),
}};
// Shared by kDistanceToBase and kDistanceBetween, so a change here alters both kinds.
const std::array<KeyRule, 2> kDistanceKeys = {{
    key("distance", "", notEmptyAndNot("250"), intIs(250)),
    key("axis", "", notEmptyAndNot("any"), textIs("magnitude")),
}};
// The key is the which element; the engine knows no key element here.
const std::array<KeyRule, 1> kKeypressKeys = {{key("which", "", notEmpty(), textIs(""))}};

// Joins each help sentence, by string-literal concatenation, to a blank line (CRLF twice) and the
// F1 hint.
#define HELP(sentence) sentence "\r\n\r\nPress F1 for more informtation."

// The display names that end in a space belong to exactly the three kinds whose suffix is not
// None: button, mouse_enabled and key_press. Button and mouse_enabled pass an empty key list, so
// they have no own keys.
const ConditionKind kButton{"button", "Button ", Suffix::Which, -1, -1,
    HELP("A Button Condition allows you to bind actions to a specific button press on a controller. "),
    {}, Short::Which, -1, true, true, false};
const ConditionKind kJoystick{"joystick", "Joystick", Suffix::None, -1, 0,
    HELP("A Joystick Condition allows you to bind actions to a directional press on one of the analog joysticks. "),
    kJoystickKeys, Short::OwnKey, 0, true, false, false};
const ConditionKind kTrigger{"trigger", "Trigger", Suffix::None, -1, -1,
    HELP("A Trigger condition allows you to bind actions to one of the analog triggers. "),
    kTriggerKeys, Short::PressWord, -1, true, false, false};
const ConditionKind kTilt{"tilt_gesture", "Tilt", Suffix::None, -1, 0,
    HELP("A Tilt Gesture condition allows you to bind actions to a controller tilting or rotating beyond some angle in a specified direction. "),
    kTiltKeys, Short::OwnKey, 0, true, false, false};
// kPointDirection (1) stands where the joystick, tilt and velocity kinds pass 0, which is where
// direction sits in their arrays; here direction comes second because dead_zone is written first.
const ConditionKind kPoint{"point_gesture", "Point", Suffix::None, -1, kPointDirection,
    HELP("A Point Gesture condition allows you to bind actions to a button press followed by a controller tilting or rotating beyond some angle in a given direction. "),
    kPointKeys, Short::OwnKey, kPointDirection, true, false, true};
const ConditionKind kVelocity{"velocity_gesture", "Velocity", Suffix::None, -1, 0,
    HELP("A Velocity Gesture condition allows you to bind actions to thrusting a controller beyond some velocity in a given direction."),
    kVelocityKeys, Short::OwnKey, 0, true, false, false};
const ConditionKind kBindingCheck{"binding_check", "BindingCheck", Suffix::None, -1, 0,
    HELP("A Binding condition allows you to bind actions to a specific binding's active state. "),
    kBindingCheckKeys, Short::None, -1, false, false, false};
const ConditionKind kMouseEnabled{"mouse_enabled", "MouseEnabled ", Suffix::Which, -1, -1,
    HELP("A Mouse Enabled condition allows you to bind acions to the Mouse Pointer's active state. "),
    {}, Short::None, -1, false, false, false};
const ConditionKind kDistanceToBase{"distance_to_base", "DistanceToBase", Suffix::None, -1, -1,
    HELP("A Distance To Base condition allows you bind actions to a controller's distance to the base. "),
    kDistanceKeys, Short::OwnKey, 0, true, false, false};
const ConditionKind kDistanceBetween{"distance_between_controllers", "DistanceBetweenControllers", Suffix::None, -1, -1,
    HELP("A Distance Between Controllers condition allows you bind actions to the distance between the controllers. "),
    kDistanceKeys, Short::OwnKey, 0, true, false, false};
// The only kind whose fourth argument is not -1; 0 is the position of which in kKeypressKeys.
const ConditionKind kKeypress{"key_press", "Keypress ", Suffix::OwnKey, 0, -1,
    HELP("A key press condition allows you bind actions to keyboard key pressess. "),
    kKeypressKeys, Short::OwnKey, 0, true, false, false};

#undef HELP

// The kind is constructed before readElement runs, so its record, and with it its key rules, is in
// the base when reading begins.
template <class Kind>
std::unique_ptr<Kind> readKind(const tavrinXML::Node& element) {
    auto condition = std::make_unique<Kind>();
    condition->readElement(element);
    return condition;
}

// Uses the virtual copyFrom rather than a copy constructor, so an override such as
// PointGestureCondition's also copies subclass state; the unique_ptr<Kind> converts to the base
// pointer on return.
template <class Kind>
std::unique_ptr<CZVKCondition> cloneKind(const Kind& source) {
    auto copy = std::make_unique<Kind>();
    copy->copyFrom(source);
    return copy;
}

}  // namespace

// Generates the constructor, createFromXML, clone and the static getHelpText of one class, all
// tied to the same kind record.
#define VELKARO_DEFINE_KIND(Class, kindData)                                                  \
    Class::Class() : CZVKCondition(kindData) {}                                             \
    std::unique_ptr<Class> Class::createFromXML(const tavrinXML::Node& element) {            \
        return readKind<Class>(element);                                                     \
    }                                                                                        \
    std::unique_ptr<CZVKCondition> Class::clone() const { return cloneKind(*this); }         \
    std::string Class::getHelpText() { return kindData.helpSentence; }

// Name is pasted after get and set. Index is the position in the kind's KeyRule array: for
// example, JoystickCondition's DeadZone at 1 is the "dead_zone" rule.
#define VELKARO_DEFINE_TEXT(Class, Name, index)                                    \
    std::string Class::get##Name() const { return own(index); }                   \
    void Class::set##Name(const std::string& text) { setOwn(index, text); }

VELKARO_DEFINE_KIND(ButtonCondition, kButton)

VELKARO_DEFINE_KIND(JoystickCondition, kJoystick)
VELKARO_DEFINE_TEXT(JoystickCondition, Direction, 0)
VELKARO_DEFINE_TEXT(JoystickCondition, DeadZone, 1)

VELKARO_DEFINE_KIND(TriggerCondition, kTrigger)
VELKARO_DEFINE_TEXT(TriggerCondition, Threshold, 0)

bool TriggerCondition::readSpecialChild(const tavrinXML::Node& child) {
    // A word the engine refuses changes nothing; the element is kept.
    return child.name == "action" && setFilterFromPressWord(child.text);
}

VELKARO_DEFINE_KIND(TiltGestureCondition, kTilt)
VELKARO_DEFINE_TEXT(TiltGestureCondition, Direction, 0)
VELKARO_DEFINE_TEXT(TiltGestureCondition, Angle, 1)
VELKARO_DEFINE_TEXT(TiltGestureCondition, DisableExclusiveCheck, 2)

VELKARO_DEFINE_KIND(PointGestureCondition, kPoint)
VELKARO_DEFINE_TEXT(PointGestureCondition, Direction, kPointDirection)
VELKARO_DEFINE_TEXT(PointGestureCondition, DeadZone, kPointDeadZone)
VELKARO_DEFINE_TEXT(PointGestureCondition, ButtonController, kPointButtonController)

bool PointGestureCondition::readSpecialChild(const tavrinXML::Node& child) {
    // Returns true for every button element, empty ones too; a second button element appends to
    // the same kept list.
    if (child.name != "button") return false;
    for (const tavrinXML::Node* part : child.children) {
        // Null entries and text pieces are skipped, so white space inside button is not kept.
        // Comments and processing instructions fall through to the kept list.
        if (!part || part->name == kTextPiece) continue;
        if (part->name == "which") {
            parseConditionArgument(*part, *this);
        } else if (part->name == "controller") {
            // The same slot that controllerRead fills from the engine's controller key.
            ownTexts().storeReadElement(kPointButtonController, *part);
        } else {
            m_buttonKept.push_back(carryElement(*part));
        }
    }
    return true;
}

void PointGestureCondition::copyFrom(const CZVKCondition& other) {
    // m_buttonKept is copied only from another point gesture, and before the base copy; from any
    // other kind it stays as it was.
    if (const auto* point = dynamic_cast<const PointGestureCondition*>(&other)) m_buttonKept = point->m_buttonKept;
    CZVKCondition::copyFrom(other);
}

void PointGestureCondition::controllerRead(const std::string& text) {
    ownTexts().storeRead(kPointButtonController, text);
}

void PointGestureCondition::writeOwnElements(tavrinXML::Node& element) const {
    const std::string which = getWhich();
    // The base key set must contain which, since the result of find is dereferenced without a
    // check.
    const size_t whichKey = *baseTexts().find("which");
    // which is offered for writing only when it is not empty and not "trigger", the two texts the
    // header gives for the trigger.
    const bool writeWhich = baseTexts().decide(whichKey, !which.empty() && which != "trigger");
    // The controller is offered only when which is written and has a non-empty text. For example,
    // which "trigger" with controller "left" passes false for both.
    const bool writeController =
        ownTexts().decide(kPointButtonController, writeWhich && !own(kPointButtonController).empty());
    // Kept children alone still produce a button element, so children refused on reading are
    // written back even with no which or controller.
    if (writeWhich || writeController || !m_buttonKept.empty()) {
        tavrinXML::Node* button = element.addChild("button");
        // Inside button the order is controller, which, then the kept children, as the note above
        // kPointKeys gives; the base writes the other own elements after button.
        if (writeController) ownTexts().writeKey(*button, kPointButtonController, "controller");
        if (writeWhich) baseTexts().writeKey(*button, whichKey);
        writeCarried(*button, m_buttonKept);
    }
    CZVKCondition::writeOwnElements(element);
}

VELKARO_DEFINE_KIND(VelocityGestureCondition, kVelocity)
VELKARO_DEFINE_TEXT(VelocityGestureCondition, Direction, 0)
VELKARO_DEFINE_TEXT(VelocityGestureCondition, Velocity, 1)
VELKARO_DEFINE_TEXT(VelocityGestureCondition, Offset, 2)

VELKARO_DEFINE_KIND(BindingCheckCondition, kBindingCheck)
VELKARO_DEFINE_TEXT(BindingCheckCondition, Name, 0)
VELKARO_DEFINE_TEXT(BindingCheckCondition, Interval, 1)

VELKARO_DEFINE_KIND(MouseEnabledCondition, kMouseEnabled)

VELKARO_DEFINE_KIND(DistanceToBaseCondition, kDistanceToBase)
VELKARO_DEFINE_TEXT(DistanceToBaseCondition, Distance, 0)
VELKARO_DEFINE_TEXT(DistanceToBaseCondition, Axis, 1)

VELKARO_DEFINE_KIND(DistanceBetweenControllersCondition, kDistanceBetween)
VELKARO_DEFINE_TEXT(DistanceBetweenControllersCondition, Distance, 0)
VELKARO_DEFINE_TEXT(DistanceBetweenControllersCondition, Axis, 1)

VELKARO_DEFINE_KIND(KeypressCondition, kKeypress)
VELKARO_DEFINE_TEXT(KeypressCondition, Key, 0)

#undef VELKARO_DEFINE_KIND
#undef VELKARO_DEFINE_TEXT

namespace {

using Reader = std::unique_ptr<CZVKCondition> (*)(const tavrinXML::Node&);

template <class Kind>
std::unique_ptr<CZVKCondition> read(const tavrinXML::Node& element) {
    return Kind::createFromXML(element);
}

struct ConditionKeyword {
    std::string_view keyword;
    Reader reader;
};

// In the order in which the keywords are compared.
const ConditionKeyword kConditionKeywords[] = {
    {"button", read<ButtonCondition>},
    {"joystick", read<JoystickCondition>},
    {"trigger", read<TriggerCondition>},
    {"tilt_gesture", read<TiltGestureCondition>},
    {"point_gesture", read<PointGestureCondition>},
    {"velocity_gesture", read<VelocityGestureCondition>},
    {"binding_check", read<BindingCheckCondition>},
    {"mouse_enabled", read<MouseEnabledCondition>},
    {"distance_to_base", read<DistanceToBaseCondition>},
    {"distance_between_controllers", read<DistanceBetweenControllersCondition>},
    {"key_press", read<KeypressCondition>},
};

}  // namespace

std::unique_ptr<CZVKCondition> createEditorCondition(const tavrinXML::Node& node) {
    // Exact comparison of the element name. The keywords repeat the ones in the kind records
    // above, so a new kind needs an entry in both places.
    for (const ConditionKeyword& entry : kConditionKeywords) {
        if (node.name == entry.keyword) return entry.reader(node);
    }
    // An element name that matches no keyword gives null.
    return nullptr;
}

}  // namespace velkaro::editor
