#include "runtime/app/RuntimeController.h"

#include <QMetaObject>
#include <cstdio>

#include "engine/core/IOHandlerBase.h"
#include "engine/core/VelkaroEngine.h"
#include "gui/MessagePrompter.h"
#include "gui/OutsideWait.h"
#include "gui/SettingsStore.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/app/BindingSheetFiles.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigLoading.h"
#include "runtime/app/ControllerSetupRelay.h"
#include "runtime/app/DesktopBackends.h"
#include "runtime/app/DeviceModeSwitcher.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RunOnlyDefaultGame.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/app/RuntimeView.h"
#include "runtime/app/SettingsValues.h"
#include "runtime/app/TrayProgramControl.h"
#include "runtime/update/UpdateCheckState.h"

using namespace settings;

namespace {

// The setup pictures that tell whether controllers are present.
const QString kNoControllersPicture = QStringLiteral("1P2C/p1c2_power_up_0.tif");
const QString kControllersPicture = QStringLiteral("1P2C/p1c2_power_up_1.tif");

}  // namespace

RuntimeController::RuntimeController(Services services, RuntimeView& view, ConfigFolders folders,
                                     std::unique_ptr<IOHandlerBase> output, Options options)
    : services_(services), view_(view), folders_(std::move(folders)), options_(options)
{
    {
        EngineLock lock(engineMutex());
        engine_ = std::make_unique<VelkaroEngine>();
        engine_->addCallback(this);
        engine_->setIOHandler(output.release());
    }
    setupRelay_ = std::make_unique<ControllerSetupRelay>();
    connect(setupRelay_.get(), &ControllerSetupRelay::setupStep, this, &RuntimeController::onSetupStep);
    preferences_ = std::make_unique<CAdvancedSettings>(services_.settings, services_.prompter, *this, folders_);
    preferences_->setEngine(engine_.get());
    model_ = std::make_unique<ConfigListModel>(*engine_, releaseForcedGame_);
    if (!options_.defaultGame.empty()) {
        runOnlyDefaultGame_ = std::make_unique<RunOnlyDefaultGame>(options_.defaultGame);
        connect(model_.get(), &ConfigListModel::rowCheckChanged, this,
                [this](const std::string& gameName) { runOnlyDefaultGame_->rowCheckChanged(gameName); });
    }
    deviceMode_ = std::make_unique<DeviceModeSwitcher>(view_, *engine_, preferences_->preferredMode);
    tick_ = std::make_unique<RuntimeTick>(*engine_, releaseForcedGame_);
    deviceMode_->setTick(tick_.get());
}

RuntimeController::~RuntimeController()
{
    tick_->stop();
    setupRelay_.reset();
    EngineLock lock(engineMutex());
    engine_->removeCallback(this);
    model_.reset();
    engine_.reset();
}

void RuntimeController::start()
{
    // Said on standard error, which the console shows too.
    for (const std::string& problem : options_.commandLineProblems)
        std::fprintf(stderr, "Velkaro: %s\n", problem.c_str());
    // Binding sheets a former run left behind.
    deleteSheets(folders_.sheetFolder);
    view_.showDeviceMode(false);
    skipStartupDialog_ = false;
    {
        EngineLock lock(engineMutex());
        lastAnnouncedGame_ = nullptr;
        loadConfigFiles(*engine_, folders_);
        model_->fill();
    }
    loadStartupSettings();
    // A question of the start-up may have been ended by the close.
    if (closing_)
        return;
    preferencesRead_ = true;
    preferences_->ApplyPreferences();
    if (options_.startTick)
        tick_->start();
}

void RuntimeController::loadStartupSettings()
{
    SettingsStore& settings = services_.settings;
    // Without stored preferences (the first run) the defaults are written,
    // the rows' states with them, and read back below like every later run's,
    // so a first run's default and global games work at once.
    const bool firstRun = !settings.hasGroup(kPreferences);
    if (firstRun) {
        preferences_->SavePreferences(true);
    } else {
        preferences_->LoadPreferences();
        if (closing_)
            return;
        preferences_->SetPreferredMode(preferences_->preferredMode);
        skipStartupDialog_ = readFlag(settings, kPreferences, "skip_warning_dialog");
    }
    writeFlag(settings, kPreferences, "dev_mode", options_.devMode);
    if (!firstRun)
        deviceMode_->request(readFlag(settings, kPreferences, "gamepad_mode") ? DeviceModeSwitcher::kGamepadMode
                                                                            : DeviceModeSwitcher::kMotionMode);
    if (!settings.text(kGames, "GlobalZVK"))
        writeFlag(settings, kGames, "GlobalZVK", false);
    for (const QString& name : settings.keys(kGames))
        model_->applyStoredEnabledState(name.toStdString(), settings.text(kGames, name) == QStringLiteral("true"));
    if (runOnlyDefaultGame_ && runOnlyDefaultGame_->inForce() && !runOnlyDefaultGame_->apply(*model_))
        std::fprintf(stderr, "Velkaro: -default-game: no configuration has a game named \"%s\"; the stored default "
                             "game plays.\n",
                     runOnlyDefaultGame_->gameName().c_str());
    model_->finishFilling();
}

void RuntimeController::requestRescan()
{
    if (rescanPending_)
        return;
    rescanPending_ = true;
    QMetaObject::invokeMethod(this, &RuntimeController::rescan, Qt::QueuedConnection);
}

void RuntimeController::rescan()
{
    rescanPending_ = false;
    if (closing_)
        return;
    preferences_->SavePreferences(false);
    model_->releaseForcedForRescan();
    view_.rememberListPosition();
    {
        EngineLock lock(engineMutex());
        // The games are about to be deleted.
        lastAnnouncedGame_ = nullptr;
        loadConfigFiles(*engine_, folders_);
        model_->fill();
    }
    loadStartupSettings();
    if (closing_)
        return;
    model_->checkPendingConfigAnew();
    view_.restoreListPosition();
}

void RuntimeController::closeProgram()
{
    if (closing_)
        return;
    closing_ = true;
    // Before anything that can wait (the settings write, a round trip, the
    // engine's teardown): a display that does not answer now gets them when
    // it answers again, even after the program has ended.
    DesktopBackends::letGoForClose();
    emit closing();
    deleteSheetsForClose();
    if (preferencesRead_)
        preferences_->SavePreferences(false);
    deviceMode_->stop();
    if (preferencesRead_)
        services_.settings.setBytes(kMainFrame, "window_pos", view_.windowPlacement());
    services_.settings.sync();
    tick_->stop();
    exitEngine();
    view_.closeWindows();
    emit closed();
}

void RuntimeController::closeAfterDisplayLoss()
{
    const bool alreadyClosing = closing_;
    closing_ = true;
    // Only the windows' connection may have gone: the output's may still
    // reach the display, which then gets the keys' release at once.
    DesktopBackends::letGoForClose();
    if (!alreadyClosing)
        emit closing();
    tick_->stop();
    if (!alreadyClosing) {
        deleteSheetsForClose();
        if (preferencesRead_) {
            preferences_->SavePreferences(false);
            services_.settings.setBytes(kMainFrame, "window_pos", view_.windowPlacement());
            services_.settings.sync();
        }
    }
    // Where the output's own connection still reaches the display (the
    // window manager or xkill ended only the windows'), the engine's exit
    // runs as in every close; where the display itself has gone, the keys
    // and mouse settings went with it. The round trip waits until the
    // server has taken the let-go above. The settings are saved first: a
    // display that does not answer holds this round trip.
    if (tavrinUtils::mouseAndKeyboard::getBackend()->reachesDisplay())
        exitEngine();
}

void RuntimeController::deleteSheetsForClose()
{
    // File work of the program's own, however slow the disk: the close's
    // deadline does not count it.
    OutsideWait::OwnWork removing;
    deleteSheets(folders_.sheetFolder);
}

void RuntimeController::exitEngine()
{
    if (engineExited_)
        return;
    engineExited_ = true;
    EngineLock lock(engineMutex());
    engine_->exit();
    tavrinUtils::mouseAndKeyboard::flush();
}

void RuntimeController::runStartupCheck()
{
    if (startupCheckDone_ || closing_)
        return;
    startupCheckDone_ = true;
    const std::optional<int> trayProgram = services_.trayProgram.find(kMakerTrayProgram);
    if (!skipStartupDialog_) {
        const RuntimeView::StartupAnswer answer = view_.runStartupDialog(trayProgram.has_value());
        if (closing_)
            return;
        skipStartupDialog_ = answer.dontShowAgain;
        writeFlag(services_.settings, kPreferences, "skip_warning_dialog", skipStartupDialog_);
        if (answer.quit) {
            closeProgram();
            return;
        }
    }
    if (trayProgram && !services_.trayProgram.terminate(*trayProgram)) {
        services_.prompter.ask(QStringLiteral("ERROR"), QStringLiteral("Failed to close the Zizad App"),
                               MessagePrompter::Buttons::Ok, MessagePrompter::Icon::Error);
        closeProgram();
    }
}

void RuntimeController::requestDeviceMode(int mode)
{
    deviceMode_->request(mode);
}

void RuntimeController::setPreferredMode(int mode)
{
    preferences_->SetPreferredMode(mode);
}

void RuntimeController::setControllersPresent(bool present)
{
    controllersPresent_ = present;
    // The mode in force or being switched to: a start with gamepad mode
    // stored stays in it.
    const bool gamepad = deviceMode_->wantedGamepadMode();
    deviceMode_->request(gamepad ? DeviceModeSwitcher::kGamepadMode : DeviceModeSwitcher::kMotionMode);
    if (present || gamepad || preferences_->suppressNoOmbrelWarning)
        preferences_->ApplyPreferences();
    else
        view_.showSetupWindow(QStringLiteral("No Controllers Detected"));
}

void RuntimeController::onSetupStep(const QString& pictureName, bool menuVisible, const QString& stepText)
{
    if (closing_)
        return;
    if (pictureName == kNoControllersPicture) {
        setControllersPresent(false);
    } else if (pictureName == kControllersPicture) {
        view_.hideSetupWindow();
        setControllersPresent(true);
    } else if (menuVisible) {
        view_.showSetupWindow(stepText);
    } else {
        // The setup has finished.
        preferences_->ApplyLedBrightness();
        view_.hideSetupWindow();
        setControllersPresent(true);
    }
}

bool RuntimeController::setupWindowWanted() const
{
    return tavrinUtils::controller_manager::getInstance()->isMenuVisible() && !controllersPresent_;
}

QByteArray RuntimeController::storedWindowPlacement() const
{
    return services_.settings.bytes(kMainFrame, "window_pos").value_or(QByteArray());
}

bool RuntimeController::gamepadMode() const
{
    // A close during a switch keeps the mode the user asked for.
    return deviceMode_->wantedGamepadMode();
}

std::vector<std::pair<std::string, bool>> RuntimeController::gameCheckStates() const
{
    std::vector<std::pair<std::string, bool>> states = model_->checkStates();
    if (runOnlyDefaultGame_)
        runOnlyDefaultGame_->keepOwnState(states);
    return states;
}

void RuntimeController::showPreferredMode(int mode)
{
    view_.showPreferredMode(mode);
}

void RuntimeController::setUpdateCheck(UpdateCheckState* updateCheck)
{
    updateCheck_ = updateCheck;
    tick_->setUpdateCheck(updateCheck);
}

void RuntimeController::setUpdateCheckAllowed(bool allowed)
{
    if (updateCheck_ != nullptr)
        updateCheck_->setCheckEnabled(allowed);
}

void RuntimeController::PausedStateChanged(IVelkaroEngine* engine)
{
    // Appended rather than joined with +: GCC 12 warns falsely (array bounds)
    // on the joined temporary once this file shares a unity batch.
    std::string line = "CVelkaroEngineTestAppDlg::PausedStateChanged: ";
    line += engine->isPaused() ? '1' : '0';
    VelkaroEngine::DebugLog(line, 1);
}

void RuntimeController::ActiveGameChanged(IVelkaroEngine* engine)
{
    IGame* game = engine->getActiveGame();
    if (game == nullptr || game == lastAnnouncedGame_)
        return;
    lastAnnouncedGame_ = game;
    const std::string name = game->getGameName();
    VelkaroEngine::DebugLog("CVelkaroEngineTestAppDlg::ActiveGameChanged: " + name, 1);
    // The balloon is shown on the user-interface thread, never from the tick.
    const QString text = QStringLiteral("Active Game: ") + QString::fromStdString(name);
    QMetaObject::invokeMethod(
        this,
        [this, text]() {
            if (!closing_ && !preferences_->suppressPopups)
                view_.showBalloon(text);
        },
        Qt::QueuedConnection);
}
