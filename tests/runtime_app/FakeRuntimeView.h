// RuntimeView for the controller's tests: records every call as a line and
// answers the please-wait box and the start-up dialog as scripted.
#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "runtime/app/RuntimeView.h"

class FakeRuntimeView : public RuntimeView {
public:
    // Keeps the last mode as well as recording it, so a test can read what is shown now without
    // searching calls.
    void showPreferredMode(int mode) override { record(QString("preferredMode %1").arg(mode)); preferredMode = mode; }
    void showDeviceMode(bool gamepad) override { record(gamepad ? "radio Gamepad" : "radio Motion"); }
    void setDeviceModeChoiceEnabled(bool enabled) override { record(enabled ? "radios enabled" : "radios disabled"); }
    void showGamepadMode(bool gamepad, int mode) override
    {
        record(QString("gamepadLook %1 %2").arg(gamepad ? 1 : 0).arg(mode));
    }
    void showSetupWindow(const QString& text) override { record("setup shown: " + text); setupShown = true; }
    void hideSetupWindow() override { record("setup hidden"); setupShown = false; }
    void showBalloon(const QString& text) override { record("balloon " + text); }
    void runModeSwitchBox(int mode, std::function<void(bool)> done) override
    {
        record(QString("box %1").arg(mode));
        // The box stays open until a test calls finishBox; a second call before then replaces the
        // earlier callback, which then never runs.
        pendingBox = std::move(done);
    }
    StartupAnswer runStartupDialog(bool trayProgramRunning) override
    {
        record(trayProgramRunning ? "startup dialog with warning" : "startup dialog");
        // The hook runs before the answer is returned, so a test may change startupAnswer or
        // inspect calls from inside the dialog.
        if (onStartupDialog)
            onStartupDialog();
        return startupAnswer;
    }
    void rememberListPosition() override { record("remember position"); }
    void restoreListPosition() override { record("restore position"); }
    // Returns the scripted bytes and records no call.
    QByteArray windowPlacement() const override { return placement; }
    void closeWindows() override { record("windows closed"); }

    // Ends the please-wait box that is open.
    void finishBox(bool switched)
    {
        // The callback is taken out and the member cleared before it runs, so a callback that
        // opens another box keeps the new one, and a second finishBox does nothing.
        auto done = std::move(pendingBox);
        pendingBox = nullptr;
        if (done)
            done(switched);
    }
    bool contains(const QString& line) const { return calls.contains(line); }

    QStringList calls;
    std::function<void(bool)> pendingBox;
    StartupAnswer startupAnswer;
    std::function<void()> onStartupDialog;
    QByteArray placement = "placement";
    bool setupShown = false;
    int preferredMode = 0;

private:
    void record(const QString& line) { calls.append(line); }
};
