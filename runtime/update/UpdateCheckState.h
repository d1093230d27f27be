// The update check's shared state and the step that the 5 ms tick runs.
//
// The user-interface side (network replies, the question, the dialog) reports
// what happened through the report calls below, which only set values; the
// tick's step reads them and, one case per tick, asks that side for the next
// piece of work through UpdateCheckRequests:
//   1. the version file has arrived: read it;
//   2. it names a newer version: ask the user;
//   3. an installer download runs: show its progress when it changed;
//   4. otherwise, when checks are allowed and the next check is due: fetch
//      the version file, and the next check is due a day later.
// Then, in every tick, an arrived installer is shown complete and handed on
// to be checked and started, and the download counts as ended.
// The values are atomics written by one side and read by the other; the step
// itself allocates nothing and never waits.
#pragma once

#include <atomic>
#include <cstdint>

class UpdateCheckRequests;

class UpdateCheckState {
public:
    static constexpr double kCheckIntervalSeconds = 86400.0;

    explicit UpdateCheckState(UpdateCheckRequests& requests);

    // The tick; `nowSeconds` is the utility clock in seconds. The first check
    // runs on the first step that finds checks allowed.
    void step(double nowSeconds);

    // Mirror of the preference check_for_updates.
    void setCheckEnabled(bool enabled) { checkEnabled_.store(enabled); }
    bool checkEnabled() const { return checkEnabled_.load(); }

    // Reports of the user-interface side.
    void versionFileArrived() { versionDownloaded_.store(true); }
    void newerVersionFound() { newerVersion_.store(true); }
    // Clears a pending abort request and the progress.
    void installerDownloadStarted();
    // `total` 0 or less: the size is unknown.
    void installerProgress(std::int64_t bytes, std::int64_t total);
    void installerArrived(std::int64_t bytes);
    // The download failed or was aborted: the daily check resumes.
    void installerDownloadFailed();

    // The dialog's Abort button.
    void requestAbort() { abortRequested_.store(true); }
    bool abortRequested() const { return abortRequested_.load(); }

    bool installerDownloadRunning() const { return downloadRunning_.load(); }

private:
    UpdateCheckRequests& requests_;

    std::atomic<bool> checkEnabled_{false};
    std::atomic<bool> versionDownloaded_{false};
    std::atomic<bool> newerVersion_{false};
    std::atomic<bool> installerDownloaded_{false};
    std::atomic<bool> abortRequested_{false};
    std::atomic<bool> downloadRunning_{false};
    std::atomic<std::int64_t> progress_{0};
    std::atomic<std::int64_t> progressMaximum_{0};

    // The tick's own.
    double nextCheck_ = 0.0;
    std::int64_t shownProgress_ = -1;
    std::int64_t shownMaximum_ = -1;
};
