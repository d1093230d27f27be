/*
 * Keeps one game's information texts, records and file layout together, and provides its deep
 * copy, text accessors and record views. The texts live in m_texts, built from kGameKeys and read
 * and written through the Text enumerators, which name those keys in the same order. Bindings,
 * pointers and joystick configurations are owned through unique_ptr vectors, while m_index, the
 * layout entries and the views returned here hold plain addresses into them. m_index changes only
 * in rebuildGroupIndex, so it must be rebuilt after the bindings change, and a record that leaves
 * the game must be passed to forgetInLayout so that no entry keeps its address.
 */
#include "editor/model/EditorGame.h"

#include "xml/tavrinXML.h"

#include <algorithm>
#include <array>
#include <map>

namespace velkaro::editor {

namespace {

// The engine reads version and schema version as floats that start at 0, the
// Steam id as a whole number, and marks the game invisible, alternate or
// without the global game only for "true".
const std::array<KeyRule, 12> kGameKeys = {{
    key("version", "1.0", notEmpty(), floatIs(0)),
    {"required_schema_version", "requires_schema_version", "requires_schema_version", "1.2", notEmpty(), floatIs(0)},
    key("author", "", notEmpty(), textIs("")),
    key("description", "", notEmpty(), textIs("")),
    key("steam_appid", "", notEmpty(), intIs(0)),
    key("full_name", "", notEmpty(), textIs("")),
    // Only checked by the engine; kept from the file.
    key("controller_manager_mode", "", never(), textIs("")),
    key("game_mode", "mouselook", never(), neverMissing()),
    key("game_type", "", never(), neverMissing()),
    key("invisible", "", exactlyTrue(), flagIs(false)),
    key("alternate", "", exactlyTrue(), flagIs(false)),
    key("global_zvk_disabled", "", exactlyTrue(), flagIs(false)),
}};

// Non-owning views in the list's order: the game keeps ownership, so a view stays usable only
// while its record is still held.
template <class T>
std::vector<T*> pointers(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T*> result;
    result.reserve(list.size());
    for (const auto& item : list) result.push_back(item.get());
    return result;
}

}  // namespace

// The Text enumerators name the entries of kGameKeys in the same order, and every accessor below
// passes one of them to m_texts.
EditorGame::EditorGame() : m_texts(kGameKeys) {}

// The index is emptied first so that it holds no addresses of bindings while they are being
// deleted.
EditorGame::~EditorGame() {
    m_index.clear();
    m_pointers.clear();
    m_joysticks.clear();
    m_bindings.clear();
}

// The copy starts from a fresh default game, so its reading state (the binding being read, the
// current group and element) is never copied and stays at its initial values.
std::unique_ptr<EditorGame> EditorGame::clone() const {
    auto copy = std::make_unique<EditorGame>();
    copy->m_texts = m_texts;
    copy->m_exeNames = m_exeNames;
    copy->m_windowTitleMatches = m_windowTitleMatches;
    copy->m_carried = m_carried;
    // The copy keeps the source's layout, each record's place taken by its
    // copy.
    std::map<const void*, const void*> copies;
    // One address map serves pointers, joystick configurations and bindings alike, because layout
    // entries store all three as plain addresses.
    for (const auto& pointer : m_pointers) {
        copy->m_pointers.push_back(pointer->clone());
        copies[pointer.get()] = copy->m_pointers.back().get();
    }
    for (const auto& config : m_joysticks) {
        copy->m_joysticks.push_back(config->clone());
        copies[config.get()] = copy->m_joysticks.back().get();
    }
    // The groups and their enabled texts exactly as they stand: a game
    // without a default group gets none in its copy either.
    copy->m_groups = m_groups;
    // A second, typed map is needed for the group index, which holds EditorBinding pointers rather
    // than untyped addresses.
    std::map<const EditorBinding*, EditorBinding*> bindingCopies;
    for (const auto& binding : m_bindings) {
        copy->m_bindings.push_back(binding->clone());
        copies[binding.get()] = bindingCopies[binding.get()] = copy->m_bindings.back().get();
    }
    // An address the game does not hold maps to null, so an entry pointing at an unknown record
    // ends up as a removed entry in the copy.
    const auto copyOf = [&](const void* item) -> const void* {
        auto found = copies.find(item);
        return found != copies.end() ? found->second : nullptr;
    };
    copy->m_attributes = m_attributes;
    copy->m_fileFrame = m_fileFrame;
    copy->m_groupElements = m_groupElements;
    copy->m_entries = m_entries;
    // Entries whose item is already null stay null; each quick-bindings list is remapped slot by
    // slot, so its length and order are kept.
    for (Entry& entry : copy->m_entries) {
        if (entry.item) entry.item = copyOf(entry.item);
        for (const void*& binding : entry.bindings) binding = copyOf(binding);
    }
    copy->m_readGroups = m_readGroups;
    copy->m_readExeNames = m_readExeNames;
    copy->m_readWindowTitleMatches = m_readWindowTitleMatches;
    // The index as it stands (also its empty groups), each binding's place
    // taken by its copy.
    for (const auto& [group, bindings] : m_index) {
        // Using operator[] before the loop creates the group even when none of its bindings is
        // found, which keeps empty groups in the copy.
        std::vector<EditorBinding*>& copied = copy->m_index[group];
        for (const EditorBinding* binding : bindings) {
            auto found = bindingCopies.find(binding);
            if (found != bindingCopies.end()) copied.push_back(found->second);
        }
    }
    return copy;
}

// Places are blanked, never erased, so every other entry keeps its position and the quick-bindings
// lists keep their length.
void EditorGame::forgetInLayout(const void* item) {
    for (Entry& entry : m_entries) {
        if (entry.item == item) entry.item = nullptr;
        std::replace(entry.bindings.begin(), entry.bindings.end(), item, static_cast<const void*>(nullptr));
    }
}

// The accessors pass texts through unchanged; no check against the key rules happens here.
std::string EditorGame::getVersion() const { return m_texts.text(kVersion); }
void EditorGame::setVersion(const std::string& text) { m_texts.setText(kVersion, text); }
std::string EditorGame::getRequiredSchemaVersion() const { return m_texts.text(kRequiredSchemaVersion); }
void EditorGame::setRequiredSchemaVersion(const std::string& text) { m_texts.setText(kRequiredSchemaVersion, text); }
std::string EditorGame::getAuthor() const { return m_texts.text(kAuthor); }
void EditorGame::setAuthor(const std::string& text) { m_texts.setText(kAuthor, text); }
std::string EditorGame::getDescription() const { return m_texts.text(kDescription); }
void EditorGame::setDescription(const std::string& text) { m_texts.setText(kDescription, text); }
std::string EditorGame::getSteamAppId() const { return m_texts.text(kSteamAppId); }
void EditorGame::setSteamAppId(const std::string& text) { m_texts.setText(kSteamAppId, text); }
std::string EditorGame::getFullName() const { return m_texts.text(kFullName); }
void EditorGame::setFullName(const std::string& text) { m_texts.setText(kFullName, text); }
std::string EditorGame::getControllerManagerMode() const { return m_texts.text(kControllerManagerMode); }
void EditorGame::setControllerManagerMode(const std::string& text) { m_texts.setText(kControllerManagerMode, text); }
std::string EditorGame::getGameMode() const { return m_texts.text(kGameMode); }
void EditorGame::setGameMode(const std::string& text) { m_texts.setText(kGameMode, text); }
std::string EditorGame::getGameType() const { return m_texts.text(kGameType); }
void EditorGame::setGameType(const std::string& text) { m_texts.setText(kGameType, text); }
std::string EditorGame::getInvisible() const { return m_texts.text(kInvisible); }
void EditorGame::setInvisible(const std::string& text) { m_texts.setText(kInvisible, text); }
std::string EditorGame::getAlternate() const { return m_texts.text(kAlternate); }
void EditorGame::setAlternate(const std::string& text) { m_texts.setText(kAlternate, text); }
std::string EditorGame::getGlobalConfigDisabled() const { return m_texts.text(kGlobalZvkDisabled); }
void EditorGame::setGlobalConfigDisabled(const std::string& text) { m_texts.setText(kGlobalZvkDisabled, text); }

// The views follow m_bindings' order, which is the order the editing operations rearrange.
std::vector<EditorBinding*> EditorGame::getBindings() const { return pointers(m_bindings); }
// Null is ignored; anything else is owned by the game from this point on.
void EditorGame::addBinding(EditorBinding* binding) { addBinding(std::unique_ptr<EditorBinding>(binding)); }
void EditorGame::addBinding(std::unique_ptr<EditorBinding> binding) {
    if (binding) m_bindings.push_back(std::move(binding));
}
std::vector<EditorMousePointer*> EditorGame::getMousePointers() const { return pointers(m_pointers); }
std::vector<EditorJoystickConfig*> EditorGame::getJoystickConfigs() const { return pointers(m_joysticks); }

// The returned vector is a copy taken from the index as of the last rebuild, so bindings added
// since then are missing from it.
std::vector<EditorBinding*> EditorGame::getBindingsInGroup(const std::string& group) { return m_index[group]; }

// An unknown name remains in m_groups with empty text afterwards, so getBindingGroups lists it
// from then on.
std::string EditorGame::getBindingGroupEnabled(const std::string& group) { return m_groups[group]; }

// Groups without bindings disappear from the index here. For example, bindings A in g1, B in ""
// and C in g1 give {"": [B], g1: [A, C]}.
void EditorGame::rebuildGroupIndex() {
    m_index.clear();
    for (const auto& binding : m_bindings) m_index[binding->getGroup()].push_back(binding.get());
}

}  // namespace velkaro::editor
