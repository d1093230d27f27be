/*
 * Holds the flags that the user-interface side sets and the tick consumes, and turns them into at
 * most one chained request per tick plus the installer hand-off.
 */
#include "runtime/update/UpdateCheckState.h"

#include "runtime/update/UpdateCheckRequests.h"

UpdateCheckState::UpdateCheckState(UpdateCheckRequests& requests) : requests_(requests) {}

void UpdateCheckState::installerDownloadStarted()
{
    abortRequested_.store(false);
    progress_.store(0);
    progressMaximum_.store(0);
    installerDownloaded_.store(false);
    // Running is set last, after the reset, so a tick that sees the download running already reads
    // the zeroed progress.
    downloadRunning_.store(true);
}

void UpdateCheckState::installerProgress(std::int64_t bytes, std::int64_t total)
{
    const std::int64_t maximum = total > 0 ? total : 0;
    progressMaximum_.store(maximum);
    // A count past a known size is not stored: with a total of 100, a count of 120 leaves the bar
    // where it was. When the size is unknown, every count is kept.
    if (maximum == 0 || bytes <= maximum)
        progress_.store(bytes);
}

void UpdateCheckState::installerArrived(std::int64_t bytes)
{
    // Without a size from the server, the arrived bytes are the whole.
    if (progressMaximum_.load() <= 0)
        progressMaximum_.store(bytes);
    progress_.store(bytes);
    installerDownloaded_.store(true);
}

void UpdateCheckState::installerDownloadFailed()
{
    downloadRunning_.store(false);
    progressMaximum_.store(0);
    progress_.store(0);
}

void UpdateCheckState::step(double nowSeconds)
{
    if (versionDownloaded_.exchange(false)) {
        requests_.readVersionFile();
    } else if (newerVersion_.exchange(false)) {
        requests_.offerNewerVersion();
    } else if (downloadRunning_.load()) {
        const std::int64_t bytes = progress_.load();
        const std::int64_t maximum = progressMaximum_.load();
        if (bytes != shownProgress_ || maximum != shownMaximum_) {
            shownProgress_ = bytes;
            shownMaximum_ = maximum;
            requests_.showProgress(bytes, maximum);
        }
    } else {
        // Forgetting what was shown makes the next download's first progress go out, even if it
        // equals the last value shown.
        shownProgress_ = -1;
        shownMaximum_ = -1;
        if (checkEnabled_.load() && nowSeconds > nextCheck_) {
            requests_.startVersionCheck();
            nextCheck_ = nowSeconds + kCheckIntervalSeconds;
        }
    }

    // Checked after the case chain, so an arrived installer is handed on in the same tick
    // whichever case ran.
    if (installerDownloaded_.exchange(false)) {
        const std::int64_t maximum = progressMaximum_.load();
        requests_.showProgress(maximum, maximum);
        requests_.finishInstaller();
        downloadRunning_.store(false);
        progressMaximum_.store(0);
        progress_.store(0);
    }
}
