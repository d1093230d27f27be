// The update check in the runtime: the tick steps it, the stored preference
// check_for_updates allows it (a first run allows it), a check runs on the
// first tick after start-up and then once a day, and turning the preference
// on in the preferences starts one at the next tick. The network is the fake
// downloader here; the check itself is tested against a real https server in
// tests/runtime_update/.
#include <gtest/gtest.h>

#include <memory>

#include "gui/FakeProgramLauncher.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/SettingsValues.h"
#include "runtime/update/FakeDownloader.h"
#include "runtime/update/UpdateChecker.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

using settings::kPreferences;
using settings::kVersion;

const QUrl kVersionFile(QStringLiteral("https://127.0.0.1/velkaro2/TZVK_VERSION.txt"));
constexpr double kDayMs = 86400.0 * 1000.0;

class UpdateCheckInRuntime : public RuntimeFixture {
protected:
    UpdateCheckInRuntime()
    {
        writeProgramConfig("solo.zvk", configFile({gameXml("Solo", {"solo"})}));
        makeUpdateCheck();
    }
    ~UpdateCheckInRuntime() override
    {
        // The controller goes before the update check it steps.
        stopController();
    }

    // A new update check for the controllers made from now on, as each start
    // of the program makes one.
    void makeUpdateCheck()
    {
        UpdateCheckSettings updateSettings;
        updateSettings.versionFileUrl = kVersionFile;
        updateSettings.updateHost = QStringLiteral("127.0.0.1");
        updateSettings.ownVersion = QStringLiteral("2.0.0.3545");
        updateSettings.downloadFolder = QString::fromStdString(root.path()) + QStringLiteral("/update");
        checker = std::make_unique<UpdateChecker>(UpdateChecker::Services{downloader, prompter, launcher},
                                                  updateSettings, [this](const QString& line) { lines << line; });
        updateCheck = &checker->state();
    }

    // Stored preferences of an earlier run (no first run).
    void storePreferences(const char* checkForUpdates)
    {
        settings.setText(kPreferences, "dynamic_filter", "true");
        if (checkForUpdates != nullptr)
            settings.setText(kVersion, "check_for_updates", checkForUpdates);
    }
    // Version files asked for so far.
    qsizetype versionRequests()
    {
        processEvents();
        qsizetype count = 0;
        for (const auto& download : downloader.downloads())
            if (download == nullptr || download->url() == kVersionFile)
                ++count;
        return count;
    }

    FakeDownloader downloader;
    FakeProgramLauncher launcher;
    QStringList lines;
    std::unique_ptr<UpdateChecker> checker;
};

TEST_F(UpdateCheckInRuntime, TheStoredPreferenceDecidesAtStartUp)
{
    struct Case {
        const char* name;
        bool firstRun;
        const char* stored;  // null: no value
        bool checks;
    };
    const Case cases[] = {
        {"first run", true, nullptr, true},
        {"allowed", false, "true", true},
        {"not allowed", false, "false", false},
        {"no value", false, nullptr, false},
        {"not a flag", false, "yes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.removeGroup(kPreferences);
        settings.removeGroup(kVersion);
        if (!c.firstRun)
            storePreferences(c.stored);
        const qsizetype before = versionRequests();
        makeUpdateCheck();
        startController();
        tickAt(1);
        tickAt(2);
        EXPECT_EQ(versionRequests() - before, c.checks ? 1 : 0);
        if (downloader.last() != nullptr && !downloader.last()->isFinished())
            downloader.last()->fail(1, QStringLiteral("Connection refused"));
        stopController();
    }
}

TEST_F(UpdateCheckInRuntime, ChecksAgainADayLater)
{
    storePreferences("true");
    startController();
    tickAt(1);
    ASSERT_EQ(versionRequests(), 1);
    downloader.last()->fail(1, QStringLiteral("Connection refused"));
    processEvents();
    EXPECT_EQ(lines, QStringList{"ERROR! Failed to download version information. 1 (Connection refused)"});

    tickAt(kDayMs);
    EXPECT_EQ(versionRequests(), 1);
    tickAt(kDayMs + 2);
    EXPECT_EQ(versionRequests(), 2);
}

TEST_F(UpdateCheckInRuntime, TurningThePreferenceOnChecksAtTheNextTick)
{
    storePreferences("false");
    startController();
    tickAt(1);
    ASSERT_EQ(versionRequests(), 0);

    controller->preferences().checkForUpdates = true;
    controller->preferences().SavePreferences(false);
    EXPECT_EQ(settings.text(kVersion, "check_for_updates"), QStringLiteral("true"));
    tickAt(2);
    EXPECT_EQ(versionRequests(), 1);

    controller->preferences().checkForUpdates = false;
    controller->preferences().SavePreferences(false);
    downloader.last()->fail(1, QStringLiteral("Connection refused"));
    tickAt(kDayMs + 3);
    EXPECT_EQ(versionRequests(), 1);
}

TEST_F(UpdateCheckInRuntime, ANewerVersionIsOfferedFromTheTick)
{
    storePreferences("true");
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    startController();
    tickAt(1);
    ASSERT_EQ(versionRequests(), 1);
    downloader.last()->send("2.1\r\n", -1);
    downloader.last()->succeed();
    processEvents();
    for (double ms = 2; ms < 5; ++ms) {
        tickAt(ms);
        processEvents();
    }
    ASSERT_FALSE(prompter.messages().isEmpty());
    EXPECT_EQ(prompter.messages().last().text, UpdateChecker::kQuestion);
    EXPECT_EQ(launcher.urls().size(), 1) << "no installer named: the product page";
}

}  // namespace
