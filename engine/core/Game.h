// One game configuration loaded from a .zvk file: its information, bindings,
// binding groups, mouse pointers and joystick configurations, and the
// per-frame update that runs them while the game is active or global.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameBindingIndex.h"
#include "engine/core/GameParseErrorStatus.h"
#include "engine/core/IGame.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace tavrinXML {
class Node;
}

namespace bindingsheet {
struct SheetBinding;
}

class GlobalParams;
class IOHandlerBase;
class JoystickConfig;
class MousePointer;
class VelkaroEngine;

// A joystick configuration's place: the binding group (empty for the game's
// own) and the controller. Ordered by controller, then by group name.
struct GroupJoystickKey {
    std::string group;
    tavrinUtils::controller_desc controller;

    bool operator<(const GroupJoystickKey& other) const
    {
        if (controller != other.controller)
            return controller < other.controller;
        return group < other.group;
    }
};

class Game : public IGame {
public:
    // Describes one condition to binding descriptions and the binding sheet.
    struct _ConditionData {
        std::string hand;
        std::string input;
        std::string action;
        std::string direction;
        std::string extra;
    };

    Game();
    ~Game() override;
    // A game owns its bindings, pointers and joystick configurations, so a
    // member-by-member copy would delete them twice.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::string getGameName() override;
    const char* getGameNamePtr() override;
    std::string getConfigName() override;
    const char* getConfigNamePtr() override;
    GameMode getGameMode() override;
    float getVersion() override;
    std::string getAuthor() override;
    const char* getAuthorPtr() override;
    float getRequiredSchemaVersion() override;
    void setEnabled(bool enabled) override;
    bool getEnabled() override;
    float getDeltaTime() override;
    std::vector<std::string> getExeNames() override;
    std::uint32_t getSteamAppID() override;
    std::vector<Binding*> getBindings() override;
    std::vector<std::string> getWindowTitleMatches() override;
    bool isInvisible() override;
    bool isAlternate() override;
    bool createConfigurationFile(int style, char* htmlPath, char* resourcesPath, bool header) override;
    bool createConfigurationFile(int style, char* htmlPath, char* resourcesPath) override;
    // The same with several resources folders: the page names each file of
    // css/ and images/ in the first folder that holds it.
    bool createConfigurationFile(int style, const std::string& htmlPath, const std::vector<std::string>& resourceFolders,
                                 bool header);
    bool isLeftHanded() override;
    GameType getGameType() override;
    bool isValidForExeName(const std::string& exeName) override;

    // The first binding of that exact name in list order, or null.
    Binding* getBindingByName(const std::string& name);
    // The bindings of the binding group (empty name: those of no group) in
    // list order.
    const std::vector<Binding*>& getBindingsOfGroup(const std::string& group);
    // The current pointer, or null.
    MousePointer* getMousePointer();
    // The configuration in use for the controller, or null.
    JoystickConfig* getJoystickConfig(tavrinUtils::controller_desc controller);
    // The output handler of the latest update (null before the first one).
    IOHandlerBase* getIOHandler();
    GameParseErrorStatus getParseErrorStatus();
    // "P1L", "P1R", "P2L" or "P2R" of the current pointer; empty without one.
    std::string getMouseControllerStr();
    // The current pointer re-synchronises on its next output step.
    void setMousePointerJustEnabled();
    void setLeftHanded(bool left);
    void setGlobalGame(bool global);
    bool isGlobalGame();
    void setDisableGlobalGame(bool disable);
    void enableBindingGroup(const std::string& name);
    void disableBindingGroup(const std::string& name);
    void setExclusiveBindings();
    // For each binding, from the last of the list to the first (file order),
    // appends an empty text to first and the binding's name, description, hand
    // text, condition records, action texts and group to the other lists; the
    // lists are not emptied first. Hidden conditions and actions are left out
    // when skipHidden is set.
    void getBindingDescriptions(int skipHidden, std::vector<std::string>* first, std::vector<std::string>* names,
                                std::vector<std::string>* descriptions, std::vector<std::string>* handTexts,
                                std::vector<std::vector<_ConditionData>>* conditions,
                                std::vector<std::vector<std::string>>* actions, std::vector<std::string>* groups);
    // Lets go of everything the bindings hold, as if every button were let
    // go at once: bindings that are on turn off (an exclusive hold's block
    // ends as after a release), actions still on are turned off and pending
    // delays, repeats and automatic offs end. Bindings that hold nothing are
    // left alone. For a game that goes on being the game in play while its
    // bindings stop seeing frames or change hands.
    void letGo();
    // Every condition takes its next input as it finds it (a held button
    // needs a new press), for bindings whose frames stopped and came back.
    void restartInputs();

protected:
    friend class VelkaroEngine;

    // The next update runs initGame.
    void start();
    // Runs initGame now when a start is pending (the engine does so before
    // anything else runs in the frame).
    void runPendingStart();
    // Switches the pointer off and releases every binding.
    void stop();
    void initGame();
    void update(IOHandlerBase* handler, _tavrinAllControllerData* frame, GlobalParams* params);
    // Some window-title match is a substring of the title.
    bool isValidForWindowTitle(const std::string& title);
    void setGroupBindingInitialState();
    void testForExclusiveBindings(const std::vector<Binding*>& holders,
                                  const std::vector<Binding*>& candidates,
                                  bool anyName);

    // Reader of configuration files. parseFile returns the games of the file
    // in file order (the caller owns them); empty when the file cannot be read
    // or its root is not game_list.
    static std::vector<Game*> parseFile(const std::string& path);
    int parseGame(tavrinXML::Node* node);
    int parseBindingGroup(tavrinXML::Node* node, GameParseErrorStatus& status);
    int parseMousePointer(tavrinXML::Node* node, GameParseErrorStatus& status);
    int parseQuickBindings(tavrinXML::Node* node, GameParseErrorStatus& status);
    int parseComplexBinding(tavrinXML::Node* node, GameParseErrorStatus& status);
    void setConfigName(const std::string& path);
    void setBindingGroupName(const std::string& name);
    void setBindingGroupEnabled(bool enabled);

    // Builders of the binding sheet, each adding under the given node.
    // resourceFolders are the folders that hold css/ and images/, searched in
    // order for each file.
    void addLayoutGroup(tavrinXML::Node* groupRow, const std::string& group,
                        const std::vector<bindingsheet::SheetBinding>& bindings,
                        const std::vector<std::string>& joystickLabels, const std::vector<std::string>& resourceFolders, bool header);
    void addComplexBindings(tavrinXML::Node* groupCell, const std::vector<const bindingsheet::SheetBinding*>& bindings,
                            const std::vector<std::string>& resourceFolders);
    void addReadableGroup(tavrinXML::Node* groupRow, const std::string& group,
                          const std::vector<bindingsheet::SheetBinding>& bindings);
    tavrinXML::Node* addImageNode(tavrinXML::Node* parent, const std::string& fileName,
                                  const std::vector<std::string>& resourceFolders,
                                  std::vector<std::pair<std::string, std::string>> attributes);
    void addConditionImage(tavrinXML::Node* parent, const _ConditionData& record, const std::vector<std::string>& resourceFolders);
    bool addBindingLabel(tavrinXML::Node* labelBox, const std::string& conditionText, const _ConditionData& record,
                         const std::string& actionText, const std::vector<std::string>& resourceFolders);
    void addActionLabel(tavrinXML::Node* parent, const std::string& actionText);
    void addAutoBindLabels(tavrinXML::Node* parent, const std::string& labelText, const std::string& hand,
                           const std::string& keySet, const std::vector<std::string>& resourceFolders);
    void addGameConfigCondition(tavrinXML::Node* parent, const std::string& hand, const _ConditionData& record);

    GameMode _game_mode;
    GameType _game_type;
    MousePointer* _mouse_pointer;
    // Every pointer by group name; the empty name is the game's own.
    std::map<std::string, MousePointer*> _mouse_pointers;
    bool _enabled;
    // Group being read or being applied.
    std::string _binding_group_name;
    std::string _game_name;
    std::string _config_name;
    std::vector<std::string> _exe_names;
    std::vector<std::string> _window_title_matches;
    std::string _author;
    std::string _description;
    // Used by the binding sheet.
    std::map<std::string, int> _label_counts;
    std::uint32_t _steam_app_id;
    // Owned; run in this order.
    std::vector<Binding*> _bindings;
    bool _is_left_handed;
    bool _binding_group_enabled;
    // The configurations in use, one per controller.
    std::map<tavrinUtils::controller_desc, JoystickConfig*> _joystick_configs;
    // Every configuration by (group, controller).
    std::map<GroupJoystickKey, JoystickConfig*> _group_joystick_configs;
    // Each group's enabled flag as read from the file.
    std::map<std::string, bool> _binding_group_states;
    IOHandlerBase* _io_handler;
    float _version;
    float _required_schema_version;
    double _last_update_s;
    float _delta_time;
    GameParseErrorStatus _parse_status;
    bool _invisible;
    bool _is_global_game;
    bool _disable_global_game;
    bool _started;
    bool _alternate;

private:
    // The reader adds a binding, or a block of them in their own order, in
    // front of the bindings read before.
    void addBindingInFront(Binding* binding);
    void addBindingsInFront(const std::vector<Binding*>& bindings);
    bool isReading() const { return _reading_depth > 0; }

    // While a game element is read, _bindings holds the bindings newest last,
    // so that each one is added at the end; when the element is done the list
    // is turned round (the bindings run newest first) and indexed.
    int _reading_depth = 0;
    GameBindingIndex _binding_index;
    // Every pointer and joystick configuration the reader made, also those a
    // later element of the same place replaced; deleted with the game.
    std::vector<std::unique_ptr<MousePointer>> _owned_mouse_pointers;
    std::vector<std::unique_ptr<JoystickConfig>> _owned_joystick_configs;
};
