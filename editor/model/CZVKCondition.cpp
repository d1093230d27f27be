/*
 * Holds one condition as two sets of texts: the keys that every condition shares in m_base, and
 * the kind's own keys in m_own, built from the ConditionKind the condition points to. readElement
 * fills both. It reads either the element's text, in the short form, or its children: comments are
 * carried, then the subclass's special children are tried, then the own keys, then the shared keys
 * through parseConditionArgument, and anything left over is carried. writeXML replays the kept
 * element while nothing has changed and no entry's controller was set; otherwise writeByRules
 * rebuilds the element. The kind's flags choose which keys it writes, and writeFilter keeps the
 * filter the engine ends with equal to the condition's own.
 */
#include "editor/model/CZVKCondition.h"

#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

#include <array>

namespace velkaro::editor {

namespace {

// Each value indexes m_base, so this order must match kBaseKeys: kController is 0, kHidden is 9.
enum BaseKey : size_t {
    kController, kWhich, kInverted, kDoubleTap, kDoubleTapTime, kHoldDuration,
    kExclusiveHold, kDescription, kFilter, kHidden,
};

// What the engine makes of each shared key: a missing controller is P1L; a
// button word sets the button mask, any other text is reported (so no which
// reads like a missing one); the hold duration is taken only above 0; an
// empty description still hides the condition, so it never reads like a
// missing one.
const std::array<KeyRule, 10> kBaseKeys = {{
    key("controller", "", notEmpty(), textIs("P1L")),
    key("which", "", notEmpty(), neverMissing()),
    key("inverted", "false", exactlyTrue(), flagIs(false)),
    key("double_tap", "false", exactlyTrue(), flagIs(false)),
    key("double_tap_time", "250", notEmptyAndNot("250"), floatIs(250.0)),
    key("hold_duration", "250", notEmptyAndNot("250"), positiveOr(250.0)),
    key("exclusive_hold", "false", exactlyTrue(), flagIs(false)),
    key("description", "", notEmpty(), neverMissing()),
    key("filter", "normal", never(), textIs("normal")),
    key("hidden", "false", exactlyTrue(), flagIs(false)),
}};

// isFilterKeyword compares text against this list one entry at a time; any other word, including
// an empty one, is refused.
const char* const kFilterKeywords[] = {"normal", "inverted", "hold", "double_tap",
                                       "on_rise", "on_fall", "on_hold", "on_double_tap"};

}  // namespace

bool isFilterKeyword(const std::string& text) {
    for (const char* keyword : kFilterKeywords) {
        if (text == keyword) return true;
    }
    return false;
}

// Only the kind's address is stored, so the ConditionKind must outlive the condition.
CZVKCondition::CZVKCondition(const ConditionKind& kind) : m_kind(&kind), m_base(kBaseKeys), m_own(kind.ownKeys) {}

CZVKCondition::~CZVKCondition() = default;

std::string CZVKCondition::getTypeKeyword() const { return m_kind->keyword; }

void CZVKCondition::copyFrom(const CZVKCondition& other) {
    // Own texts and the kept element are copied only between conditions of the same kind. Across
    // kinds the own texts stay as they are, and the kept form is cleared so that this condition is
    // not written out as the other kind's element.
    if (other.m_kind == m_kind) m_own = other.m_own;
    m_base = other.m_base;
    m_carried = other.m_carried;
    m_fileForm = other.m_kind == m_kind ? other.m_fileForm : FileForm();
    m_controllerFromEntry = other.m_controllerFromEntry;
}

bool CZVKCondition::unchangedSinceRead() const { return m_base.unchangedSinceRead() && m_own.unchangedSinceRead(); }

std::string CZVKCondition::getMainParameter() const {
    // A mainParameterKey of -1 gives an empty string.
    return m_kind->mainParameterKey >= 0 ? m_own.text(static_cast<size_t>(m_kind->mainParameterKey)) : std::string();
}

std::string CZVKCondition::getDisplayName() const {
    switch (m_kind->nameSuffix) {
    // The suffix is appended with no separator, so any space has to be part of displayName.
    case ConditionKind::NameSuffix::Which: return std::string(m_kind->displayName) + m_base.text(kWhich);
    case ConditionKind::NameSuffix::OwnKey:
        return std::string(m_kind->displayName) + m_own.text(static_cast<size_t>(m_kind->nameSuffixKey));
    case ConditionKind::NameSuffix::None: break;
    }
    return m_kind->displayName;
}

tavrinXML::Node* CZVKCondition::writeXML(tavrinXML::Node* parent) const {
    // A controller taken from a quick-bindings entry is not part of the kept element, so such a
    // condition is always rebuilt.
    if (m_fileForm.kept() && !m_controllerFromEntry && unchangedSinceRead()) return m_fileForm.writeElement(*parent);
    return writeByRules(parent);
}

tavrinXML::Node* CZVKCondition::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = parent->addChild(m_kind->keyword);
    m_base.writeIfNeeded(*element, kDescription);
    // The controller is written only for kinds with writesController, and only when its rule's
    // write test passes; an empty controller is left out, and the engine then uses P1L.
    if (m_base.decide(kController, m_kind->writesController && writeTestPasses(m_base.rule(kController).write,
                                                                               m_base.text(kController)))) {
        m_base.writeKey(*element, kController);
    }
    // The results say whether double_tap and hold_duration were actually written, which decides
    // the filter the engine already has when writeFilter runs.
    const bool doubleTapWritten = m_base.writeIfNeeded(*element, kDoubleTap);
    m_base.writeIfNeeded(*element, kDoubleTapTime);
    const bool holdDurationWritten = m_base.writeIfNeeded(*element, kHoldDuration);
    writeFilter(*element, doubleTapWritten, holdDurationWritten);
    m_base.writeIfNeeded(*element, kInverted);
    m_base.writeIfNeeded(*element, kHidden);
    writeOwnElements(*element);
    // Only the button kind shows which and exclusive_hold; other kinds write them only as kept
    // from the file, through the decisions below.
    if (m_kind->writesWhich) {
        m_base.writeIfNeeded(*element, kWhich);
        m_base.writeIfNeeded(*element, kExclusiveHold);
    } else {
        // Kept from the file for kinds that do not show them.
        if (!m_kind->ownWritesWhich && m_base.decide(kWhich, false)) m_base.writeKey(*element, kWhich);
        if (m_base.decide(kExclusiveHold, false)) m_base.writeKey(*element, kExclusiveHold);
    }
    // Carried children come after every written key, so a later writer cannot displace them.
    writeCarried(*element, m_carried);
    if (!hasEngineChildren(*element)) {
        // An element without children would be read in its short form.
        element->addChild("filter", "normal");
    }
    return element;
}

// A filter that is not a keyword is not written at all; reading never stores one, so only
// setFilter can give such a text.
void CZVKCondition::writeFilter(tavrinXML::Node& element, bool doubleTapWritten, bool holdDurationWritten) const {
    const std::string& filter = m_base.text(kFilter);
    if (!isFilterKeyword(filter)) return;
    // The filter that the engine already has from the keys written before.
    std::string implied = "normal";
    if (doubleTapWritten && m_base.text(kDoubleTap) == "true") implied = "double_tap";
    // The hold check comes after the double-tap check, as the keys were written, so with
    // double_tap "true" and hold_duration "300" the implied filter is "hold".
    if (holdDurationWritten && tavrinUtils::textToDouble(m_base.text(kHoldDuration)) > 0.0) implied = "hold";
    // Written after them, so that the condition's own filter is the one the
    // engine ends with.
    if (filter != "normal" || filter != implied) element.addChild("filter", filter);
}

void CZVKCondition::writeOwnElements(tavrinXML::Node& element) const {
    for (size_t i = 0; i < m_own.size(); ++i) {
        // Own keys whose rule has no element flag are not written here.
        if (m_own.rule(i).element) m_own.writeIfNeeded(element, i);
    }
}

void CZVKCondition::readElement(const tavrinXML::Node& element) {
    m_base.startReading();
    m_own.startReading();
    m_carried.clear();
    m_fileForm.keep(element);
    // A condition read again from a file no longer counts as having its controller from an entry.
    m_controllerFromEntry = false;
    // Comments and processing instructions do not count as children, so an element holding only a
    // comment is still read in the short form.
    if (!hasEngineChildren(element)) {
        switch (m_kind->shortForm) {
        case ConditionKind::ShortForm::Which: m_base.storeRead(kWhich, element.text); break;
        case ConditionKind::ShortForm::OwnKey:
            m_own.storeRead(static_cast<size_t>(m_kind->shortFormKey), element.text);
            break;
        case ConditionKind::ShortForm::PressWord:
            // A word the engine refuses is kept in the long form, which it
            // refuses alike.
            if (!setFilterFromPressWord(element.text)) carry(CarriedElement{"action", element.text, {}, {}});
            break;
        case ConditionKind::ShortForm::None: break;
        }
    } else {
        // Null children are skipped. Loose text pieces are dropped here, and comments and
        // processing instructions are carried.
        for (const tavrinXML::Node* child : element.children) {
            if (!child) continue;
            if (isContentNode(*child)) {
                if (child->name != kTextPiece) carry(carryElement(*child));
                continue;
            }
            // The subclass's special children come first, then own keys, then shared keys. An own
            // key with the same name as a shared key therefore takes the child.
            if (readSpecialChild(*child)) continue;
            if (auto i = m_own.find(child->name)) {
                m_own.storeReadElement(*i, *child);
            } else if (!parseConditionArgument(*child, *this)) {
                carry(carryElement(*child));
            }
        }
    }
    m_base.finishReading();
    m_own.finishReading();
}

void CZVKCondition::setControllerAsRead(const std::string& text) {
    m_base.setText(kController, text);
    // The hook may change own texts, such as a point gesture's button controller, so the own
    // reading is finished again after it.
    controllerRead(text);
    m_base.rememberAsRead(kController);
    m_own.finishReading();
    m_controllerFromEntry = true;
}

// By default no child is special; a kind overrides this to take its children before the general
// readers.
bool CZVKCondition::readSpecialChild(const tavrinXML::Node&) { return false; }

bool CZVKCondition::setFilterFromPressWord(const std::string& word) {
    // An empty word counts as a press.
    if (word == "press" || word == "pressed" || word.empty()) {
        m_base.setText(kFilter, "normal");
    } else if (word == "release" || word == "released") {
        m_base.setText(kFilter, "on_fall");
    } else {
        return false;
    }
    return true;
}

bool parseConditionArgument(const tavrinXML::Node& node, CZVKCondition& condition) {
    KeyedTexts& base = condition.m_base;
    const std::string& name = node.name;
    const std::string& text = node.text;
    if (name == "controller") {
        base.storeReadElement(kController, node);
        // The subclass hears every controller that is read, so dependent own texts follow it.
        condition.controllerRead(text);
    } else if (name == "toggle") {
        // Not a condition setting; kept for the file.
        return false;
    } else if (name == "hold_duration") {
        // The engine takes a duration only above 0; another one changes
        // nothing and is kept for the file as it stands.
        if (!(tavrinUtils::textToFloat(text) > 0.0f)) return false;
        base.storeReadElement(kHoldDuration, node);
        // An "on_hold" filter that is already set is kept; any other filter becomes "hold".
        if (base.text(kFilter) != "on_hold") base.setText(kFilter, "hold");
    } else if (name == "double_tap_time") {
        base.storeReadElement(kDoubleTapTime, node);
    } else if (name == "double_tap") {
        base.storeReadElement(kDoubleTap, node);
        // As in the engine, a double tap selects its filter.
        if (text == "true") base.setText(kFilter, "double_tap");
    } else if (name == "inverted") {
        base.storeReadElement(kInverted, node);
    } else if (name == "hidden") {
        // Only "true" changes the engine's hidden flag.
        if (text == "true" || base.text(kHidden) != "true") base.setText(kHidden, text);
        base.markPresent(kHidden);
    } else if (name == "description") {
        base.storeReadElement(kDescription, node);
        // An empty description sets hidden to "true", as the engine does.
        if (text.empty()) {
            base.setText(kHidden, "true");
            base.markPresent(kHidden);
        }
    } else if (name == "which") {
        base.storeReadElement(kWhich, node);
    } else if (name == "filter") {
        // The engine refuses other words (it reports them) and keeps its
        // filter: such an element is kept for the file.
        if (!isFilterKeyword(text)) return false;
        base.setText(kFilter, text);
    } else if (name == "exclusive_hold") {
        base.storeReadElement(kExclusiveHold, node);
    } else {
        return false;
    }
    return true;
}

std::unique_ptr<CZVKCondition> cloneCondition(const CZVKCondition* condition) {
    return condition ? condition->clone() : nullptr;
}

std::vector<std::pair<std::string, std::string>> CZVKCondition::texts() const {
    // Shared keys come first, in table order, followed by the kind's own keys.
    auto result = m_base.entries();
    auto own = m_own.entries();
    result.insert(result.end(), own.begin(), own.end());
    return result;
}

std::string CZVKCondition::getController() const { return m_base.text(kController); }
void CZVKCondition::setController(const std::string& text) { m_base.setText(kController, text); }
std::string CZVKCondition::getWhich() const { return m_base.text(kWhich); }
void CZVKCondition::setWhich(const std::string& text) { m_base.setText(kWhich, text); }
std::string CZVKCondition::getInverted() const { return m_base.text(kInverted); }
void CZVKCondition::setInverted(const std::string& text) { m_base.setText(kInverted, text); }
std::string CZVKCondition::getDoubleTap() const { return m_base.text(kDoubleTap); }
void CZVKCondition::setDoubleTap(const std::string& text) { m_base.setText(kDoubleTap, text); }
std::string CZVKCondition::getDoubleTapTime() const { return m_base.text(kDoubleTapTime); }
void CZVKCondition::setDoubleTapTime(const std::string& text) { m_base.setText(kDoubleTapTime, text); }
std::string CZVKCondition::getHoldDuration() const { return m_base.text(kHoldDuration); }
void CZVKCondition::setHoldDuration(const std::string& text) { m_base.setText(kHoldDuration, text); }
std::string CZVKCondition::getExclusiveHold() const { return m_base.text(kExclusiveHold); }
void CZVKCondition::setExclusiveHold(const std::string& text) { m_base.setText(kExclusiveHold, text); }
std::string CZVKCondition::getDescription() const { return m_base.text(kDescription); }
void CZVKCondition::setDescription(const std::string& text) { m_base.setText(kDescription, text); }
std::string CZVKCondition::getFilter() const { return m_base.text(kFilter); }
void CZVKCondition::setFilter(const std::string& text) { m_base.setText(kFilter, text); }
std::string CZVKCondition::getHidden() const { return m_base.text(kHidden); }
void CZVKCondition::setHidden(const std::string& text) { m_base.setText(kHidden, text); }

}  // namespace velkaro::editor
