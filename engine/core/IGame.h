// One game configuration as the engine's host sees it. The virtual operations
// stand in a fixed order; hosts call them through this table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Binding;

class IGame {
public:
    enum GameMode {
        MOUSELOOK = 1,
        FREELOOK = 2,
        DUAL_ANALOG = 3,
        HYBRID = 4,
        AKIMBO = 5,
    };

    enum GameType {
        OTHER = 0,
        FPS = 1,
    };

    virtual std::string getGameName() = 0;
    // Heap copies made with strdup; the caller frees them.
    virtual const char* getGameNamePtr() = 0;
    virtual std::string getConfigName() = 0;
    virtual const char* getConfigNamePtr() = 0;
    virtual GameMode getGameMode() = 0;
    virtual float getVersion() = 0;
    virtual std::string getAuthor() = 0;
    virtual const char* getAuthorPtr() = 0;
    virtual float getRequiredSchemaVersion() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool getEnabled() = 0;
    // Seconds between the last two updates.
    virtual float getDeltaTime() = 0;
    virtual std::vector<std::string> getExeNames() = 0;
    virtual std::uint32_t getSteamAppID() = 0;
    virtual std::vector<Binding*> getBindings() = 0;
    virtual std::vector<std::string> getWindowTitleMatches() = 0;
    virtual bool isInvisible() = 0;
    virtual bool isAlternate() = 0;
    // Writes the game's binding sheet.
    virtual bool createConfigurationFile(int style, char* htmlPath, char* resourcesPath, bool header) = 0;
    virtual bool createConfigurationFile(int style, char* htmlPath, char* resourcesPath) = 0;
    virtual bool isLeftHanded() = 0;
    virtual GameType getGameType() = 0;
    // Some executable name equals the text exactly.
    virtual bool isValidForExeName(const std::string& exeName) = 0;
    virtual ~IGame() = default;
};
