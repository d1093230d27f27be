/*
 * Actions whose arguments are keyed texts share one frame here. Each kind is a static ActionKind
 * record: its keyword, names, help text, key rules and two key indexes. Each TextAction holds a
 * KeyedTexts built from those key rules. Reading walks the element's children. Content nodes and
 * unknown children are carried, and known keys are stored. Subclasses hook in through
 * readSpecialChild, afterChildren and readElementText. Writing lets the base class write the
 * element, then adds the own keys and the special children. Macros give each kind its constructor,
 * createFromXML, clone, help text and get/set pairs.
 */
#include "editor/model/TextActions.h"

#include "editor/model/NumberRules.h"
#include "xml/tavrinXML.h"

#include <array>

namespace velkaro::editor {

// ------------------------------------------------------------ shared frame

TextAction::TextAction(const ActionKind& kind) : m_kind(&kind), m_own(kind.ownKeys) {}

// An action counts as unchanged only when both the common part and every own text are unchanged
// since reading.
bool TextAction::unchangedSinceRead() const { return CZVKAction::unchangedSinceRead() && m_own.unchangedSinceRead(); }

// Steps run in order. The base writes the element and its common parts, own keys with an element
// rule follow in key order, then subclass children, then finishElement. finishElement is told
// whether the kind has a bare-text key.
tavrinXML::Node* TextAction::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = CZVKAction::writeByRules(parent);
    for (size_t i = 0; i < m_own.size(); ++i) {
        // Keys without an element rule are skipped here. The click position keys of
        // MouseButtonAction are written by writeSpecialChildren as one click_pos child.
        if (m_own.rule(i).element) m_own.writeIfNeeded(*element, i);
    }
    writeSpecialChildren(*element);
    finishElement(*element, m_kind->bareKey >= 0);
    return element;
}

// Common entries come first, then own entries in key order. ModelDump prints them in this order.
std::vector<std::pair<std::string, std::string>> TextAction::texts() const {
    auto result = CZVKAction::texts();
    auto own = m_own.entries();
    result.insert(result.end(), own.begin(), own.end());
    return result;
}

std::string TextAction::getTypeKeyword() const { return m_kind->keyword; }
std::string TextAction::getTypeName() const { return m_kind->typeName; }

// A kind with summary index -1 shows an empty summary unless a subclass overrides this.
std::string TextAction::getArgumentSummary() const {
    return m_kind->summaryKey >= 0 ? m_own.text(static_cast<size_t>(m_kind->summaryKey)) : std::string();
}

// Kinds are compared by the address of their static record, so own texts are copied only between
// actions of the same kind. The common part is copied in every case.
void TextAction::copyFrom(const CZVKAction& other) {
    if (const auto* same = dynamic_cast<const TextAction*>(&other); same && same->m_kind == m_kind) {
        m_own = same->m_own;
    }
    CZVKAction::copyFrom(other);
}

// An element without engine children takes its text as the bare argument. Otherwise each child is
// tried in this order: content node, special child, own key, editor argument; anything left over
// is carried. A special child wins over an own key of the same name, as TypeString's "string"
// does. afterChildren runs only on the children path.
void TextAction::readElement(const tavrinXML::Node& element) {
    beginReading(element);
    if (!hasEngineChildren(element)) {
        readElementText(element.text);
    } else {
        for (const tavrinXML::Node* child : element.children) {
            if (!child) continue;
            if (isContentNode(*child)) {
                carry(*child);
                continue;
            }
            if (readSpecialChild(*child)) continue;
            if (auto i = m_own.find(child->name)) {
                m_own.storeReadElement(*i, *child);
            } else if (!parseEditorActionArgument(*child, *this)) {
                carry(*child);
            }
        }
        afterChildren();
    }
    finishReading();
}

// By default no child is special.
bool TextAction::readSpecialChild(const tavrinXML::Node&) { return false; }

// A kind without a bare key ignores the element's text.
void TextAction::readElementText(const std::string& text) {
    if (m_kind->bareKey >= 0) m_own.storeRead(static_cast<size_t>(m_kind->bareKey), text);
}

// By default there are no special children to write.
void TextAction::writeSpecialChildren(tavrinXML::Node&) const {}

// ------------------------------------------------------------ the kinds

namespace {

// A name, a target binding or group, a key or a keyword that the engine
// stores as it stands; missing means empty.
constexpr EngineReading kEmptyText = textIs("");

const std::array<KeyRule, 1> kKeyPressKeys = {{key("which", "a", always(), kEmptyText)}};
// The button is unset while the element lacks it; any text selects one.
const std::array<KeyRule, 4> kMouseButtonKeys = {{
    key("which", "", always(), neverMissing()),
    key("delay_count", "", notEmpty(), intIs(0)),
    {nullptr, nullptr, "click_pos_x", "", notEmpty(), neverMissing()},
    {nullptr, nullptr, "click_pos_y", "", notEmpty(), neverMissing()},
}};
// These indexes must follow the order of kMouseButtonKeys. The getters, setters and kind record
// use them.
enum { kButtonWhich, kButtonDelayCount, kClickX, kClickY };
// The inverted flag is written only for a text that is exactly true, and a missing one reads as
// false.
const std::array<KeyRule, 1> kMouseEnableKeys = {{key("inverted", "", exactlyTrue(), flagIs(false))}};
// Modes and directions are unset while the element lacks them.
const std::array<KeyRule, 1> kToggleMouseModeKeys = {{key("toggle_mode", "", always(), neverMissing())}};
const std::array<KeyRule, 1> kSetMouseModeKeys = {{key("mode", "", always(), neverMissing())}};
const std::array<KeyRule, 1> kMouseWheelKeys = {{key("direction", "", always(), neverMissing())}};
// Used by both the binding and the group disable kinds. A missing duration reads as -1.
const std::array<KeyRule, 2> kDisableByNameKeys = {{
    key("name", "", always(), kEmptyText),
    key("duration", "", notEmpty(), intIs(-1)),
}};
// Shared by the enable, group enable and reset kinds.
const std::array<KeyRule, 1> kNameKeys = {{key("name", "", always(), kEmptyText)}};
// Written in this order: chat_key, auto_enter, string, interval.
const std::array<KeyRule, 4> kTypeStringKeys = {{
    key("chat_key", "", notEmpty(), kEmptyText),
    key("auto_enter", "", notEmpty(), flagIs(true)),
    key("string", "", always(), neverMissing()),
    key("interval", "", notEmpty(), floatIs(20.0)),
}};
// These indexes must follow the order of kTypeStringKeys, which is also the write order.
enum { kChatKey, kAutoEnter, kString, kInterval };
// The engine takes exactly "near" and "up" for its start values and any
// other text for the other choice.
const std::array<KeyRule, 2> kAdjustFilterKeys = {{
    key("near_or_far", "", notEmpty(), textIs("near")),
    key("up_or_down", "", notEmpty(), textIs("up")),
}};
// The mode text is always written. MouseAbsoluteAction replaces an empty read with "toggle".
const std::array<KeyRule, 1> kMouseAbsoluteKeys = {{key("mode", "", always(), kEmptyText)}};
// The multiplier is always written and has no missing reading.
const std::array<KeyRule, 1> kSensitivityMultiplierKeys = {{key("multiplier", "", always(), neverMissing())}};
// An empty multiplier stands for a missing one and is never written: the
// engine would read it as 0.
const std::array<KeyRule, 1> kCalibrateSpinKeys = {{key("spin_mult", "", filledFloatNot(1.0), floatIs(1.0))}};
// Written in this order: mode, controller, dead_zone; -1 is the engine's
// "no dead zone of its own".
const std::array<KeyRule, 3> kSetJoystickKeys = {{
    key("mode", "", always(), neverMissing()),
    key("controller", "", notEmpty(), neverMissing()),
    key("dead_zone", "", notBelowZeroText(), floatIs(-1.0)),
}};
// These indexes must follow kSetJoystickKeys. A dead zone is written only when its text compares
// not below "0", so "-1" and ".5" are left out.
enum { kJoystickMode, kJoystickController, kJoystickDeadZone };
// A missing horiz or vert reads as -10.
const std::array<KeyRule, 2> kSetActivePixelsKeys = {{
    key("horiz", "", notEmpty(), intIs(-10)),
    key("vert", "", notEmpty(), intIs(-10)),
}};
// Written in this order: degrees, speed, duration.
const std::array<KeyRule, 3> kSpinViewKeys = {{
    key("degrees", "", notEmpty(), intIs(180)),
    key("speed", "", notEmpty(), floatIs(0.0)),
    key("duration", "", notEmpty(), intIs(1000)),
}};
// These indexes must follow kSpinViewKeys. The summary uses them in angle, speed, duration order.
enum { kSpinDegrees, kSpinSpeed, kSpinDuration };

// The body and closing are joined by literal concatenation with a blank CRLF line: HELP("A.", "B")
// is "A.\r\n\r\nB".
#define HELP(text, closing) text "\r\n\r\n" closing
#define INFO "Press F1 for more information."

// The two trailing numbers are the indexes of the summary key and the bare-text key, with -1 for
// none. Here both point at "which".
const ActionKind kKeyPress{"key", "Key", "Key",
    HELP("A Key action will press a windows virtual key when the action turns off and release the virtual key when the action is turned off.", "Press F1 for more informtation."),
    kKeyPressKeys, 0, 0};
// Kinds with an empty key list have no own texts, no summary and no bare text.
const ActionKind kMouseSetOrigin{"mouse_set_origin", "MouseSetOrigin", "Center Mouse",
    HELP("A Center Mouse action will Center the Wand type mouse pointer. ", INFO), {}, -1, -1};
// The button text is both the summary and the bare text of an element without children.
const ActionKind kMouseButton{"mouse_button", "Mouse Button", "Mouse Button",
    HELP("A Mouse Button action will simulate pressing a button on the mouse while the action is on and release the button when the action turns off. ", INFO),
    kMouseButtonKeys, kButtonWhich, kButtonWhich};
const ActionKind kMouseEnable{"mouse_enable", "MouseEnable", "Enable Mouse",
    HELP("An Enable Mouse action will enable the mouse pointer. ", INFO), kMouseEnableKeys, -1, -1};
const ActionKind kCenterAndEnableMouse{"center_and_enable_mouse", "CenterAndEnableMouse", "Center And Enable Mouse",
    HELP("A Center and Enable Mouse action will center and enable the Wand mouse pointer when the action turns on. ", INFO), {}, -1, -1};
const ActionKind kToggleMouseMode{"toggle_mouse_mode", "ToggleMouseMode", "Toggle Mouse Mode",
    HELP("A Toggle Mouse Mode action allows you to toggle to and from a different mouse pointer mode. ", INFO),
    kToggleMouseModeKeys, 0, 0};
const ActionKind kSetMouseMode{"set_mouse_mode", "SetMouseModeAction", "Set Mouse Mode",
    HELP("A Set Mouse Mode action allows you to set the mouse pointer mode. ", INFO), kSetMouseModeKeys, 0, 0};
const ActionKind kMouseWheel{"mouse_wheel", "MouseWheel", "Mouse Wheel",
    HELP("A Mouse Wheel action allows you to simulate scrolling the mousewheel. ", INFO), kMouseWheelKeys, 0, 0};
const ActionKind kDisableByName{"disable_binding", "DisableBinding", "Disable Binding",
    HELP("A Disable Binding action allows you to disable a specific binding by name. ", INFO), kDisableByNameKeys, 0, 0};
const ActionKind kEnableByName{"enable_binding", "EnableBinding", "Enable Binding",
    HELP("A Enable Binding action allows you to enable a specific binding by name. ", INFO), kNameKeys, 0, 0};
const ActionKind kDisableBindingGroup{"disable_binding_group", "DisableBindingGroup", "Disable Binding Group",
    HELP("A Disable Binding Group action allows you to disable a specific binding group by name. ", INFO),
    kDisableByNameKeys, 0, 0};
const ActionKind kEnableBindingGroup{"enable_binding_group", "EnableBindingGroup", "Enable Binding Group",
    HELP("An Enable Binding Group action allows you to enable a specific binding group by name that has been previously disabled or started disabled. ", INFO),
    kNameKeys, 0, 0};
const ActionKind kPrintMousePos{"print_mouse_pos", "PrintMousePos", "Print Mouse Position",
    HELP("A Print Mouse Position action will print the absolute x and y coordinates of the mouse pointer when the action turns on.", INFO), {}, -1, -1};
// The string is both the summary and the bare text.
const ActionKind kTypeString{"type_string", "TypeString", "Type String",
    HELP("A Type String action will type a predefined string when the action turns on.", INFO), kTypeStringKeys, kString, kString};
// No bare key, so element text is ignored. AdjustFilterAction builds its own summary.
const ActionKind kAdjustFilter{"adjust_filter", "AdjustFilter", "Adjust Filter",
    HELP("An Adjust Filter action can dynamically adjust the filter.", INFO), kAdjustFilterKeys, -1, -1};
// This kind has no help text, and MouseAbsoluteAction defines no getHelpText from it.
const ActionKind kMouseAbsolute{"mouse_toggle_absolute", "MouseAbsolute", "Mouse Toggle Absolute", nullptr,
    kMouseAbsoluteKeys, 0, 0};
const ActionKind kSensitivityMultiplier{"sensitivity_multiplier", "SensitivityMultiplier", "Sensitivity Multiplier",
    HELP("A Sensitivity Multiplier action allows you to set a multiplier to the mouse pointer's sensitivity setting when the action turns of. It is reset when the action turns off. ", INFO),
    kSensitivityMultiplierKeys, 0, 0};
const ActionKind kForceFreeLookBlend{"force_freelook_blend", "ForceFreeLookBlend", "Freelook Blend",
    HELP("A Force Freelook Blend action allows force the mouse pointer to blend from 0 speed to Freelook max speed over the specified time. ", INFO), {}, -1, -1};
const ActionKind kDisableMouselook{"disable_mouselook", "DisableMouselook", "Disable Mouselook",
    HELP("A Disable Mouselook action will disable the Mouselook pointer while the action is on. ", INFO), {}, -1, -1};
const ActionKind kDisableFreelook{"disable_freelook", "DisableFreelook", "Disable Freelook",
    HELP("A Disable Freelook action will disable the Freelook pointer while the action is on. ", INFO), {}, -1, -1};
const ActionKind kCalibrateSpin{"calibrate_spin_speed", "CalibrateSpin", "Calibrate Spin Speed",
    HELP("A Calibrate Spin action is an action that helps unify the mouse pointer sensitivity settings for the various view modes so that all zvk view modes have a similar feel.", INFO),
    kCalibrateSpinKeys, -1, -1};
const ActionKind kResetBinding{"reset_binding", "ResetBinding", "Reset Binding",
    HELP("A Reset Binding action will turn of an active binding by name. ", INFO), kNameKeys, 0, 0};
// Only one of the two indexes is set. SetJoystickAction overrides the summary.
const ActionKind kSetJoystick{"set_joystick_mode", "SetJoystickMode", "Set Joystick Mode",
    HELP("A Set Joystick Mode action allows you to change the mode of a Joystick Configuration. This is sometimes used with the Dual Analog view mode to temporarily disable the view on the right stick allowing for other quick bindings to be bound on the analog stick.", INFO),
    kSetJoystickKeys, kJoystickMode, -1};
const ActionKind kSetActivePixels{"set_active_pixels", "SetActivePixels", "Set Active Pixels",
    HELP("A Set Active Pixels action allows you to change or set the amount of pixels used by the mouse pointer while the action is on and resets when the action is turned off. ", INFO),
    kSetActivePixelsKeys, -1, -1};
const ActionKind kAutoCalibrate{"calibrate_relative_cursor", "CalibrateCursor", "Calibrate Cursor",
    HELP("A Calibrate Cursor action allows you to calibrate the relative wand mouse pointer. ", INFO), {}, -1, -1};
const ActionKind kShowOSK{"show_on_screen_keyboard", "OnScreenKeyboard", "Show On Screen Keyboard",
    HELP("A Show On Screen Keyboard action will bring up the Windows On Screen Keyboard. ", INFO), {}, -1, -1};
const ActionKind kDisableActiveGame{"disable_active_game", "DisableActiveGame", "Disable Active Game",
    HELP("A Disable Active Game will disable the current active game. Only the global.zvk uses this action. ", INFO), {}, -1, -1};
const ActionKind kSpinView{"spin_view", "SpinView", "Spin View",
    HELP("A Spin View action allows you to spin the view at a given rate for a specified duration. If the mouse pointer has been calibrated using the Calibrate Spin Speed action then you can specify an angle and time instead of a duration and rate.", INFO),
    kSpinViewKeys, -1, -1};
const ActionKind kSyncRelativeCursor{"sync_relative_cursor", "Syncronize Relative Cursor", "Syncronize Relative Cursor",
    HELP("A Syncronize Relative Cursor action will move the relative cursor to the position of the absolute cursor. ", INFO), {}, -1, -1};

#undef HELP
#undef INFO

// A default-constructed kind reads the element into itself. Its constructor has already bound the
// kind record.
template <class Kind>
std::unique_ptr<Kind> readKind(const tavrinXML::Node& element) {
    auto action = std::make_unique<Kind>();
    action->readElement(element);
    return action;
}

// The copy is default-constructed as the same class, so copyFrom sees the same kind record and
// takes the own texts too.
template <class Kind>
std::unique_ptr<CZVKAction> cloneKind(const Kind& source) {
    auto copy = std::make_unique<Kind>();
    copy->copyFrom(source);
    return copy;
}

}  // namespace

// Each class's default constructor binds its static kind record, and createFromXML and clone are
// built on readKind and cloneKind.
#define VELKARO_DEFINE_KIND(Class, kindData)                                                       \
    Class::Class() : TextAction(kindData) {}                                                     \
    std::unique_ptr<Class> Class::createFromXML(const tavrinXML::Node& element) {                 \
        return readKind<Class>(element);                                                          \
    }                                                                                             \
    std::unique_ptr<CZVKAction> Class::clone() const { return cloneKind(*this); }

// Returns the kind's help text. Only kinds with a help text use this.
#define VELKARO_DEFINE_HELP(Class, kindData) \
    std::string Class::getHelpText() { return kindData.helpText; }

// Get and set go through own/setOwn by key index, so the index must match the kind's key array.
#define VELKARO_DEFINE_TEXT(Class, Name, index)                                    \
    std::string Class::get##Name() const { return own(index); }                   \
    void Class::set##Name(const std::string& text) { setOwn(index, text); }

VELKARO_DEFINE_KIND(KeyPressAction, kKeyPress)
VELKARO_DEFINE_HELP(KeyPressAction, kKeyPress)
VELKARO_DEFINE_TEXT(KeyPressAction, Which, 0)

VELKARO_DEFINE_KIND(MouseSetOriginAction, kMouseSetOrigin)
VELKARO_DEFINE_HELP(MouseSetOriginAction, kMouseSetOrigin)

VELKARO_DEFINE_KIND(MouseButtonAction, kMouseButton)
VELKARO_DEFINE_HELP(MouseButtonAction, kMouseButton)
VELKARO_DEFINE_TEXT(MouseButtonAction, Which, kButtonWhich)
VELKARO_DEFINE_TEXT(MouseButtonAction, DelayCount, kButtonDelayCount)
std::string MouseButtonAction::getClickPosX() const { return own(kClickX); }
std::string MouseButtonAction::getClickPosY() const { return own(kClickY); }
// Both coordinates are set together. A single empty one still leaves click_pos written while the
// other is not empty.
void MouseButtonAction::setClickPos(const std::string& x, const std::string& y) {
    setOwn(kClickX, x);
    setOwn(kClickY, y);
}

// The click_pos text is split into two words and stored as if read. The element is kept under the
// x key, so it can be written back unchanged; words past the second stay only in the kept element.
bool MouseButtonAction::readSpecialChild(const tavrinXML::Node& child) {
    if (child.name != "click_pos") return false;
    auto [x, y] = firstTwoWords(child.text);
    ownTexts().storeRead(kClickX, x);
    ownTexts().storeRead(kClickY, y);
    ownTexts().keepElement(kClickX, child);
    return true;
}

void MouseButtonAction::writeSpecialChildren(tavrinXML::Node& element) const {
    const KeyedTexts& texts = ownTexts();
    // The editor wants click_pos when either coordinate has text.
    const bool editorWrites = !texts.text(kClickX).empty() || !texts.text(kClickY).empty();
    // Because of ||, decide for y is asked only when decide for x does not already call for a
    // write.
    if (texts.decide(kClickX, editorWrites) || texts.decide(kClickY, editorWrites)) {
        const CarriedElement* kept = texts.keptElement(kClickX);
        // The kept element goes back as read only when y's origin is still KeptFromFile. Otherwise
        // a new click_pos "x y" is built, so x "10" and y "" give "10 ".
        if (kept && texts.origin(kClickY) == KeyedTexts::Origin::KeptFromFile) {
            writeCarriedNode(element, *kept);
        } else {
            element.addChild("click_pos", texts.text(kClickX) + " " + texts.text(kClickY));
        }
    }
}

VELKARO_DEFINE_KIND(MouseEnableAction, kMouseEnable)
VELKARO_DEFINE_HELP(MouseEnableAction, kMouseEnable)
VELKARO_DEFINE_TEXT(MouseEnableAction, Inverted, 0)

VELKARO_DEFINE_KIND(CenterAndEnableMouseAction, kCenterAndEnableMouse)
VELKARO_DEFINE_HELP(CenterAndEnableMouseAction, kCenterAndEnableMouse)

VELKARO_DEFINE_KIND(ToggleMouseModeAction, kToggleMouseMode)
VELKARO_DEFINE_HELP(ToggleMouseModeAction, kToggleMouseMode)
VELKARO_DEFINE_TEXT(ToggleMouseModeAction, ToggleMode, 0)

VELKARO_DEFINE_KIND(SetMouseModeAction, kSetMouseMode)
VELKARO_DEFINE_HELP(SetMouseModeAction, kSetMouseMode)
VELKARO_DEFINE_TEXT(SetMouseModeAction, Mode, 0)

VELKARO_DEFINE_KIND(MouseWheelAction, kMouseWheel)
VELKARO_DEFINE_HELP(MouseWheelAction, kMouseWheel)
VELKARO_DEFINE_TEXT(MouseWheelAction, Direction, 0)

VELKARO_DEFINE_KIND(DisableByNameAction, kDisableByName)
VELKARO_DEFINE_HELP(DisableByNameAction, kDisableByName)
VELKARO_DEFINE_TEXT(DisableByNameAction, Name, 0)
VELKARO_DEFINE_TEXT(DisableByNameAction, Duration, 1)

VELKARO_DEFINE_KIND(EnableByNameAction, kEnableByName)
VELKARO_DEFINE_HELP(EnableByNameAction, kEnableByName)
VELKARO_DEFINE_TEXT(EnableByNameAction, Name, 0)

VELKARO_DEFINE_KIND(DisableBindingGroupAction, kDisableBindingGroup)
VELKARO_DEFINE_HELP(DisableBindingGroupAction, kDisableBindingGroup)
VELKARO_DEFINE_TEXT(DisableBindingGroupAction, Name, 0)
VELKARO_DEFINE_TEXT(DisableBindingGroupAction, Duration, 1)

VELKARO_DEFINE_KIND(EnableBindingGroupAction, kEnableBindingGroup)
VELKARO_DEFINE_HELP(EnableBindingGroupAction, kEnableBindingGroup)
VELKARO_DEFINE_TEXT(EnableBindingGroupAction, Name, 0)

VELKARO_DEFINE_KIND(PrintMousePosAction, kPrintMousePos)
VELKARO_DEFINE_HELP(PrintMousePosAction, kPrintMousePos)

VELKARO_DEFINE_KIND(TypeStringAction, kTypeString)
VELKARO_DEFINE_HELP(TypeStringAction, kTypeString)
VELKARO_DEFINE_TEXT(TypeStringAction, String, kString)
VELKARO_DEFINE_TEXT(TypeStringAction, AutoEnter, kAutoEnter)
VELKARO_DEFINE_TEXT(TypeStringAction, ChatKey, kChatKey)
VELKARO_DEFINE_TEXT(TypeStringAction, Interval, kInterval)

bool TypeStringAction::readSpecialChild(const tavrinXML::Node& child) {
    // The string child is taken here, before the own-key lookup. The auto_enter value and presence
    // are recorded as they stand at that moment. With several string children, the last one's
    // snapshot wins.
    if (child.name != "string") return false;
    ownTexts().storeReadElement(kString, child);
    m_stringRead = true;
    m_autoEnterAtString = own(kAutoEnter);
    m_autoEnterPresentAtString = ownTexts().present(kAutoEnter);
    return true;
}

// With no string child, auto_enter stays as read.
void TypeStringAction::afterChildren() {
    if (!m_stringRead) return;
    // Only the auto_enter read before the text counts (see m_autoEnterAtString).
    setOwn(kAutoEnter, m_autoEnterAtString);
    // The presence flag is restored as well as the text: an auto_enter read only after the string
    // counts as missing. For example, auto_enter 0, then string, then auto_enter 1 ends as "0".
    ownTexts().setPresent(kAutoEnter, m_autoEnterPresentAtString);
    // Cleared so that a later read of the same object starts without a snapshot.
    m_stringRead = false;
}

VELKARO_DEFINE_KIND(AdjustFilterAction, kAdjustFilter)
VELKARO_DEFINE_HELP(AdjustFilterAction, kAdjustFilter)
VELKARO_DEFINE_TEXT(AdjustFilterAction, NearOrFar, 0)
VELKARO_DEFINE_TEXT(AdjustFilterAction, UpOrDown, 1)
std::string AdjustFilterAction::getArgumentSummary() const { return own(0) + " " + own(1); }

VELKARO_DEFINE_KIND(MouseAbsoluteAction, kMouseAbsolute)
VELKARO_DEFINE_TEXT(MouseAbsoluteAction, Mode, 0)
void MouseAbsoluteAction::readElementText(const std::string& text) {
    // An element with no text reads as "toggle". Any other text is kept as it stands.
    ownTexts().storeRead(0, text.empty() ? std::string("toggle") : text);
}

VELKARO_DEFINE_KIND(SensitivityMultiplierAction, kSensitivityMultiplier)
VELKARO_DEFINE_HELP(SensitivityMultiplierAction, kSensitivityMultiplier)
VELKARO_DEFINE_TEXT(SensitivityMultiplierAction, Multiplier, 0)

VELKARO_DEFINE_KIND(ForceFreeLookBlendAction, kForceFreeLookBlend)
VELKARO_DEFINE_HELP(ForceFreeLookBlendAction, kForceFreeLookBlend)

VELKARO_DEFINE_KIND(DisableMouselookAction, kDisableMouselook)
VELKARO_DEFINE_HELP(DisableMouselookAction, kDisableMouselook)

VELKARO_DEFINE_KIND(DisableFreelookAction, kDisableFreelook)
VELKARO_DEFINE_HELP(DisableFreelookAction, kDisableFreelook)

VELKARO_DEFINE_KIND(CalibrateSpinAction, kCalibrateSpin)
VELKARO_DEFINE_HELP(CalibrateSpinAction, kCalibrateSpin)
VELKARO_DEFINE_TEXT(CalibrateSpinAction, SpinMult, 0)

VELKARO_DEFINE_KIND(ResetBindingAction, kResetBinding)
VELKARO_DEFINE_HELP(ResetBindingAction, kResetBinding)
VELKARO_DEFINE_TEXT(ResetBindingAction, Name, 0)

VELKARO_DEFINE_KIND(SetJoystickAction, kSetJoystick)
VELKARO_DEFINE_HELP(SetJoystickAction, kSetJoystick)
VELKARO_DEFINE_TEXT(SetJoystickAction, Mode, kJoystickMode)
VELKARO_DEFINE_TEXT(SetJoystickAction, DeadZone, kJoystickDeadZone)
VELKARO_DEFINE_TEXT(SetJoystickAction, Controller, kJoystickController)
std::string SetJoystickAction::getArgumentSummary() const {
    // Controller first, then mode, joined by one space.
    return own(kJoystickController) + " " + own(kJoystickMode);
}

VELKARO_DEFINE_KIND(SetActivePixelsAction, kSetActivePixels)
VELKARO_DEFINE_HELP(SetActivePixelsAction, kSetActivePixels)
VELKARO_DEFINE_TEXT(SetActivePixelsAction, Horiz, 0)
VELKARO_DEFINE_TEXT(SetActivePixelsAction, Vert, 1)
std::string SetActivePixelsAction::getArgumentSummary() const { return "x: " + own(0) + "   y: " + own(1); }

VELKARO_DEFINE_KIND(AutoCalibrateAction, kAutoCalibrate)
VELKARO_DEFINE_HELP(AutoCalibrateAction, kAutoCalibrate)

VELKARO_DEFINE_KIND(ShowOSKAction, kShowOSK)
VELKARO_DEFINE_HELP(ShowOSKAction, kShowOSK)

VELKARO_DEFINE_KIND(DisableActiveGameAction, kDisableActiveGame)
VELKARO_DEFINE_HELP(DisableActiveGameAction, kDisableActiveGame)

VELKARO_DEFINE_KIND(SpinViewAction, kSpinView)
VELKARO_DEFINE_HELP(SpinViewAction, kSpinView)
VELKARO_DEFINE_TEXT(SpinViewAction, Degrees, kSpinDegrees)
VELKARO_DEFINE_TEXT(SpinViewAction, Duration, kSpinDuration)
VELKARO_DEFINE_TEXT(SpinViewAction, Speed, kSpinSpeed)
std::string SpinViewAction::getArgumentSummary() const {
    // Only non-empty texts get a label, each followed by two spaces. Degrees "90", an empty speed
    // and duration "500" give "angle: 90  duration: 500  ". With all three empty, the summary is
    // empty.
    std::string summary;
    const std::pair<const char*, size_t> parts[] = {
        {"angle: ", kSpinDegrees}, {"speed: ", kSpinSpeed}, {"duration: ", kSpinDuration}};
    for (const auto& [label, index] : parts) {
        if (!own(index).empty()) summary += label + own(index) + "  ";
    }
    return summary;
}

VELKARO_DEFINE_KIND(SyncronizeRelativeCursorAction, kSyncRelativeCursor)
VELKARO_DEFINE_HELP(SyncronizeRelativeCursorAction, kSyncRelativeCursor)

#undef VELKARO_DEFINE_KIND
#undef VELKARO_DEFINE_HELP
#undef VELKARO_DEFINE_TEXT

}  // namespace velkaro::editor
