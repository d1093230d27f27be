// The texts of a record, one per key of a rule table, with what the record
// remembers of the file it was read from: which keys the file held and the
// texts they had right after reading. A record with no text changed is saved
// as it was written (FileForm.h); once one has changed, the writer uses this
// memory so that the rest keeps what it meant to the engine: a key kept from
// the file is written whenever leaving it out would change the engine's
// value, and a key the file did not have stays out whenever writing it
// would. Texts edited since reading follow the editor's own rules.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/KeyRules.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class KeyedTexts {
public:
    KeyedTexts() : KeyedTexts(std::span<const KeyRule>()) {}
    explicit KeyedTexts(std::span<const KeyRule> rules);

    size_t size() const { return m_rules.size(); }
    const KeyRule& rule(size_t i) const { return m_rules[i]; }
    const std::string& text(size_t i) const { return (*m_texts)[i]; }
    void setText(size_t i, std::string value) { writable(m_texts)[i] = std::move(value); }

    // (key name, text) of every key, for diagnostics and comparisons.
    std::vector<std::pair<std::string, std::string>> entries() const;

    // Index of the key read under this element name (its name or alias).
    std::optional<size_t> find(std::string_view element) const;
    // Index of the key by the name entries() gives it.
    std::optional<size_t> findEntry(std::string_view name) const;
    // Sets the text of the key that entries() names so; false when there is
    // none.
    bool setEntry(std::string_view name, std::string value);

    // Reading: startReading, then storeRead/markPresent per key found in the
    // file, then finishReading, which takes the snapshot.
    void startReading();
    void storeRead(size_t i, std::string value);
    // Stores the element's text; an element that holds more than its text
    // (a comment, character data) is kept too, and written as it stands
    // while the text is unchanged.
    void storeReadElement(size_t i, const tavrinXML::Node& element);
    // Keeps the element a text was read from (when it holds more than text).
    void keepElement(size_t i, const tavrinXML::Node& element);
    // The element kept for the key while its text is as read, else null.
    const CarriedElement* keptElement(size_t i) const;
    void markPresent(size_t i) { setPresent(i, true); }
    void setPresent(size_t i, bool present);
    bool present(size_t i) const { return i < m_present.size() && m_present[i]; }
    void finishReading();
    // Records the current text of one key as read from the file (used when a
    // reader sets a key for the file after reading, as quick bindings do).
    void rememberAsRead(size_t i);

    // True when the record was read and no text has changed since.
    bool unchangedSinceRead() const {
        return m_read && (m_texts == m_readTexts || *m_texts == *m_readTexts);
    }

    enum class Origin { Edited, KeptFromFile, KeptMissing };
    Origin origin(size_t i) const;

    // Whether the key is written: Edited follows `editorWrites`; a text kept
    // from the file is also written when the engine would read its absence
    // differently; a missing key that is unchanged is written only when that
    // changes nothing in the engine.
    bool decide(size_t i, bool editorWrites) const;
    // The same with the engine's view given: whether the text reads like a
    // missing element, for keys whose missing value depends on other keys.
    bool decide(size_t i, bool editorWrites, bool readsLikeMissing) const;
    bool shouldWrite(size_t i) const { return decide(i, writeTestPasses(m_rules[i].write, text(i))); }

    // Adds the key's element to the parent when shouldWrite; returns whether
    // it did.
    bool writeIfNeeded(tavrinXML::Node& parent, size_t i) const;
    // Adds the key's element: the one read while the text is as read and the
    // element held more than its text, else the name with the text.
    void writeKey(tavrinXML::Node& parent, size_t i, const char* name = nullptr) const;


private:
    using Texts = std::vector<std::string>;
    // The texts are shared, until one of the holders changes one, with the
    // snapshot taken after reading, with copies of the record and, before
    // anything is read or set, with every record of the same rules: a file
    // may hold hundreds of thousands of records, each with most of its texts
    // at their defaults, and their memory is most of the time a read takes.
    // Texts that are shared are never changed in place.
    static Texts& writable(std::shared_ptr<Texts>& texts);

    std::span<const KeyRule> m_rules;
    std::shared_ptr<Texts> m_texts;
    // Memory of the file, empty for a record that was not read.
    bool m_read = false;
    std::vector<bool> m_present;
    std::shared_ptr<Texts> m_readTexts;
    // Per key; empty while no key's element held more than its text.
    std::vector<std::shared_ptr<const CarriedElement>> m_readElements;
};

}  // namespace velkaro::editor
