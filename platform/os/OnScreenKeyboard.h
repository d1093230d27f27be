// Starting the system's on-screen keyboard. Backends: a launcher that starts
// the first on-screen keyboard program found on PATH, a null backend (starts
// nothing) and a fake for tests.
#pragma once

namespace velkaro::os {

class IOnScreenKeyboardLauncher {
public:
    virtual ~IOnScreenKeyboardLauncher() = default;
    // Starts the keyboard program without waiting for it; false when no
    // program could be started.
    virtual bool launch() = 0;
};

// The backend in use; the null backend until one is installed. Not owned.
IOnScreenKeyboardLauncher& onScreenKeyboardLauncher();
void setOnScreenKeyboardLauncher(IOnScreenKeyboardLauncher* backend);

}  // namespace velkaro::os
