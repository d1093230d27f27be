// The update check's step as the tick runs it: one case per tick in the
// fixed order, the daily check, progress shown only when it changed, the
// arrived installer handed on once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/update/UpdateCheckRequests.h"
#include "runtime/update/UpdateCheckState.h"

namespace {

// Records each request as text, in the order the state made them, so a test can compare a tick's
// requests with a list.
class RecordedRequests : public UpdateCheckRequests {
public:
    void startVersionCheck() override { calls.push_back("check"); }
    void readVersionFile() override { calls.push_back("read"); }
    void offerNewerVersion() override { calls.push_back("offer"); }
    void showProgress(std::int64_t bytes, std::int64_t total) override
    {
        // Written as bytes/total, so the tests see exactly which numbers reached the display.
        calls.push_back("progress " + std::to_string(bytes) + "/" + std::to_string(total));
    }
    void finishInstaller() override { calls.push_back("finish"); }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        // Swapping leaves calls empty, so each take() returns only what came since the one before.
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class UpdateCheckStateTest : public testing::Test {
protected:
    // The utility clock starts far above 0.
    static constexpr double kStart = 1000000.0;

    RecordedRequests requests;
    // state keeps a reference to requests. requests is declared first, so it is constructed before
    // state and destroyed after it.
    UpdateCheckState state{requests};
};

TEST_F(UpdateCheckStateTest, ChecksOnTheFirstAllowedTickAndThenOnceADay)
{
    // Checks start out disabled, so the first tick asks for nothing.
    state.step(kStart);
    EXPECT_EQ(requests.take(), Calls{}) << "checks are off";

    state.setCheckEnabled(true);
    state.step(kStart + 1);
    EXPECT_EQ(requests.take(), Calls{"check"});
    // Exactly 86400 s after the check at kStart + 1 is not yet enough; at 86400.5 s the next check
    // is requested.
    state.step(kStart + 2);
    state.step(kStart + 1 + 86400);
    EXPECT_EQ(requests.take(), Calls{});
    state.step(kStart + 1 + 86400.5);
    EXPECT_EQ(requests.take(), Calls{"check"});

    state.setCheckEnabled(false);
    // With checks disabled again, nothing is requested even ten days later.
    state.step(kStart + 10 * 86400);
    EXPECT_EQ(requests.take(), Calls{});
}

TEST_F(UpdateCheckStateTest, OneCasePerTickInItsOrder)
{
    state.setCheckEnabled(true);
    state.step(kStart);
    requests.take();

    // Both events are pending before one tick, yet each tick serves only one of them: the version
    // file is read first, the offer comes on the next tick, then nothing.
    state.versionFileArrived();
    state.newerVersionFound();
    state.step(kStart + 1);
    EXPECT_EQ(requests.take(), Calls{"read"});
    state.step(kStart + 2);
    EXPECT_EQ(requests.take(), Calls{"offer"});
    state.step(kStart + 3);
    EXPECT_EQ(requests.take(), Calls{});
}

TEST_F(UpdateCheckStateTest, ShowsProgressWhenItChangesAndSuppressesChecks)
{
    state.setCheckEnabled(true);
    state.installerDownloadStarted();
    state.installerProgress(1000, 4000);
    // Two ticks show 1000/4000 only once. Checks are enabled and none has run yet, but no check
    // starts while the download runs.
    state.step(kStart);
    state.step(kStart + 1);
    EXPECT_EQ(requests.take(), Calls{"progress 1000/4000"}) << "no daily check while downloading";

    // 5000 bytes of a 4000 byte total is not shown.
    state.installerProgress(5000, 4000);
    state.step(kStart + 2);
    EXPECT_EQ(requests.take(), Calls{}) << "more than the size is not shown";

    // The last value shown was 1000/4000, so 4000/4000 is shown. The arrival then shows 4000/4000
    // again and asks to finish, all on one tick. After that the download no longer counts as
    // running.
    state.installerProgress(4000, 4000);
    state.installerArrived(4000);
    state.step(kStart + 3);
    EXPECT_EQ(requests.take(), (Calls{"progress 4000/4000", "progress 4000/4000", "finish"}));
    EXPECT_FALSE(state.installerDownloadRunning());

    state.step(kStart + 4);
    EXPECT_EQ(requests.take(), Calls{"check"}) << "the daily check resumes";
}

TEST_F(UpdateCheckStateTest, AnInstallerWithoutSizeCompletesWithWhatArrived)
{
    state.installerDownloadStarted();
    // An unknown total of -1 is shown as 0.
    state.installerProgress(300, -1);
    state.step(kStart);
    EXPECT_EQ(requests.take(), Calls{"progress 300/0"});
    // On arrival without a size, the 700 bytes that arrived serve as both the count and the total.
    state.installerArrived(700);
    state.step(kStart + 1);
    EXPECT_EQ(requests.take(), (Calls{"progress 700/700", "progress 700/700", "finish"}));
}

TEST_F(UpdateCheckStateTest, AFailedDownloadEndsTheProgressAndClearsNothingElse)
{
    state.setCheckEnabled(true);
    state.installerDownloadStarted();
    // An abort requested before the failure is still set after it. The failure only ends the
    // running download, so the next tick can check again.
    state.requestAbort();
    EXPECT_TRUE(state.abortRequested());
    state.installerDownloadFailed();
    EXPECT_FALSE(state.installerDownloadRunning());
    state.step(kStart);
    EXPECT_EQ(requests.take(), Calls{"check"});

    // Starting another download clears the earlier abort and starts progress over, so even 0/100
    // is shown.
    state.installerDownloadStarted();
    EXPECT_FALSE(state.abortRequested()) << "a new download clears the old abort";
    state.installerProgress(0, 100);
    state.step(kStart + 1);
    EXPECT_EQ(requests.take(), Calls{"progress 0/100"}) << "the new download's progress is shown afresh";
}

}  // namespace
