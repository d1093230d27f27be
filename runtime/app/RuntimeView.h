// What the runtime's controller (RuntimeController.h) needs of its windows:
// the main window implements it; tests use a fake. Every call is made on the
// user-interface thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class RuntimeView {
public:
    virtual ~RuntimeView() = default;

    // The five mode buttons (the mode's pushed) and the combo box show the
    // preferred mode 1..5.
    virtual void showPreferredMode(int mode) = 0;
    // The radio buttons show the device mode.
    virtual void showDeviceMode(bool gamepad) = 0;
    virtual void setDeviceModeChoiceEnabled(bool enabled) = 0;
    // In gamepad mode the list, Rescan, the error list (also hidden), the
    // combo box and the mode buttons are disabled; in motion mode they are
    // enabled again, the error list shown and the preferred mode's button
    // pushed.
    virtual void showGamepadMode(bool gamepad, int preferredMode) = 0;

    // The controller-setup window with a text, or hidden.
    virtual void showSetupWindow(const QString& text) = 0;
    virtual void hideSetupWindow() = 0;

    // The tray balloon, title "Tavrin Quorvel".
    virtual void showBalloon(const QString& text) = 0;

    // The please-wait box of a device-mode switch: it asks the device for the
    // mode after a short pause and calls `done` with whether the device took
    // it (false also when the user closed the box).
    virtual void runModeSwitchBox(int mode, std::function<void(bool switched)> done) = 0;

    // The start-up dialog about the maker's tray program (modal).
    struct StartupAnswer {
        bool quit = false;
        bool dontShowAgain = false;
    };
    virtual StartupAnswer runStartupDialog(bool trayProgramRunning) = 0;

    // The list keeps its scroll position and selected row across a rescan.
    virtual void rememberListPosition() = 0;
    virtual void restoreListPosition() = 0;

    // The main window's placement (saved at close) and its restore (at the
    // first show).
    virtual QByteArray windowPlacement() const = 0;

    // The close sequence is done: the windows and the tray icon go.
    virtual void closeWindows() = 0;
};
