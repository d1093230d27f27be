// Writing a game element from an EditorGame so that the engine does with it
// what it did with the file the game was read from: what was read goes back
// in the file's order (see EditorGame::Entry), the records the user has not
// changed as they were written, the rest by the editor's rules.
#include "editor/model/EditorGame.h"

#include "xml/tavrinXML.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace velkaro::editor {

namespace {

const char* const kGameModesOtherThanMouselook[] = {"freelook", "dual_analog", "hybrid", "akimbo", "two_controller",
                                                    nullptr};

}  // namespace

// What the writer asks of the game for every entry it writes is found once,
// before the first: a save costs the same per entry at the thousandth as at
// the first.
class GameElementWriter {
public:
    GameElementWriter(EditorGame& game, tavrinXML::Node& element)
        : m_game(game),
          m_element(element),
          m_exeNamesAsRead(game.m_exeNames == game.m_readExeNames),
          m_titleMatchesAsRead(game.m_windowTitleMatches == game.m_readWindowTitleMatches) {
        for (const auto& binding : m_game.m_bindings) m_alive.insert(binding.get());
        for (const auto& pointer : m_game.m_pointers) m_pointers.emplace(pointer.get(), pointer.get());
        for (const auto& config : m_game.m_joysticks) m_joysticks.emplace(config.get(), config.get());
        findKeyPlaces();
    }

    void write() {
        m_element.attributes = m_game.m_attributes;
        writeKeysTheFileLacks();
        for (size_t i = 0; i < m_game.m_entries.size(); ++i) writeEntry(i);
        writeAdded();
    }

private:
    using Entry = EditorGame::Entry;
    using Kind = Entry::Kind;

    // ---- game keys

    // A game key by its text, an executable name or a window-title match:
    // the elements of one such key are the key's places in the file.
    using KeyOfEntry = std::pair<Kind, size_t>;

    static KeyOfEntry keyOf(const Entry& entry) { return {entry.kind, entry.kind == Kind::Key ? entry.key : 0}; }

    // Which keys the file has, and which entry is the last of its key.
    void findKeyPlaces() {
        const std::vector<Entry>& entries = m_game.m_entries;
        m_lastOfItsKey.assign(entries.size(), false);
        for (size_t i = entries.size(); i-- > 0;) {
            if (m_keysInFile.insert(keyOf(entries[i])).second) m_lastOfItsKey[i] = true;
        }
    }

    bool keyInFile(Kind kind, size_t key = 0) const { return m_keysInFile.count({kind, key}) > 0; }

    bool isLastOfItsKey(size_t index) const { return m_lastOfItsKey[index]; }

    // Whether the key is written by the rules: the game type only as "fps";
    // the game mode for an fps game (also empty) and for every game whose
    // mode the engine reads as another than mouselook, whatever its type.
    bool keyWritten(size_t key) const {
        const KeyedTexts& texts = m_game.m_texts;
        if (key == EditorGame::kGameType) {
            const std::string& type = texts.text(key);
            return texts.decide(key, type == "fps", type != "fps");
        }
        if (key == EditorGame::kGameMode) {
            const std::string& mode = texts.text(key);
            const bool likeMouselook = readsLikeMissing(noneOf(kGameModesOtherThanMouselook), mode);
            return texts.decide(key, texts.text(EditorGame::kGameType) == "fps" || !likeMouselook, likeMouselook);
        }
        return texts.shouldWrite(key);
    }

    void writeKey(size_t key, int element) {
        const KeyedTexts& texts = m_game.m_texts;
        if (keyWritten(key)) into("", element).addChild(texts.rule(key).writtenName(), texts.text(key));
    }

    // Keys the file lacks are written when they were set since; on a game
    // the editor made, every key the rules write.
    void writeKeysTheFileLacks() {
        const auto lacking = [&](size_t key) {
            if (!keyInFile(Kind::Key, key) && m_game.m_texts.origin(key) == KeyedTexts::Origin::Edited) {
                writeKey(key, -1);
            }
        };
        for (size_t key : {EditorGame::kVersion, EditorGame::kRequiredSchemaVersion, EditorGame::kAuthor,
                           EditorGame::kDescription}) {
            lacking(key);
        }
        if (!keyInFile(Kind::ExeName)) {
            for (const std::string& name : m_game.m_exeNames) m_element.addChild("exe_name", name);
        }
        if (!keyInFile(Kind::TitleMatch)) {
            for (const std::string& match : m_game.m_windowTitleMatches) m_element.addChild("window_title_match", match);
        }
        for (size_t key : {EditorGame::kGameType, EditorGame::kGameMode, EditorGame::kSteamAppId, EditorGame::kFullName,
                           EditorGame::kAlternate, EditorGame::kInvisible, EditorGame::kGlobalZvkDisabled,
                           EditorGame::kControllerManagerMode}) {
            lacking(key);
        }
    }

    // A key as written while its text is as read; else only its last
    // element, by the rules (an earlier one would no longer be overridden).
    void writeKeyEntry(size_t index) {
        const Entry& entry = m_game.m_entries[index];
        if (m_game.m_texts.origin(entry.key) != KeyedTexts::Origin::Edited) {
            writeCarriedNode(into("", entry.element), entry.node);
        } else if (isLastOfItsKey(index)) {
            writeKey(entry.key, entry.element);
        }
    }

    // The n-th name of a list as written while the list is as read; else the
    // list's names one per element of the file, the rest after the last.
    void writeListEntry(size_t index, const std::vector<std::string>& list, bool asRead, size_t& next,
                        const char* name) {
        const Entry& entry = m_game.m_entries[index];
        tavrinXML::Node& parent = into("", entry.element);
        if (asRead) {
            writeCarriedNode(parent, entry.node);
            return;
        }
        const bool last = isLastOfItsKey(index);
        while (next < list.size()) {
            parent.addChild(name, list[next++]);
            if (!last) break;
        }
    }

    // ---- groups

    tavrinXML::Node& atGameLevel() {
        m_open = nullptr;
        return m_element;
    }

    const EditorGame::GroupElement& groupElement(int element) const {
        return m_game.m_groupElements[static_cast<size_t>(element)];
    }

    // True when the file's group element still holds the group (a nameless
    // element the game level).
    bool elementHolds(int element, const std::string& group) const {
        if (element < 0) return false;
        const EditorGame::GroupElement& held = groupElement(element);
        return !held.deleted && held.group == group && (held.nameless || !group.empty());
    }

    // The group element's name and enabled children as written while the
    // group has its name and state as read; else written anew.
    void openElement(int element) {
        if (m_open && m_openElement == element) return;
        const EditorGame::GroupElement& group = groupElement(element);
        m_open = writeCarriedNode(m_element, group.shell);
        m_openElement = element;
        m_openGroup = group.group;
        auto read = m_game.m_readGroups.find(group.group);
        const bool asRead = group.nameless || (group.group == group.readGroup && read != m_game.m_readGroups.end() &&
                                               m_game.getBindingGroupEnabled(group.group) == read->second);
        if (asRead) {
            writeCarried(*m_open, group.header);
        } else {
            writeHeader(group.group);
        }
        m_opened.insert(group.group);
    }

    void openNewElement(const std::string& group) {
        m_open = m_element.addChild("binding_group");
        m_openElement = -1;
        m_openGroup = group;
        writeHeader(group);
        m_opened.insert(group);
    }

    void writeHeader(const std::string& group) {
        m_open->addChild("name", group);
        const std::string enabled = m_game.getBindingGroupEnabled(group);
        if (!enabled.empty()) m_open->addChild("enabled", enabled);
    }

    // The element to write something of the group into: the group element
    // it was read in while that still holds the group (a nameless one the
    // game level); else the game element for the game level; the open
    // element of the group; or a new one.
    tavrinXML::Node& into(const std::string& group, int element) {
        if (elementHolds(element, group)) {
            openElement(element);
            return *m_open;
        }
        if (group.empty()) return atGameLevel();
        if (!m_open || m_openGroup != group) openNewElement(group);
        return *m_open;
    }

    // ---- bindings

    bool alive(const void* item) const { return m_alive.count(item) > 0; }

    EditorBinding* nextBinding() {
        return m_nextBinding < m_game.m_bindings.size() ? m_game.m_bindings[m_nextBinding++].get() : nullptr;
    }

    void writeBinding(const EditorBinding& binding, int element) {
        binding.writeXML(&into(binding.getGroup(), element));
    }

    // The bindings of a quick_bindings element take as many places as are
    // left of them. While they are the element's own, unchanged and in its
    // group, the element is written as it stands. Else they become binding
    // elements; a run of the element's own bindings is written backwards,
    // since the engine runs bindings in the reverse of their file order but
    // a quick_bindings element's in its own order.
    void writeQuickBindings(const Entry& entry) {
        std::vector<const void*> own;
        for (const void* binding : entry.bindings) {
            if (binding && alive(binding)) own.push_back(binding);
        }
        std::vector<EditorBinding*> taken;
        for (size_t i = 0; i < own.size(); ++i) {
            if (EditorBinding* binding = nextBinding()) taken.push_back(binding);
        }
        if (entry.element >= 0 && groupElement(entry.element).deleted) return;
        const std::string group = entry.element >= 0 ? groupElement(entry.element).group : "";
        const bool asWritten = own.size() == entry.bindings.size() && taken.size() == own.size() &&
                               std::equal(taken.begin(), taken.end(), own.begin()) &&
                               std::all_of(taken.begin(), taken.end(), [&](const EditorBinding* binding) {
                                   return binding->unchangedSinceRead() && binding->getGroup() == group;
                               }) &&
                               (entry.element < 0 || elementHolds(entry.element, group));
        if (asWritten) {
            writeCarriedNode(into(group, entry.element), entry.node);
            return;
        }
        const std::unordered_set<const void*> ownSet(own.begin(), own.end());
        const auto isOwn = [&](const EditorBinding* binding) { return ownSet.count(binding) > 0; };
        for (size_t i = 0; i < taken.size();) {
            size_t end = i + 1;
            if (isOwn(taken[i])) {
                while (end < taken.size() && isOwn(taken[end]) && taken[end]->getGroup() == taken[i]->getGroup()) ++end;
            }
            for (size_t j = end; j > i; --j) writeBinding(*taken[j - 1], entry.element);
            i = end;
        }
    }

    // ---- entries

    // The game's record at the address an entry holds; null once it left.
    template <class T>
    static const T* ownedItem(const std::unordered_map<const void*, const T*>& records, const void* item) {
        const auto found = records.find(item);
        return found == records.end() ? nullptr : found->second;
    }

    void writeEntry(size_t index) {
        const Entry& entry = m_game.m_entries[index];
        switch (entry.kind) {
        case Kind::Key: writeKeyEntry(index); break;
        case Kind::ExeName:
            writeListEntry(index, m_game.m_exeNames, m_exeNamesAsRead, m_nextExeName, "exe_name");
            break;
        case Kind::TitleMatch:
            writeListEntry(index, m_game.m_windowTitleMatches, m_titleMatchesAsRead, m_nextTitleMatch,
                           "window_title_match");
            break;
        case Kind::Binding:
            if (entry.item && alive(entry.item)) {
                if (EditorBinding* binding = nextBinding()) writeBinding(*binding, entry.element);
            }
            break;
        case Kind::QuickBindings: writeQuickBindings(entry); break;
        case Kind::Pointer:
            if (const auto* pointer = ownedItem(m_pointers, entry.item)) {
                pointer->writeXML(into(pointer->getGroup(), entry.element).addChild("mouse_pointer"));
                m_writtenItems.insert(pointer);
            }
            break;
        case Kind::Joystick:
            if (const auto* config = ownedItem(m_joysticks, entry.item)) {
                config->writeXML(into(config->getGroup(), entry.element).addChild("joystick_config"));
                m_writtenItems.insert(config);
            }
            break;
        case Kind::Kept:
            // Kept with its group element; gone with its group.
            if (entry.element < 0) {
                writeCarriedNode(atGameLevel(), entry.node);
            } else if (!groupElement(entry.element).deleted) {
                writeCarriedNode(into(groupElement(entry.element).group, entry.element), entry.node);
            }
            break;
        case Kind::GroupStart:
            if (elementHolds(entry.element, groupElement(entry.element).group)) openElement(entry.element);
            break;
        }
    }

    // What the file did not have: pointers and joystick configurations, then
    // bindings beyond the places of the file's, then groups that hold
    // nothing yet.
    void writeAdded() {
        for (const auto& pointer : m_game.m_pointers) {
            if (!m_writtenItems.count(pointer.get())) {
                pointer->writeXML(into(pointer->getGroup(), -1).addChild("mouse_pointer"));
            }
        }
        for (const auto& config : m_game.m_joysticks) {
            if (!m_writtenItems.count(config.get())) {
                config->writeXML(into(config->getGroup(), -1).addChild("joystick_config"));
            }
        }
        while (EditorBinding* binding = nextBinding()) writeBinding(*binding, -1);
        const EditorGame::GroupMap groups = m_game.m_groups;
        for (const auto& [group, enabled] : groups) {
            if (!group.empty() && !m_opened.count(group)) openNewElement(group);
        }
    }

    EditorGame& m_game;
    tavrinXML::Node& m_element;
    const bool m_exeNamesAsRead;
    const bool m_titleMatchesAsRead;
    std::set<KeyOfEntry> m_keysInFile;
    std::vector<bool> m_lastOfItsKey;  // per entry
    std::unordered_map<const void*, const EditorMousePointer*> m_pointers;
    std::unordered_map<const void*, const EditorJoystickConfig*> m_joysticks;
    tavrinXML::Node* m_open = nullptr;
    int m_openElement = -1;
    std::string m_openGroup;
    std::set<std::string> m_opened;
    std::set<const void*> m_writtenItems;
    std::unordered_set<const void*> m_alive;  // the game's bindings
    size_t m_nextBinding = 0;
    size_t m_nextExeName = 0;
    size_t m_nextTitleMatch = 0;
};

void EditorGame::writeXML(tavrinXML::Node& gameElement) {
    GameElementWriter(*this, gameElement).write();
}

}  // namespace velkaro::editor
