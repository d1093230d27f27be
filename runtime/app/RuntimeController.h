// The runtime program's core: it owns the engine, its output handler, the
// preferences record, the configuration list's model, the device-mode
// switcher and the 5 ms tick, and runs the program's sequences: start-up
// (old binding sheets removed, configurations loaded, stored states and
// preferences applied, tick started), the rescan, the controller setup's
// steps, the start-up check of the maker's tray program, and the close
// sequence (held keys and buttons let go and the mouse settings put back
// first, without waiting for the display; binding sheets removed,
// preferences and window placement saved, tick stopped and joined, engine
// exit). Its
// windows are reached through RuntimeView; it needs no widget, so tests run
// it with a fake view.
//
// Threads: everything here runs on the user-interface thread except the
// tick, which holds the engine lock for a whole tick. The engine's listener
// calls (PausedStateChanged, ActiveGameChanged) run under the engine lock on
// whichever thread made the engine call; they only log and post.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/IVelkaroEngineCallback.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/PreferencesHost.h"

class CAdvancedSettings;
class ConfigListModel;
class ControllerSetupRelay;
class DeviceModeSwitcher;
class IGame;
class IOHandlerBase;
class MessagePrompter;
class RunOnlyDefaultGame;
class RuntimeTick;
class RuntimeView;
class SettingsStore;
class TrayProgramControl;
class UpdateCheckState;
class VelkaroEngine;

class RuntimeController : public QObject, public IVelkaroEngineCallback, public PreferencesHost {
    Q_OBJECT

public:
    struct Services {
        SettingsStore& settings;
        MessagePrompter& prompter;
        TrayProgramControl& trayProgram;
    };
    struct Options {
        // "-dev" on the command line: no warnings before changing the
        // configurations that come with the program.
        bool devMode = false;
        // Tests drive the tick themselves (RuntimeTick::runOnce).
        bool startTick = true;
        // "-default-game NAME": in this run that game (enabled) is the
        // default game, the one for every window without a game of its own,
        // instead of the stored one; the stored states stay as they were
        // (RunOnlyDefaultGame.h). The demo run of "make run" uses it.
        std::string defaultGame;
        // "-console": the console window opens with the main window.
        bool showConsole = false;
        // What is wrong with the command line, said at start-up.
        std::vector<std::string> commandLineProblems;
    };

    // The engine takes `output` as its output handler.
    RuntimeController(Services services, RuntimeView& view, ConfigFolders folders,
                      std::unique_ptr<IOHandlerBase> output, Options options);
    // Stops the tick first; then the engine goes.
    ~RuntimeController() override;

    // The start-up sequence.
    void start();
    // The close sequence; runs once (later calls do nothing). It begins by
    // letting go of the display (DesktopBackends::letGoForClose). Questions and
    // dialogs still open are closed with the windows, unanswered. Before the
    // stored preferences have been read (a close while the start-up's
    // question is open) neither they nor the window placement are saved:
    // the stored settings stay as they were.
    void closeProgram();
    // The close when the display has gone: the let-go first, then the tick
    // stopped, then the preferences and the window placement saved, once
    // read as above; then,
    // where the output still reaches the display (only the windows'
    // connection was lost), the engine's exit releases what it holds.
    // No window is touched.
    void closeAfterDisplayLoss();

    // A rescan of the configuration folders, run soon on this thread; several
    // requests before it runs make one rescan. File actions request it after
    // they changed files.
    void requestRescan();
    // The rescan itself: preferences saved, a forced game released, the
    // configurations loaded again, the stored states applied, the list's
    // position kept, a pending configuration checked anew.
    void rescan();

    // Once, at the main window's first show: the check for the maker's tray
    // program, with the start-up dialog unless the user chose not to see it.
    void runStartupCheck();

    // The radio buttons: 0 gamepad, 3 motion.
    void requestDeviceMode(int mode);
    // The mode buttons and the combo box: 1..5.
    void setPreferredMode(int mode);

    // The controllers are present or gone (the setup's steps): the device
    // mode is set again, and the preferences are applied, or the setup window
    // says "No Controllers Detected".
    void setControllersPresent(bool present);
    // A step of the controller setup, posted from the tick.
    void onSetupStep(const QString& pictureName, bool menuVisible, const QString& stepText);
    // The setup window is to be shown with the main window: the setup menu is
    // up and no controllers are present.
    bool setupWindowWanted() const;

    // The window placement stored by the last close; empty when none.
    QByteArray storedWindowPlacement() const;

    VelkaroEngine& engine() { return *engine_; }
    ConfigListModel& listModel() { return *model_; }
    CAdvancedSettings& preferences() { return *preferences_; }
    RuntimeTick& tick() { return *tick_; }
    // The update check the tick steps; the preference check_for_updates
    // allows it. Set before start(); it must outlive this controller.
    void setUpdateCheck(UpdateCheckState* updateCheck);
    const ConfigFolders& folders() const { return folders_; }
    bool devMode() const { return options_.devMode; }
    bool controllersPresent() const { return controllersPresent_; }

    // PreferencesHost
    bool gamepadMode() const override;
    bool skipStartupDialog() const override { return skipStartupDialog_; }
    void setSkipStartupDialog(bool skip) override { skipStartupDialog_ = skip; }
    std::vector<std::pair<std::string, bool>> gameCheckStates() const override;
    void showPreferredMode(int mode) override;
    void setUpdateCheckAllowed(bool allowed) override;
    bool isClosing() const override { return closing_; }

    // IVelkaroEngineCallback
    void PausedStateChanged(IVelkaroEngine* engine) override;
    void ActiveGameChanged(IVelkaroEngine* engine) override;

signals:
    // The close sequence begins (on a request, a signal or a lost display).
    void closing();
    // The close sequence has run: the program may end.
    void closed();

private:
    void loadStartupSettings();
    // The engine's exit (every held key and button released, the mouse
    // settings restored), once; the tick must have stopped.
    void exitEngine();
    // The binding sheets removed, as the program's own work.
    void deleteSheetsForClose();

    Services services_;
    RuntimeView& view_;
    ConfigFolders folders_;
    Options options_;
    std::atomic<bool> releaseForcedGame_{false};
    std::unique_ptr<VelkaroEngine> engine_;
    std::unique_ptr<CAdvancedSettings> preferences_;
    std::unique_ptr<ConfigListModel> model_;
    std::unique_ptr<RunOnlyDefaultGame> runOnlyDefaultGame_;
    std::unique_ptr<DeviceModeSwitcher> deviceMode_;
    std::unique_ptr<ControllerSetupRelay> setupRelay_;
    std::unique_ptr<RuntimeTick> tick_;
    UpdateCheckState* updateCheck_ = nullptr;
    // Guarded by the engine lock.
    IGame* lastAnnouncedGame_ = nullptr;
    bool controllersPresent_ = false;
    bool skipStartupDialog_ = false;
    bool startupCheckDone_ = false;
    // The start-up has read the stored preferences (the close saves them).
    bool preferencesRead_ = false;
    bool rescanPending_ = false;
    bool closing_ = false;
    // The engine's exit has run (the close releases held keys once).
    bool engineExited_ = false;
};
