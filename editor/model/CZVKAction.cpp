/*
 * Holds one action's shared arguments as texts and reads and writes them for the action kinds
 * built on this class. The argument texts live in m_base, indexed by BaseKey. Children nobody
 * recognises go to m_carried. m_fileForm keeps the element as it was read. A kind's reader
 * brackets its work with beginReading and finishReading, feeding each child to
 * parseEditorActionArgument and carrying what it refuses. writeXML replays the kept element while
 * nothing has changed and otherwise rebuilds it through writeByRules, where the overrides add the
 * kind's own arguments and finishElement closes it.
 */
#include "editor/model/CZVKAction.h"

#include "xml/tavrinXML.h"

#include <array>

namespace velkaro::editor {

namespace {

// Each value indexes m_base, so this order must match kBaseKeys entry for entry: kDelayOn is 0 and
// names "delay_on", kDisableTime is 9 and names "disable_time".
enum BaseKey : size_t {
    kDelayOn, kDelayOff, kAutoOff, kOnOnly, kOffOnly, kRepeat,
    kRepeatOnDuration, kRepeatOffDuration, kDescription, kDisableTime,
};

// The engine's delays and timers are read with atof and start at 0; the
// repeat durations are whole milliseconds that start at 50; on_only and
// off_only are switched on by their mere presence.
const std::array<KeyRule, 10> kBaseKeys = {{
    key("delay_on", "0", aboveZeroText(), doubleIs(0)),
    key("delay_off", "0", aboveZeroText(), doubleIs(0)),
    key("auto_off", "0", aboveZeroText(), doubleIs(0)),
    key("on_only", "false", exactlyTrue(), flagIs(false)),
    key("off_only", "false", exactlyTrue(), flagIs(false)),
    key("repeat", "false", exactlyTrue(), flagIs(false)),
    key("repeat_on_duration", "0", aboveZeroText(), intIs(50)),
    key("repeat_off_duration", "0", aboveZeroText(), intIs(50)),
    key("description", "", notEmpty(), neverMissing()),
    key("disable_time", "0", aboveZeroText(), doubleIs(0)),
}};

}  // namespace

// Every action starts with the ten shared texts at their table defaults, with nothing carried and
// no kept file form.
CZVKAction::CZVKAction() : m_base(kBaseKeys) {}

CZVKAction::~CZVKAction() = default;

tavrinXML::Node* CZVKAction::writeXML(tavrinXML::Node* parent) const {
    // Both conditions are needed: an action built in the editor has no kept form, and an edited
    // one must be rebuilt so the edit reaches the file.
    if (m_fileForm.kept() && unchangedSinceRead()) return m_fileForm.writeElement(*parent);
    return writeByRules(parent);
}

bool CZVKAction::unchangedSinceRead() const { return m_base.unchangedSinceRead(); }

tavrinXML::Node* CZVKAction::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = parent->addChild(getTypeKeyword());
    // A kind that refuses shared arguments gets only its bare element here; its override adds the
    // rest.
    if (!takesSharedArguments()) return element;
    m_base.writeIfNeeded(*element, kDescription);
    m_base.writeIfNeeded(*element, kOnOnly);
    m_base.writeIfNeeded(*element, kOffOnly);
    m_base.writeIfNeeded(*element, kDelayOn);
    m_base.writeIfNeeded(*element, kDelayOff);
    m_base.writeIfNeeded(*element, kDisableTime);
    // A repeat duration switches repeating on when it is read, so repeat is
    // written before the durations when on, and after them when off.
    const bool onDuration = m_base.shouldWrite(kRepeatOnDuration);
    const bool offDuration = m_base.shouldWrite(kRepeatOffDuration);
    const std::string& repeat = m_base.text(kRepeat);
    // Only a "true" repeat is considered here; for any other text the check on the later line
    // decides.
    if (repeat == "true" && m_base.decide(kRepeat, true, onDuration || offDuration)) {
        m_base.writeKey(*element, kRepeat);
    }
    // For example, repeat "false" with an on duration of "100" writes repeat_on_duration first and
    // repeat "false" after it, so the engine ends with repeat off.
    if (onDuration) m_base.writeKey(*element, kRepeatOnDuration);
    if (offDuration) m_base.writeKey(*element, kRepeatOffDuration);
    if (repeat != "true" && (onDuration || offDuration)) m_base.writeKey(*element, kRepeat);
    m_base.writeIfNeeded(*element, kAutoOff);
    return element;
}

// These empty texts are the base answers; each kind returns its own keyword, name and summary.
std::string CZVKAction::getTypeKeyword() const { return ""; }
std::string CZVKAction::getTypeName() const { return ""; }
std::string CZVKAction::getArgumentSummary() const { return ""; }

// The kept file form is copied too, so the copy writes the same element as the source for as long
// as neither is changed.
void CZVKAction::copyFrom(const CZVKAction& other) {
    m_base = other.m_base;
    m_carried = other.m_carried;
    m_fileForm = other.m_fileForm;
}

std::vector<std::pair<std::string, std::string>> CZVKAction::texts() const { return m_base.entries(); }

std::vector<std::pair<std::string, std::string>> CZVKAction::getKindTexts() const { return {}; }
bool CZVKAction::setKindText(const std::string&, const std::string&) { return false; }

// This compares the texts themselves, so a delay_on of "0.0" is not at its default "0" even though
// the engine reads both as zero. Any carried child also makes the result false.
bool CZVKAction::sharedArgumentsAtDefaults() const {
    for (size_t i = 0; i < m_base.size(); ++i) {
        if (m_base.text(i) != m_base.rule(i).defaultText) return false;
    }
    return m_carried.empty();
}

std::string CZVKAction::getDelayOn() const { return m_base.text(kDelayOn); }
void CZVKAction::setDelayOn(const std::string& text) { m_base.setText(kDelayOn, text); }
std::string CZVKAction::getDelayOff() const { return m_base.text(kDelayOff); }
void CZVKAction::setDelayOff(const std::string& text) { m_base.setText(kDelayOff, text); }
std::string CZVKAction::getAutoOff() const { return m_base.text(kAutoOff); }
void CZVKAction::setAutoOff(const std::string& text) { m_base.setText(kAutoOff, text); }
std::string CZVKAction::getOnOnly() const { return m_base.text(kOnOnly); }
void CZVKAction::setOnOnly(const std::string& text) { m_base.setText(kOnOnly, text); }
std::string CZVKAction::getOffOnly() const { return m_base.text(kOffOnly); }
void CZVKAction::setOffOnly(const std::string& text) { m_base.setText(kOffOnly, text); }
std::string CZVKAction::getRepeat() const { return m_base.text(kRepeat); }
void CZVKAction::setRepeat(const std::string& text) { m_base.setText(kRepeat, text); }
std::string CZVKAction::getRepeatOnDuration() const { return m_base.text(kRepeatOnDuration); }
void CZVKAction::setRepeatOnDuration(const std::string& text) { m_base.setText(kRepeatOnDuration, text); }
std::string CZVKAction::getRepeatOffDuration() const { return m_base.text(kRepeatOffDuration); }
void CZVKAction::setRepeatOffDuration(const std::string& text) { m_base.setText(kRepeatOffDuration, text); }
std::string CZVKAction::getDescription() const { return m_base.text(kDescription); }
void CZVKAction::setDescription(const std::string& text) { m_base.setText(kDescription, text); }
std::string CZVKAction::getDisableTime() const { return m_base.text(kDisableTime); }
void CZVKAction::setDisableTime(const std::string& text) { m_base.setText(kDisableTime, text); }

// Carried children are cleared so that reading again does not add them twice. The element is kept
// before any child is read, and the kind's hook runs last.
void CZVKAction::beginReading(const tavrinXML::Node& element) {
    m_base.startReading();
    m_carried.clear();
    m_fileForm.keep(element);
    beginOwnReading();
}

// The shared texts are finished first; then the kind finishes its own.
void CZVKAction::finishReading() {
    m_base.finishReading();
    finishOwnReading();
}

void CZVKAction::carry(const tavrinXML::Node& child) {
    // Comments come along; text beside child elements is left to the file
    // form (an element written by the rules holds no loose text).
    if (child.name != kTextPiece) m_carried.push_back(carryElement(child));
}

void CZVKAction::finishElement(tavrinXML::Node& element, bool elementTextHasMeaning) const {
    // Carried children are written before the check below, so a carried unknown element counts as
    // an engine child; a carried comment does not.
    writeCarried(element, m_carried);
    if (elementTextHasMeaning && takesSharedArguments() && !hasEngineChildren(element)) {
        // "false" is what repeat already is when the element leaves it out.
        element.addChild("repeat", "false");
    }
}

bool parseEditorActionArgument(const tavrinXML::Node& node, CZVKAction& action) {
    // A false result tells the caller to carry the child, both for a kind without shared arguments
    // and for a name that is not one of them.
    if (!action.takesSharedArguments()) return false;
    KeyedTexts& base = action.m_base;
    const std::string& name = node.name;
    if (name == "off_only" || name == "on_only") {
        // The engine switches these on whatever their text says.
        base.storeRead(name == "on_only" ? kOnOnly : kOffOnly, "true");
    } else if (name == "delay_on") {
        base.storeReadElement(kDelayOn, node);
    } else if (name == "delay_off") {
        base.storeReadElement(kDelayOff, node);
    } else if (name == "disable_time") {
        base.storeReadElement(kDisableTime, node);
    } else if (name == "repeat") {
        base.storeReadElement(kRepeat, node);
    } else if (name == "repeat_on_duration") {
        // Child order decides: a repeat_on_duration followed by repeat "false" leaves repeat
        // "false", and the reverse order leaves it "true".
        base.setText(kRepeat, "true");
        base.storeReadElement(kRepeatOnDuration, node);
    } else if (name == "repeat_off_duration") {
        base.setText(kRepeat, "true");
        base.storeReadElement(kRepeatOffDuration, node);
    } else if (name == "auto_off") {
        base.storeReadElement(kAutoOff, node);
    } else if (name == "description") {
        base.storeReadElement(kDescription, node);
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<CZVKAction> cloneAction(const CZVKAction* action) {
    // A null action gives null and calls nothing.
    return action ? action->clone() : nullptr;
}

}  // namespace velkaro::editor
