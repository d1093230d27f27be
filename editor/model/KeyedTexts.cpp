#include "editor/model/KeyedTexts.h"

#include "xml/tavrinXML.h"

namespace velkaro::editor {

KeyedTexts::KeyedTexts(std::span<const KeyRule> rules) : m_rules(rules) {
    m_texts.reserve(rules.size());
    for (const KeyRule& rule : rules) m_texts.emplace_back(rule.defaultText ? rule.defaultText : "");
}

std::vector<std::pair<std::string, std::string>> KeyedTexts::entries() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const KeyRule& rule = m_rules[i];
        result.emplace_back(rule.element ? rule.element : (rule.writeAs ? rule.writeAs : "?"), m_texts[i]);
    }
    return result;
}

std::optional<size_t> KeyedTexts::find(std::string_view element) const {
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const KeyRule& rule = m_rules[i];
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
    m_present.assign(m_texts.size(), false);
    m_readTexts.clear();
    m_readElements.assign(m_texts.size(), nullptr);
}

void KeyedTexts::storeReadElement(size_t i, const tavrinXML::Node& element) {
    storeRead(i, element.text);
    keepElement(i, element);
}

void KeyedTexts::keepElement(size_t i, const tavrinXML::Node& element) {
    if (m_readElements.size() != m_texts.size()) m_readElements.assign(m_texts.size(), nullptr);
    m_readElements[i] = element.children.empty() ? nullptr : std::make_shared<const CarriedElement>(carryElement(element));
}

const CarriedElement* KeyedTexts::keptElement(size_t i) const {
    if (origin(i) != Origin::KeptFromFile || i >= m_readElements.size()) return nullptr;
    return m_readElements[i].get();
}

void KeyedTexts::storeRead(size_t i, std::string value) {
    m_texts[i] = std::move(value);
    markPresent(i);
}

void KeyedTexts::setPresent(size_t i, bool present) {
    if (m_present.size() != m_texts.size()) m_present.assign(m_texts.size(), false);
    m_present[i] = present;
}

void KeyedTexts::finishReading() {
    if (m_present.size() != m_texts.size()) m_present.assign(m_texts.size(), false);
    m_readTexts = m_texts;
    m_read = true;
}

void KeyedTexts::rememberAsRead(size_t i) {
    if (!m_read) finishReading();
    m_present[i] = true;
    m_readTexts[i] = m_texts[i];
}

KeyedTexts::Origin KeyedTexts::origin(size_t i) const {
    if (!m_read || m_texts[i] != m_readTexts[i]) return Origin::Edited;
    return m_present[i] ? Origin::KeptFromFile : Origin::KeptMissing;
}

bool KeyedTexts::decide(size_t i, bool editorWrites) const {
    return decide(i, editorWrites, readsLikeMissing(m_rules[i].engine, m_texts[i]));
}

bool KeyedTexts::decide(size_t i, bool editorWrites, bool likeMissing) const {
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
    if (const CarriedElement* kept = keptElement(i)) {
        writeCarriedNode(parent, *kept);
    } else {
        parent.addChild(name ? name : m_rules[i].writtenName(), m_texts[i]);
    }
}

}  // namespace velkaro::editor
