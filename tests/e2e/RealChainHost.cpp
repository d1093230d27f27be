/*
 * Drives the real engine against the X11 output and window backends, with the simulated controller
 * device supplying input. The constructor installs the backends as process-wide globals and builds
 * the engine with a RecordingHandler, and the destructor undoes both. play parses a frame script
 * and runs it through a FrameScriptPlayer built on this host. onTick does one runtime tick at a
 * script time and appends a tick record. While playing_ is set, the handler tags key sends and
 * timing answers with the index of the newest tick record; all engine work holds the engine's
 * recursive mutex.
 */
#include "RealChainHost.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/IGame.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/BackendFactory.h"
#include "platform/os/MouseSettings.h"
#include "platform/os/WindowSystem.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "platform/os/X11WindowSystem.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// How long the calling thread has run and how long it has waited on a run
// queue, ready but not running, since it began (the kernel's scheduler
// statistics); 0 where the kernel does not tell.
struct ThreadTimes {
    std::chrono::nanoseconds ran{0};
    std::chrono::nanoseconds waitedToRun{0};
};
ThreadTimes threadTimes()
{
    // The file's first two fields are the thread's run time and its run-queue wait, in
    // nanoseconds; if either read fails, both times come back as zero.
    std::ifstream stats("/proc/thread-self/schedstat");
    long long ran = 0;
    long long waited = 0;
    if (!(stats >> ran >> waited))
        return {};
    return {std::chrono::nanoseconds(ran), std::chrono::nanoseconds(waited)};
}

}  // namespace

// The runtime's handler, which also notes the typed text's key sends and the
// output's answers before its presses, in the tick they come in.
class RealChainHost::RecordingHandler final : public IOHandlerTavrinUtilsImpl {
public:
    explicit RecordingHandler(RealChainHost& host) : host_(host) {}

    bool sendTextCharacter(const char* character, int press, int release) override
    {
        note(press, release);
        return IOHandlerTavrinUtilsImpl::sendTextCharacter(character, press, release);
    }
    void sendKeyStateFor(const void* holder, const char* keyName, int press, int release) override
    {
        note(press, release);
        IOHandlerTavrinUtilsImpl::sendKeyStateFor(holder, keyName, press, release);
    }
    double prepareTextCharacter(const char* character) override
    {
        return answer(host_.prepareAnswers_, IOHandlerTavrinUtilsImpl::prepareTextCharacter(character));
    }
    double longestTextPress() override
    {
        return answer(host_.longestPressAnswers_, IOHandlerTavrinUtilsImpl::longestTextPress());
    }

private:
    // Tags the base class's answer with the newest tick's index (with 3 tick records, index 2) and
    // returns it unchanged. Nothing is recorded outside play or before the first tick.
    double answer(std::vector<Answer>& answers, double ms)
    {
        if (host_.playing_ && !host_.ticks_.empty())
            answers.push_back({host_.ticks_.size() - 1, ms});
        return ms;
    }
    // A send with neither a press nor a release is not recorded.
    void note(int press, int release)
    {
        if (host_.playing_ && !host_.ticks_.empty() && (press != 0 || release != 0))
            host_.keySends_.push_back({host_.ticks_.size() - 1, press != 0, release != 0});
    }

    RealChainHost& host_;
};

// If either backend fails to open, the constructor returns before installing anything or building
// the engine, leaving engine_ null. ok() reports this, and the other methods must not be called
// then. The mouse settings are not part of that check.
RealChainHost::RealChainHost()
    : output_(velkaro::os::X11MouseAndKeyboard::open()),
      windows_(velkaro::os::X11WindowSystem::open()),
      mouseSettings_(velkaro::os::createMouseSettings())
{
    if (!ok())
        return;
    tavrin::useSimulatedDevice();
    tavrinUtils::mouseAndKeyboard::setBackend(output_.get());
    velkaro::os::setWindowSystem(windows_.get());
    velkaro::os::setMouseSettings(mouseSettings_.get());

    Lock lock(VelkaroEngine::engineMutex());
    // Set under the engine mutex, before the engine is built.
    VelkaroEngine::_debug_mode = -1;
    engine_ = std::make_unique<VelkaroEngine>();
    engine_->setIOHandler(new RecordingHandler(*this));
}

// The engine goes first, under the mutex, while the globals it may use are still installed; they
// are cleared afterwards.
RealChainHost::~RealChainHost()
{
    {
        Lock lock(VelkaroEngine::engineMutex());
        engine_.reset();
    }
    velkaro::os::setMouseSettings(nullptr);
    velkaro::os::setWindowSystem(nullptr);
    tavrinUtils::mouseAndKeyboard::setBackend(nullptr);
}

bool RealChainHost::ok() const
{
    return output_ != nullptr && windows_ != nullptr;
}

std::string RealChainHost::ownExecutableName() const
{
    std::string name;
    windows_->processExecutableName(static_cast<std::uint32_t>(getpid()), name);
    return name;
}

std::string RealChainHost::loadAndSelect(const std::string& configurationPath, unsigned long window)
{
    // Polls every 2 ms for up to 3 seconds, then loads the file even if the window never came to
    // the foreground.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (windows_->foregroundWindow() != window && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    Lock lock(VelkaroEngine::engineMutex());
    engine_->addGameFile(configurationPath.c_str());
    windows_->takeForegroundChanged();
    engine_->foregroundWindowChanged();
    tavrinUtils::mouseAndKeyboard::flush();
    IGame* active = engine_->getActiveGame();
    // Empty when no game is active after the load.
    return active != nullptr ? active->getGameName() : std::string();
}

bool RealChainHost::play(const std::string& script, std::string& problem, bool goOn)
{
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript(script);
    // Only the first parse error is reported, and nothing is played or cleared.
    if (!parsed.ok()) {
        problem = parsed.errors.front().toString();
        return false;
    }
    tavrin::FrameScriptPlayer player(*this);
    // With goOn set, the earlier records and start time are kept, so this script's times continue
    // the same clock.
    if (!goOn) {
        ticks_.clear();
        keySends_.clear();
        prepareAnswers_.clear();
        longestPressAnswers_.clear();
        playStart_ = std::chrono::steady_clock::now();
    }
    playing_ = true;
    player.play(parsed.commands);
    playing_ = false;
    return true;
}

void RealChainHost::exitEngine()
{
    Lock lock(VelkaroEngine::engineMutex());
    engine_->exit();
    tavrinUtils::mouseAndKeyboard::flush();
}

void RealChainHost::onTick(double ms)
{
    // One tick of the runtime's loop, at its time: the engine's clock and
    // the output's (which readies typed characters some milliseconds ahead
    // of their press) run alike.
    const Clock::time_point due = playStart_ + std::chrono::microseconds(static_cast<long long>(ms * 1000.0));
    std::this_thread::sleep_until(due);
    // The record is pushed before the engine runs, so handler notes made during this tick get this
    // tick's index.
    ticks_.push_back({ms, due, Clock::now(), {}, {}, {}});
    // The difference spans the wait for the mutex, the engine update and the flush.
    const ThreadTimes before = threadTimes();
    Lock lock(VelkaroEngine::engineMutex());
    if (windows_->takeForegroundChanged())
        engine_->foregroundWindowChanged();
    _tavrinAllControllerData frame;
    tavrinGetAllNewestData(&frame);
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    manager->update(frame);
    // The engine updates only with exactly two active controllers and no menu showing. Otherwise
    // only the controller manager sees the frame, though output is still flushed.
    if (tavrinGetNumActiveControllers() == 2 && !manager->isMenuVisible()) {
        engine_->update(&frame);
        engine_->updateCurrentGame();
    }
    // The tick's output leaves in one go.
    tavrinUtils::mouseAndKeyboard::flush();
    ticks_.back().flushed = Clock::now();
    const ThreadTimes after = threadTimes();
    ticks_.back().ran = after.ran - before.ran;
    ticks_.back().waitedToRun = after.waitedToRun - before.waitedToRun;
}
