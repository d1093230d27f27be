/*
 * Holds a record's texts, one per key of a rule table, in a vector shared between holders until
 * one of them changes a text. After a read it also holds which keys were present, a snapshot of
 * the texts and the elements that held more than their text. Reading runs startReading, then
 * storeRead or storeReadElement per key found, then finishReading. For writing, origin compares
 * each key's text with the snapshot, decide combines that with the editor's write test and the
 * engine's reading of a missing key, and writeKey adds either the kept element or the name with
 * the text.
 */
#include "editor/model/KeyedTexts.h"

#include "xml/tavrinXML.h"

#include <map>
#include <mutex>

namespace velkaro::editor {

namespace {

// The default texts of each rule table, made once and shared by every
// record that has not changed them.
std::shared_ptr<std::vector<std::string>> defaultTexts(std::span<const KeyRule> rules) {
    static std::mutex mutex;
    static std::map<const KeyRule*, std::shared_ptr<std::vector<std::string>>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    // The map's key is the table's first rule, so each table gets one vector; operator[] inserts a
    // null pointer on the first call, and the test below fills it.
    auto& texts = made[rules.data()];
    if (!texts) {
        texts = std::make_shared<std::vector<std::string>>();
        texts->reserve(rules.size());
        // A rule with a null default text starts as "".
        for (const KeyRule& rule : rules) texts->emplace_back(rule.defaultText ? rule.defaultText : "");
    }
    return texts;
}

}  // namespace

KeyedTexts::KeyedTexts(std::span<const KeyRule> rules) : m_rules(rules), m_texts(defaultTexts(rules)) {}

KeyedTexts::Texts& KeyedTexts::writable(std::shared_ptr<Texts>& texts) {
    // Whenever another holder (the snapshot, a copy of the record or the table's defaults) shares
    // the vector, it is copied before the change, so the others keep their texts; a fresh record
    // therefore copies on its first setText.
    if (texts.use_count() != 1) texts = std::make_shared<Texts>(*texts);
    return *texts;
}

std::vector<std::pair<std::string, std::string>> KeyedTexts::entries() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (size_t i = 0; i < size(); ++i) {
        const KeyRule& rule = m_rules[i];
        // A key without an element name shows under its written name, or "?" when it has neither;
        // findEntry matches these names, except "?".
        result.emplace_back(rule.element ? rule.element : (rule.writeAs ? rule.writeAs : "?"), text(i));
    }
    return result;
}

std::optional<size_t> KeyedTexts::find(std::string_view element) const {
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const KeyRule& rule = m_rules[i];
        // Rules are tried in table order, so the first rule whose name or alias matches wins.
        if (rule.element && element == rule.element) return i;
        if (rule.alias && element == rule.alias) return i;
    }
    return std::nullopt;
}

std::optional<size_t> KeyedTexts::findEntry(std::string_view name) const {
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const KeyRule& rule = m_rules[i];
        const char* shown = rule.element ? rule.element : rule.writeAs;
        if (shown && name == shown) return i;
    }
    return std::nullopt;
}

bool KeyedTexts::setEntry(std::string_view name, std::string value) {
    const std::optional<size_t> i = findEntry(name);
    if (!i) return false;
    setText(*i, std::move(value));
    return true;
}

void KeyedTexts::startReading() {
    m_read = false;
    // Every key starts absent and the snapshot and kept elements are dropped, so a second read
    // keeps nothing of the first.
    m_present.assign(size(), false);
    m_readTexts.reset();
    m_readElements.clear();
}

void KeyedTexts::storeReadElement(size_t i, const tavrinXML::Node& element) {
    storeRead(i, element.text);
    keepElement(i, element);
}

void KeyedTexts::keepElement(size_t i, const tavrinXML::Node& element) {
    if (element.children.empty()) {
        // Nothing to keep; an element kept for an earlier one of the key goes.
        if (i < m_readElements.size()) m_readElements[i] = nullptr;
        return;
    }
    // The list is sized only when the first element worth keeping arrives.
    if (m_readElements.size() != size()) m_readElements.assign(size(), nullptr);
    m_readElements[i] = std::make_shared<const CarriedElement>(carryElement(element));
}

const CarriedElement* KeyedTexts::keptElement(size_t i) const {
    // A kept element counts only while the key was present and its text still equals the snapshot;
    // after an edit the plain name and text are written.
    if (origin(i) != Origin::KeptFromFile || i >= m_readElements.size()) return nullptr;
    return m_readElements[i].get();
}

void KeyedTexts::storeRead(size_t i, std::string value) {
    setText(i, std::move(value));
    markPresent(i);
}

void KeyedTexts::setPresent(size_t i, bool present) {
    if (m_present.size() != size()) m_present.assign(size(), false);
    m_present[i] = present;
}

void KeyedTexts::finishReading() {
    if (m_present.size() != size()) m_present.assign(size(), false);
    // The snapshot shares the pointer instead of copying; the first later setText copies through
    // writable, and from then on the two pointers differ.
    m_readTexts = m_texts;
    m_read = true;
}

void KeyedTexts::rememberAsRead(size_t i) {
    // Remembering a key before finishReading takes the snapshot at this point.
    if (!m_read) finishReading();
    m_present[i] = true;
    // While both share one vector, the current text already is the snapshot's; otherwise only a
    // differing entry is copied in.
    if (m_readTexts != m_texts && (*m_readTexts)[i] != text(i)) writable(m_readTexts)[i] = text(i);
}

KeyedTexts::Origin KeyedTexts::origin(size_t i) const {
    // An unread record reports every key as Edited. While both pointers are equal, every key is
    // unchanged without comparing texts.
    if (!m_read || (m_texts != m_readTexts && text(i) != (*m_readTexts)[i])) return Origin::Edited;
    return m_present[i] ? Origin::KeptFromFile : Origin::KeptMissing;
}

bool KeyedTexts::decide(size_t i, bool editorWrites) const {
    return decide(i, editorWrites, readsLikeMissing(m_rules[i].engine, text(i)));
}

bool KeyedTexts::decide(size_t i, bool editorWrites, bool likeMissing) const {
    // Example: with a NotEmpty rule and a file that held "" for the key, the origin is
    // KeptFromFile; if the engine's missing text is "" the key is left out, but if it is "5" the
    // "" is written so that the engine still reads "".
    switch (origin(i)) {
    case Origin::Edited: return editorWrites;
    case Origin::KeptFromFile: return editorWrites || !likeMissing;
    case Origin::KeptMissing: return editorWrites && likeMissing;
    }
    return editorWrites;
}

bool KeyedTexts::writeIfNeeded(tavrinXML::Node& parent, size_t i) const {
    if (!shouldWrite(i)) return false;
    writeKey(parent, i);
    return true;
}

void KeyedTexts::writeKey(tavrinXML::Node& parent, size_t i, const char* name) const {
    // A kept element is written as it stands, and a `name` given then is not used.
    if (const CarriedElement* kept = keptElement(i)) {
        writeCarriedNode(parent, *kept);
    } else {
        parent.addChild(name ? name : m_rules[i].writtenName(), text(i));
    }
}

}  // namespace velkaro::editor
