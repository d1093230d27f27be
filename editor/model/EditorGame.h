// The editor's record of one game of a configuration file: the game's
// information texts, its bindings, mouse pointers and joystick
// configurations, and the binding groups that organise them. Also the reader
// of a game element and the editing operations the editor's pages use.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/EditorBinding.h"
#include "editor/model/EditorJoystickConfig.h"
#include "editor/model/EditorMousePointer.h"
#include "editor/model/FileFrame.h"
#include "editor/model/KeyedTexts.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class EditorGame {
public:
    using GroupMap = std::map<std::string, std::string>;
    using GroupIndex = std::map<std::string, std::vector<EditorBinding*>>;

    EditorGame();
    ~EditorGame();  // deletes the mouse pointers, the joystick configurations, then the bindings
    EditorGame(const EditorGame&) = delete;
    EditorGame& operator=(const EditorGame&) = delete;

    // A fully independent copy (Duplicate Game).
    std::unique_ptr<EditorGame> clone() const;

    // ---- reading
    // Reads the children of a game element (or of a binding group's body
    // while a group is being read) into the game.
    void parseXML(const tavrinXML::Node& node);
    void parseBindingGroup(const tavrinXML::Node& node);
    void parseBinding(const tavrinXML::Node& node);
    void parseMousePointer(const tavrinXML::Node& node);
    void parseJoystickConfig(const tavrinXML::Node& node);
    void parseQuickBindings(const tavrinXML::Node& node);
    void parseQuickBindingController(const tavrinXML::Node& node);
    void rebuildGroupIndex();
    std::string getCurrentGroup() const { return m_currentGroup; }

    // ---- information texts
    std::string getVersion() const;
    void setVersion(const std::string& text);
    std::string getRequiredSchemaVersion() const;
    void setRequiredSchemaVersion(const std::string& text);
    std::string getAuthor() const;
    void setAuthor(const std::string& text);
    std::string getDescription() const;
    void setDescription(const std::string& text);
    std::string getSteamAppId() const;
    void setSteamAppId(const std::string& text);
    std::string getFullName() const;
    void setFullName(const std::string& text);
    std::string getControllerManagerMode() const;
    void setControllerManagerMode(const std::string& text);
    std::string getGameMode() const;
    void setGameMode(const std::string& text);
    std::string getGameType() const;
    void setGameType(const std::string& text);
    std::string getInvisible() const;
    void setInvisible(const std::string& text);
    std::string getAlternate() const;
    void setAlternate(const std::string& text);
    std::string getGlobalConfigDisabled() const;
    void setGlobalConfigDisabled(const std::string& text);
    std::vector<std::string> getExeNames() const { return m_exeNames; }
    void setExeNames(const std::vector<std::string>& names) { m_exeNames = names; }
    std::vector<std::string> getWindowTitleMatches() const { return m_windowTitleMatches; }
    void setWindowTitleMatches(const std::vector<std::string>& matches) { m_windowTitleMatches = matches; }
    const CarriedElements& getCarriedElements() const { return m_carried; }
    // What the file the game was read from holds besides its games (shared
    // by every game of the file); null for a game the editor made.
    const std::shared_ptr<const FileFrame>& getFileFrame() const { return m_fileFrame; }
    void setFileFrame(std::shared_ptr<const FileFrame> frame) { m_fileFrame = std::move(frame); }
    // (key, text) of every text, for diagnostics and comparisons.
    std::vector<std::pair<std::string, std::string>> texts() const { return m_texts.entries(); }

    // ---- bindings, pointers, joystick configurations (the game keeps them)
    std::vector<EditorBinding*> getBindings() const;
    // Appends; the game takes ownership; the group index is not rebuilt.
    void addBinding(EditorBinding* binding);
    void addBinding(std::unique_ptr<EditorBinding> binding);
    std::vector<EditorMousePointer*> getMousePointers() const;
    std::vector<EditorJoystickConfig*> getJoystickConfigs() const;

    // ---- binding groups
    GroupMap getBindingGroups() const { return m_groups; }
    GroupIndex getBindingsByGroup() const { return m_index; }
    // The group's bindings from the index; an unknown name is added to it.
    std::vector<EditorBinding*> getBindingsInGroup(const std::string& group);
    // The group's enabled text; an unknown name is added to the map.
    std::string getBindingGroupEnabled(const std::string& group);

    // ---- editing operations
    void addMousePointer(EditorMousePointer* pointer);
    void addMousePointer(std::unique_ptr<EditorMousePointer> pointer);
    void removeMousePointer(const EditorMousePointer* pointer);
    void addJoystickConfig(EditorJoystickConfig* config);
    void addJoystickConfig(std::unique_ptr<EditorJoystickConfig> config);
    void removeJoystickConfig(const EditorJoystickConfig* config);

    void addBindingGroup(const std::string& group, const std::string& enabled);
    void renameBindingGroup(const std::string& oldName, const std::string& newName, bool enabled);
    void deleteBindingGroup(const std::string& group);

    void deleteBinding(const EditorBinding* binding);
    bool moveBindingUp(const EditorBinding* binding);
    bool moveBindingDown(const EditorBinding* binding);
    void moveBindingTo(const EditorBinding* binding, const EditorBinding* target, bool keep);
    // Called on the game that holds the binding.
    void copyBindingToGame(EditorBinding* binding, EditorGame& destination, bool keep);
    static void copyBindingToGame(EditorGame& source, EditorBinding* binding, EditorGame& destination, bool keep);

    // ---- writing
    // Fills a game element: what was read in the file's order (see Entry),
    // each record at its place, the game keys as written while unchanged;
    // game keys the file lacks first; pointers, joystick configurations,
    // bindings and groups added since last. Bindings are written in the
    // game's order, every run of bindings of one group in a binding_group
    // element of its own.
    void writeXML(tavrinXML::Node& gameElement);

    enum Text : size_t {
        kVersion, kRequiredSchemaVersion, kAuthor, kDescription, kSteamAppId, kFullName,
        kControllerManagerMode, kGameMode, kGameType, kInvisible, kAlternate, kGlobalZvkDisabled,
    };

private:
    friend class GameElementWriter;

    // Where the children of the game element stood in the file, so that a
    // save keeps them there: binding groups, bindings (the run order of the
    // engine follows the file's order), joystick configurations (whose key
    // sets the engine puts before what was read until then), pointers,
    // quick bindings, game keys and what the engine skips or does not know.
    // The binding_group elements are flattened: each entry says which one
    // it stood in. A group element without a name is no group to the engine:
    // its content belongs to the game (a nameless element that holds a
    // group is flattened away, since the writer nests no group elements).
    struct GroupElement {
        std::string group;      // the group it holds now
        std::string readGroup;  // the name it was read with
        CarriedElement shell;   // the element without its children
        CarriedElements header; // its name and enabled children as written
        bool nameless = false;
        bool deleted = false;   // its group was deleted: it goes with everything in it
    };
    struct Entry {
        enum class Kind { Key, ExeName, TitleMatch, Binding, Pointer, Joystick, QuickBindings, Kept, GroupStart };
        Kind kind = Kind::Kept;
        int element = -1;        // the group element it stood in; -1 the game element
        size_t key = 0;          // Key: the text's index
        const void* item = nullptr;  // Binding, Pointer, Joystick; null once removed
        std::vector<const void*> bindings;  // QuickBindings: the bindings it gave, in order
        CarriedElement node;     // the element as written (Key, ExeName, TitleMatch, QuickBindings, Kept)
    };

    void ensureTopLevelGroup();
    bool readGameKey(const tavrinXML::Node& child);
    void keep(const tavrinXML::Node& child);
    void addEntry(Entry entry);
    // A record leaves the game: its place in the file's layout goes.
    void forgetInLayout(const void* item);

    KeyedTexts m_texts;
    std::vector<std::string> m_exeNames;
    std::vector<std::string> m_windowTitleMatches;
    std::vector<std::unique_ptr<EditorBinding>> m_bindings;
    std::vector<std::unique_ptr<EditorMousePointer>> m_pointers;
    std::vector<std::unique_ptr<EditorJoystickConfig>> m_joysticks;
    GroupIndex m_index;
    GroupMap m_groups;
    CarriedElements m_carried;

    // The layout of the file and what was read, for the writer.
    std::shared_ptr<const FileFrame> m_fileFrame;
    std::vector<std::pair<std::string, std::string>> m_attributes;  // of the game element
    std::vector<GroupElement> m_groupElements;
    std::vector<Entry> m_entries;
    GroupMap m_readGroups;
    std::vector<std::string> m_readExeNames;
    std::vector<std::string> m_readWindowTitleMatches;

    // Reading state.
    EditorBinding* m_bindingBeingRead = nullptr;
    std::string m_currentGroup;
    bool m_reading = false;
    int m_currentElement = -1;
    int m_quickEntry = -1;
};

}  // namespace velkaro::editor
