/*
 * Provides the engine tests' doubles and fixture. RecordingIOHandler and RecordingListener turn
 * each output call or callback into a text line in their events vectors. FrameButtonCondition and
 * HoldKeyAction let a test attach a button-to-key path to a binding loaded from a file.
 * EngineTest::SetUp pins the test clock, the simulated device, the fake window system and mouse
 * settings, and the engine's static flags, then builds an engine that holds the recording handler;
 * TearDown destroys the engine before clearing those hooks. Tests load games through files in the
 * private folder, edit frame, and call tick.
 */
#include "EngineTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/controller_manager.h"

namespace enginetest {

void RecordingIOHandler::sendMouseClick(int press, int release)
{
    events.push_back("click " + std::to_string(press) + " " + std::to_string(release));
}

void RecordingIOHandler::sendMouseWheelMove(int notches)
{
    events.push_back("wheel " + std::to_string(notches));
}

void RecordingIOHandler::sendKeyState(const char* keyName, int press, int release)
{
    events.push_back(std::string("key ") + keyName + " " + std::to_string(press) + " " + std::to_string(release));
}

void RecordingIOHandler::sendAbsoluteMouseMove(float x, float y)
{
    // Floats use default ostream formatting, so a move of 0.5 by -2 reads "rel 0.5 -2".
    std::ostringstream text;
    text << "abs " << x << " " << y;
    events.push_back(text.str());
}

void RecordingIOHandler::sendRelativeMouseMove(float dx, float dy)
{
    std::ostringstream text;
    text << "rel " << dx << " " << dy;
    events.push_back(text.str());
}

// Always reports the origin, so cursor-relative results don't depend on the host.
void RecordingIOHandler::getMousePos(int* x, int* y)
{
    *x = 0;
    *y = 0;
}

// A fixed 1920 by 1080 screen, so results don't depend on the host display.
void RecordingIOHandler::getPrimaryScreenResolution(int* width, int* height)
{
    *width = 1920;
    *height = 1080;
}

int RecordingIOHandler::getForegroundWindowText(wchar_t* buffer, int capacity)
{
    // Writes an empty title only when there is room for the terminator; the reported length is
    // always 0.
    if (capacity > 0)
        buffer[0] = L'\0';
    return 0;
}

int RecordingIOHandler::virtualKeyCodeFromString(const char* keyName)
{
    // Every key name maps to 0.
    return 0;
}

void RecordingListener::PausedStateChanged(IVelkaroEngine* engine)
{
    // isPaused is read inside the callback, so the line shows the state after the change.
    events.push_back(std::string("paused ") + (engine->isPaused() ? "1" : "0"));
}

void RecordingListener::ActiveGameChanged(IVelkaroEngine* engine)
{
    IGame* active = engine->getActiveGame();
    // "-" stands for no active game, so a deactivation is recorded too.
    events.push_back("active " + (active != nullptr ? active->getGameName() : std::string("-")));
}

std::string gameList(const std::vector<std::string>& gameBodies)
{
    // An XML declaration, then one game element per body, each body inserted verbatim.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list>\n";
    for (const std::string& body : gameBodies)
        text += "<game>" + body + "</game>\n";
    return text + "</game_list>\n";
}

FrameButtonCondition::FrameButtonCondition(tavrinUtils::controller_desc controller, unsigned short mask)
    : Condition(true)
{
    // this-> is needed because the parameter has the same name as the member.
    this->controller = controller;
    buttonMask = mask;
}

bool FrameButtonCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    ++tests;
    // The frame slot comes from the controller manager's index for this descriptor, so the record
    // read is the one that manager assigns.
    const int slot = tavrinUtils::controller_manager::getInstance()->getIndex(controller);
    // Any bit of the mask counts: a mask of 0x3 holds while either of those buttons is down. The
    // raw result goes through the base class's GetActionState.
    return GetActionState((frame->controllers[slot].buttons & buttonMask) != 0);
}

HoldKeyAction::HoldKeyAction(std::string key) : _key(std::move(key)) {}

void HoldKeyAction::turnOn(Game* game)
{
    // The base step runs first, then the key press is recorded as "key NAME 1 0".
    Action::turnOn(game);
    game->getIOHandler()->sendKeyState(_key.c_str(), 1, 0);
}

void HoldKeyAction::turnOff(Game* game)
{
    Action::turnOff(game);
    // The release is recorded as "key NAME 0 1" after the base step.
    game->getIOHandler()->sendKeyState(_key.c_str(), 0, 1);
}

void wireButtonToKey(Binding* binding, tavrinUtils::controller_desc controller, unsigned short mask,
                     const std::string& key)
{
    // ASSERT_NE returns from this void function on a null binding, so nothing is added.
    ASSERT_NE(binding, nullptr);
    binding->addCondition(new FrameButtonCondition(controller, mask));
    binding->addAction(new HoldKeyAction(key));
}

void EngineTest::SetUp()
{
    // The clock is pinned before anything reads time; tick sets times as offsets from kClockStart.
    tavrinUtils::Time::setTestClock(kClockStart);
    device = &tavrin::useSimulatedDevice();
    // The device is reset so no controller state from an earlier test carries over.
    device->reset();
    velkaro::os::setWindowSystem(&windows);
    velkaro::os::setMouseSettings(&mouseSettings);
    // These flags are static on the engine class, so each test sets them back to known values.
    VelkaroEngine::_debug_mode = -1;
    VelkaroEngine::_active_game_disabled = false;
    VelkaroEngine::_global_game_disabled = false;
    VelkaroEngine::_left_handed = false;
    // The held frame starts as the rest frame; press and release change single button bits in it.
    frame = tavrin::restFrame();

    engine = std::make_unique<TestEngine>();
    // The fixture keeps a raw pointer to the handler so tests can read its events after the engine
    // takes it.
    io = new RecordingIOHandler();
    engine->setIOHandler(io);
    engine->setPreferredFPSMode(IGame::MOUSELOOK);
    // The listener is a fixture member and the engine is destroyed first in TearDown, so it never
    // sees a dangling callback.
    engine->addCallback(&listener);
}

void EngineTest::TearDown()
{
    // The engine goes first while the fakes are still installed, then the global hooks are cleared
    // and the real clock restored.
    engine.reset();
    velkaro::os::setWindowSystem(nullptr);
    velkaro::os::setMouseSettings(nullptr);
    tavrin::setBackend(nullptr);
    tavrinUtils::Time::useRealClock();
}

std::vector<Game*> EngineTest::load(const std::string& fileName, const std::string& text)
{
    // The size before loading tells how many games the file added. With 2 before and 5 after,
    // list[0] to list[2] are the new ones.
    const size_t before = engine->getGameList().size();
    // folder.write returns the file's path; its c_str is used within this full expression.
    engine->addGameFile(folder.write(fileName, text).c_str());
    std::vector<IGame*> list = engine->getGameList();
    std::vector<Game*> added;
    // New games stand at the front of the list, in file order.
    for (size_t i = 0; i < list.size() - before; ++i)
        added.push_back(static_cast<Game*>(list[i]));
    return added;
}

Game* EngineTest::loadOne(const std::string& fileName, const std::string& gameBody)
{
    std::vector<Game*> games = load(fileName, gameList({gameBody}));
    // EXPECT lets the test go on; with no game added it gets null.
    EXPECT_EQ(games.size(), 1u);
    return games.empty() ? nullptr : games.front();
}

void EngineTest::tick(double ms)
{
    // The time is absolute from kClockStart, not cumulative, so tick(16) twice gives the same time
    // both times.
    tavrinUtils::Time::setTestClock(kClockStart + ms);
    // A pending foreground change is served before update, so the update sees the game chosen for
    // the new window.
    if (windows.takeForegroundChanged())
        engine->foregroundWindowChanged();
    engine->update(&frame);
    // Per-game work runs after the engine's own update, in the same order each tick.
    engine->updateCurrentGame();
}

void EngineTest::showWindow(const std::string& exe, const std::string& title)
{
    windows.showWindow(exe, title);
    // The flag is taken here so the next tick does not serve the same change a second time.
    windows.takeForegroundChanged();
    engine->foregroundWindowChanged();
}

}  // namespace enginetest
