// What the tick's update-check step asks of the user-interface side. Every
// call returns at once: the real side (UpdateChecker) posts the work to the
// user-interface thread, so the tick never waits for the network or the user.
#pragma once

#include <cstdint>

class UpdateCheckRequests {
public:
    virtual ~UpdateCheckRequests() = default;

    // Fetch the version file.
    virtual void startVersionCheck() = 0;
    // The version file has arrived: read it and compare its version.
    virtual void readVersionFile() = 0;
    // Ask the user whether to install the newer version.
    virtual void offerNewerVersion() = 0;
    // Show `bytes` of `total` (0: size unknown) in the update dialog.
    virtual void showProgress(std::int64_t bytes, std::int64_t total) = 0;
    // The installer has arrived: close the dialog, check the signature and
    // start the installer when it is valid.
    virtual void finishInstaller() = 0;
};
