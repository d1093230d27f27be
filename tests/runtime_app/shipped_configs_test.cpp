// The configurations that ship in the program folder load without an error or
// warning text, hold one default and one global game, and work: the desktop
// configuration is a mouse, the first-person one walks, jumps and fires.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/EngineLock.h"
#include "runtime/keys/KeyNameTables.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

// Fixture that runs the controller over copies of the configurations built into the binary folder,
// so every test sees exactly the shipped files and not ones written for tests.
class ShippedConfigs : public RuntimeFixture {
protected:
    void SetUp() override
    {
        const std::filesystem::path shipped = std::filesystem::path(VELKARO_BINARY_DIR) / "bin" / "configs";
        for (const auto& file : listConfigFiles(shipped))
            std::filesystem::copy_file(file, folders.programFolder / "configs" / file.filename());
        // The first tick's output is cleared, so sent() only sees lines caused by a test's own
        // inputs.
        startController();
        tickAt(1);
        output.clear();
    }
    // Starts from the rest record, so each call replaces the slot's whole state: buttons, trigger
    // or stick set by an earlier call are released unless given again.
    void set(int slot, uint32_t buttons, float trigger = 0.0f, float joyY = 0.0f)
    {
        _tavrinControllerData record = tavrin::restRecord();
        record.buttons = buttons;
        record.trigger = trigger;
        record.joystickY = joyY;
        tavrin::simulatedDevice().setRecord(slot, record);
    }
    // Exact match against any line sent so far; order and count are not checked.
    bool sent(const std::string& line)
    {
        const auto lines = output.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(ShippedConfigs, LoadWithoutErrorTexts)
{
    // The engine is read under its lock for the whole loop.
    EngineLock lock(engineMutex());
    VelkaroEngine& engine = controller->engine();
    const std::vector<IGame*> games = engine.getGameList();
    ASSERT_GE(games.size(), 5u);
    int defaults = 0;
    int globals = 0;
    for (IGame* game : games) {
        const GameParseErrorStatus status = static_cast<Game*>(game)->getParseErrorStatus();
        EXPECT_FALSE(status.has_error) << game->getGameName();
        // Google Test streams the message only on failure, so front() is reached only when the
        // list is not empty.
        EXPECT_TRUE(status.errors.empty()) << game->getGameName() << ": " << status.errors.front();
        EXPECT_TRUE(status.warnings.empty()) << game->getGameName() << ": " << status.warnings.front();
        // A bool adds as 0 or 1, so these count the games that claim each name.
        defaults += game->isValidForExeName("default");
        globals += game->isValidForExeName("globalZVK");
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(globals, 1);
    ASSERT_NE(engine.getDefaultGame(), nullptr);
    EXPECT_EQ(engine.getDefaultGame()->getGameName(), "Desktop");
    for (int row = 0; row < controller->listModel().rowCount(); ++row)
        EXPECT_EQ(controller->listModel().row(row).errors, "No");
}

// The reader takes any key name; the key table decides what is sent. Every
// key the shipped files (and the template) name is one the table knows.
TEST_F(ShippedConfigs, NameOnlyKeysTheKeyTableKnows)
{
    // Looks for the name among codes 1 to 255; code 0 is never tried.
    auto known = [](const std::string& name) {
        for (int code = 1; code < 256; ++code)
            if (velkaro::keys::keyNameFromVirtualKeyCode(static_cast<std::uint8_t>(code)) == name)
                return true;
        return false;
    };
    std::vector<std::filesystem::path> files = listConfigFiles(folders.programFolder / "configs");
    // The template is checked as well, though it is not a shipped configuration.
    files.push_back(std::filesystem::path(VELKARO_BINARY_DIR) / "bin" / "configuration_resources" / "zvk_template.zvk");
    const std::regex keyElement("<key>([^<]*)</key>");
    int keys = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The counter rises with each match, and the check after the loop makes sure the pattern
        // found at least one key.
        for (std::sregex_iterator it(text.begin(), text.end(), keyElement), end; it != end; ++it, ++keys)
            EXPECT_TRUE(known((*it)[1].str())) << file.filename() << ": " << (*it)[1].str();
    }
    EXPECT_GT(keys, 0);
}

TEST_F(ShippedConfigs, TheDesktopConfigurationIsAMouse)
{
    set(1, 0, 0.9f);
    // Each input is held from one tick time to the next, five apart; the last set returns slot 1
    // to rest.
    tickAt(5);
    set(1, 0, 0.0f, 1.0f);
    tickAt(10);
    set(1, TAVRIN_BUTTON_BUMPER);
    tickAt(15);
    set(1, 0);
    tickAt(20);
    EXPECT_TRUE(sent("click 1 0"));
    EXPECT_TRUE(sent("click 0 1"));
    EXPECT_TRUE(sent("wheel 1"));
    EXPECT_TRUE(sent("click 2 0"));
}

TEST_F(ShippedConfigs, TheFirstPersonConfigurationWalksJumpsAndFires)
{
    windows.showWindow("first_person_game", "A Game");
    // The active game is checked after the second tick, before any input is set.
    tickAt(5);
    tickAt(6);
    {
        EngineLock lock(engineMutex());
        ASSERT_EQ(controller->engine().getActiveGame()->getGameName(), "Generic First-Person Game");
    }
    set(0, 0, 0.0f, 1.0f);
    set(1, TAVRIN_BUTTON_1, 0.9f);
    tickAt(10);
    EXPECT_TRUE(sent("key w 1 0"));
    EXPECT_TRUE(sent("key space 1 0"));
    EXPECT_TRUE(sent("click 1 0"));
}

}  // namespace
