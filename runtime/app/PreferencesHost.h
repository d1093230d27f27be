// What the preferences record needs of the main window: the state it saves
// besides its own fields, and the display of the preferred mode.
#pragma once

#include <string>
#include <utility>
#include <vector>

class PreferencesHost {
public:
    virtual ~PreferencesHost() = default;

    // The device is in gamepad mode (saved as gamepad_mode).
    virtual bool gamepadMode() const = 0;
    // The start-up dialog is not to be shown (saved as skip_warning_dialog).
    virtual bool skipStartupDialog() const = 0;
    virtual void setSkipStartupDialog(bool skip) = 0;
    // Every configuration row's game name and check box, in row order (saved
    // as the Games group).
    virtual std::vector<std::pair<std::string, bool>> gameCheckStates() const = 0;
    // The preferred mode (1 Mouselook .. 5 Akimbo) is shown: its mode button
    // pushed, its combo box entry chosen.
    virtual void showPreferredMode(int mode) = 0;
    // Whether the daily update check may run (check_for_updates), each time
    // the preferences are applied.
    virtual void setUpdateCheckAllowed(bool allowed) = 0;
    // The program is closing: a question it cut short got no answer.
    virtual bool isClosing() const = 0;
};
