// The whole update check against an https server on 127.0.0.1 (the test's
// own authority, certificate and signing keys), with a tick thread stepping
// the state as the runtime's tick does: nothing newer, newer without an
// installer, a good installer (progress, then started, with the signals of
// a start), a bad signature, the server down, a build without an update
// site, a version file without size, Abort, the numeric comparison, and
// hostile version files.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <optional>
#include <memory>
#include <thread>

#include "gui/FakeMessagePrompter.h"
#include "platform/os/SignalsAtStart.h"
#include "runtime/update/QtDownloader.h"
#include "runtime/update/UpdateChecker.h"
#include "runtime/update/UpdateProgressDialog.h"
#include "tests/runtime_update/LoopbackServerTest.h"
#include "tests/runtime_update/TestCrypto.h"
#include "tests/qt_support/QtPrinters.h"
#include "tests/qt_support/ShowRecorder.h"
#include "tests/runtime_update/UpdateTestSupport.h"
#include "tests/support/SignalProbe.h"
#include "tests/support/TempFolder.h"

namespace {

using updatetest::waitUntil;
using Phase = UpdateChecker::Phase;

// The version file and installer paths on the loopback server. Each signature is served at its
// installer's path plus .sig.
const QString kVersionPath = QStringLiteral("/velkaro2/TZVK_VERSION.txt");
const QString kInstallerPath = QStringLiteral("/velkaro2/VelkaroSetup-2.1.0.0.run");
// The tests compare this page with the URLs the launcher was asked to open.
const QUrl kProductPage(QStringLiteral("https://www.tavrin.example/products/velkaro"));

// Steps the update check on a thread of its own, as the runtime's tick does,
// with a clock that starts far above 0 and advances 5 ms a step.
class TickThread {
public:
    // The clock gains 0.005 s per step while the thread sleeps about 1 ms. A day of 86400 s would
    // therefore take over 17 million steps, so within a test only the first check ever comes due.
    void start(UpdateCheckState& state)
    {
        // The flag is cleared first so that the same TickThread can be started again after stop(),
        // as the tests that loop over cases do.
        stop_.store(false);
        // The thread holds state by reference, so stop() must run before the object that owns
        // state is destroyed.
        thread_ = std::thread([this, &state] {
            double seconds = 1000000.0;
            while (!stop_.load()) {
                state.step(seconds);
                seconds += 0.005;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    // tick is declared last in the fixture, so it is destroyed first: the thread is joined before
    // the checker whose state it steps goes away.
    ~TickThread() { stop(); }
    void stop()
    {
        stop_.store(true);
        // The joinable check makes a second stop() harmless, as when TearDown runs after a test's
        // own stopChecker.
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class UpdateCheckerTest : public updatetest::LoopbackServerTest {
protected:
    // For every test, TearDown stops the ticks before it releases the checker, in that order.
    void TearDown() override { stopChecker(); }

    void startChecker(const QString& ownVersion, const QUrl& versionUrl, const QByteArray& publicKey)
    {
        UpdateCheckSettings settings;
        settings.versionFileUrl = versionUrl;
        settings.updateHost = QStringLiteral("127.0.0.1");
        settings.productPage = kProductPage;
        settings.publicKey = publicKey;
        settings.ownVersion = ownVersion;
        settings.downloadFolder = downloadFolder();
        settings.completePauseMs = 0;
        checker = std::make_unique<UpdateChecker>(UpdateChecker::Services{downloader, prompter, launcher}, settings,
                                                  [this](const QString& line) { lines.append(line); });
        checker->state().setCheckEnabled(true);
        tick.start(checker->state());
    }
    // The default own version, 2.0.0.3545, is older than the 2.1 offers used below. The key is the
    // fixture's own, in PEM form.
    void startChecker(const QString& ownVersion = QStringLiteral("2.0.0.3545"))
    {
        startChecker(ownVersion, server.url(kVersionPath), QByteArray::fromStdString(keys.publicKeyPem()));
    }
    void stopChecker()
    {
        // The tick thread must stop before the checker is released, because it steps the checker's
        // state.
        tick.stop();
        checker.reset();
    }

    QString downloadFolder() const { return QString::fromStdString(folder.path()) + QStringLiteral("/update"); }
    QString markerPath() const { return QString::fromStdString(folder.path()) + QStringLiteral("/installer-ran"); }
    QString installerUrlText() const { return server.url(kInstallerPath).toString(); }

    void serveVersionFile(const QByteArray& contents, bool withSize = true)
    {
        // withSize false serves the version file without stating its size; nothing is held back.
        server.serve(kVersionPath, {contents, withSize, -1});
    }
    // A stand-in installer that records that it ran, padded to `size` bytes.
    QByteArray standInInstaller(qint64 size = 0) const
    {
        // A shell script that writes the marker file. To reach size, a comment line of '#'
        // followed by 'p' characters is added: for 3 * 1048576 = 3145728 bytes and a script of L
        // bytes, '#' plus 3145728 - L - 1 'p's makes exactly 3145728. A smaller size leaves the
        // script as it is.
        QByteArray script = "#!/bin/sh\necho ran > '" + markerPath().toUtf8() + "'\nexit 0\n";
        if (size > script.size())
            script += "#" + QByteArray(size - script.size() - 1, 'p');
        return script;
    }
    void serveInstaller(const QByteArray& installer, const std::string& signature, qint64 holdAfter = -1,
                        bool withSize = true)
    {
        // The installer may be served without its size, or held back after holdAfter bytes. Its
        // signature is always served with its size.
        server.serve(kInstallerPath, {installer, withSize, holdAfter});
        server.serve(kInstallerPath + ".sig", {QByteArray::fromStdString(signature), true, -1});
    }

    // The check has run its course: the version file was fetched and the
    // user-interface side is idle again.
    bool checkDone() const
    {
        // Both parts are needed: the request shows that the check has run, and the Idle phase
        // shows that its handling is over.
        return server.requestedPaths().contains(kVersionPath) && checker->phase() == Phase::Idle;
    }
    bool hasLineStartingWith(const QString& start) const
    {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return true;
        return false;
    }
    // Everything in the test's folder, as paths relative to it.
    QStringList filesInFolder() const
    {
        // At the top level only plain files are listed, so the update folder itself is left out.
        // Inside it every entry is listed with an update/ prefix, hidden entries and folders
        // included. An empty list means nothing was left behind.
        QStringList files;
        QDir base(QString::fromStdString(folder.path()));
        for (const QString& entry : base.entryList(QDir::Files | QDir::NoDotAndDotDot))
            files << entry;
        QDir update(downloadFolder());
        if (update.exists())
            for (const QString& entry : update.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                files << QStringLiteral("update/") + entry;
        return files;
    }

    velkarotest::TempFolder folder{"velkaro-update"};
    updatetest::SigningKeyPair keys;
    QtDownloader downloader;
    FakeMessagePrompter prompter;
    updatetest::RecordingLauncher launcher;
    QStringList lines;
    // checker is declared after the downloader, prompter and launcher it is given, so it is
    // destroyed before them.
    std::unique_ptr<UpdateChecker> checker;
    TickThread tick;
};

TEST_F(UpdateCheckerTest, TheSameVersionOffersNothing)
{
    // The same version as the build's own, ending in CRLF, must prompt nothing, fetch nothing more
    // and log nothing.
    serveVersionFile("2.0.0.3545;" + installerUrlText().toUtf8() + "\r\n");
    startChecker();
    ASSERT_TRUE(waitUntil([&] { return checkDone(); }));
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(server.requestedPaths(), QStringList{kVersionPath});
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
}

TEST_F(UpdateCheckerTest, ANewerVersionWithoutInstallerOpensTheProductPage)
{
    // A version with no installer address. 2.1 is newer than 2.0.0.3545, so answering Yes opens
    // the product page instead of fetching anything.
    serveVersionFile("2.1\n");
    // The prompter hands out queued answers; this Yes answers the update question.
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    startChecker();
    ASSERT_TRUE(waitUntil([&] { return !launcher.openedUrls().isEmpty(); }));
    ASSERT_EQ(prompter.messages().size(), 1);
    const auto& question = prompter.messages().first();
    EXPECT_EQ(question.text, UpdateChecker::kQuestion);
    EXPECT_EQ(question.buttons, MessagePrompter::Buttons::YesNo);
    EXPECT_EQ(question.icon, MessagePrompter::Icon::Question);
    EXPECT_EQ(launcher.openedUrls(), QList<QUrl>{kProductPage});
    EXPECT_TRUE(launcher.startedPrograms().isEmpty());
    EXPECT_EQ(server.requestedPaths(), QStringList{kVersionPath});
}

TEST_F(UpdateCheckerTest, AnsweringNoFetchesNothing)
{
    // Answering No must leave the server with its single version request and must not touch the
    // launcher.
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8());
    prompter.pushAnswer(MessagePrompter::Answer::No);
    startChecker();
    ASSERT_TRUE(waitUntil([&] { return !prompter.messages().isEmpty() && checker->phase() == Phase::Idle; }));
    EXPECT_EQ(server.requestedPaths(), QStringList{kVersionPath});
    EXPECT_TRUE(launcher.startedPrograms().isEmpty());
    EXPECT_TRUE(launcher.openedUrls().isEmpty());
}

TEST_F(UpdateCheckerTest, AGoodInstallerShowsItsProgressAndThenRuns)
{
    // 3145728 bytes, which the dialog shows as 3.00 MB, one MB being 1048576 bytes.
    const QByteArray installer = standInInstaller(3 * 1048576);
    // The installer is served once with its size and once without. Either way the dialog must
    // reach 3.00 MB of 3.00 MB and 100 percent.
    for (const bool withSize : {true, false}) {
        SCOPED_TRACE(withSize ? "with its size" : "without a size");
        // Removes the previous round's marker, so that finding it proves this round's run.
        QFile::remove(markerPath());
        serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8() + "\n");
        serveInstaller(installer, keys.sign(installer.toStdString()), -1, withSize);
        prompter.pushAnswer(MessagePrompter::Answer::Yes);
        startChecker();
        // A download from 127.0.0.1 can be over in a moment: the dialog's
        // show and hide events say that it was up, however briefly.
        qttest::ShowRecorder dialogEvents(checker->dialog());

        // The marker appears only when the downloaded script actually ran.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(markerPath()); }));
        EXPECT_EQ(dialogEvents.shows(), 1);
        EXPECT_EQ(dialogEvents.hides(), 1);
        EXPECT_FALSE(checker->dialog().isVisible());
        EXPECT_EQ(checker->dialog().progressText(), "3.00 MB of 3.00 MB");
        EXPECT_EQ(checker->dialog().progressPercent(), 100);
        // The program started is the saved installer, with no arguments.
        EXPECT_EQ(launcher.startedPrograms().last(), checker->installerPath());
        EXPECT_EQ(launcher.startArguments().last(), QStringList());
        // The last three requests show the order: the version file, then the signature, then the
        // installer.
        EXPECT_EQ(server.requestedPaths().mid(server.requestedPaths().size() - 3),
                  (QStringList{kVersionPath, kInstallerPath + ".sig", kInstallerPath}));
        EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();

        QFile saved(checker->installerPath());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), installer);
        // The saved installer must give no rights to group or others.
        EXPECT_EQ(saved.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        EXPECT_TRUE(waitUntil([&] { return checker->phase() == Phase::Idle; }));
        // Stopped so that the next round builds a new checker; over the two rounds the installer
        // starts twice.
        stopChecker();
    }
    EXPECT_EQ(launcher.startedPrograms().size(), 2);
}

// This thread's signals as Velkaro's are while it runs: the stop signals
// blocked (StopSignals.h) and SIGPIPE ignored; as they were before, once
// the object goes.
class SignalsAsInVelkaro {
public:
    // Blocks SIGTSTP, SIGTTIN and SIGTTOU on this thread and ignores SIGPIPE, saving the earlier
    // mask and action. Threads created while the object lives inherit the blocked mask, which is
    // why the checker is started inside its scope.
    SignalsAsInVelkaro()
    {
        sigset_t stops;
        sigemptyset(&stops);
        for (int number : {SIGTSTP, SIGTTIN, SIGTTOU})
            sigaddset(&stops, number);
        pthread_sigmask(SIG_BLOCK, &stops, &mask_);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &pipe_);
    }
    // Puts the SIGPIPE action back and then the mask, undoing the constructor in reverse order.
    ~SignalsAsInVelkaro()
    {
        sigaction(SIGPIPE, &pipe_, nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }

private:
    sigset_t mask_{};
    struct sigaction pipe_ = {};
};

// The installer starts as every program Velkaro starts (DetachedStart.h):
// with no signal blocked, and with only the signals ignored at the start
// ignored. The probe of signal_state_probe.c is the installer and records
// what it got.
TEST_F(UpdateCheckerTest, TheInstallerStartsWithTheSignalsOfAStart)
{
    // The probe program built with the tests is served as the installer and signed like any other.
    QFile probe(QStringLiteral(VELKARO_BINARY_DIR "/bin/velkaro_signal_probe"));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    const QByteArray installer = probe.readAll();
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8() + "\n");
    serveInstaller(installer, keys.sign(installer.toStdString()));
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    std::optional<velkarotest::ProbeRecord> record;
    {
        SignalsAsInVelkaro signalsAsInVelkaro;
        startChecker();
        // The probe writes its record at a path derived from the program it was started as.
        const std::filesystem::path started = checker->installerPath().toStdString();
        ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(velkarotest::probeRecordPath(started)); }))
            << lines.join('\n').toStdString();
        // The record file already exists, so no further wait is needed.
        record = velkarotest::waitForProbeRecord(started, std::chrono::milliseconds(0));
    }
    // The scope has ended by now, so this thread's signals are restored before the record is
    // checked.
    ASSERT_TRUE(record.has_value());
    // Builds the expected bits from the signals ignored when the process started, for numbers 1 to
    // 64. sigismember returns 1 only for a member, so numbers it rejects with -1 are skipped.
    const sigset_t ignoredAtStart = velkaro::os::signalsIgnoredAtStart();
    std::uint64_t ignored = 0;
    for (int number = 1; number <= 64; ++number) {
        if (sigismember(&ignoredAtStart, number) == 1)
            ignored |= velkarotest::signalBits({number});
    }
    // Nothing blocked means the blocked stop signals did not reach the installer. An equal ignored
    // set means the ignored SIGPIPE did not reach it either, unless SIGPIPE was already ignored at
    // the start.
    EXPECT_EQ(record->blocked, 0u) << record->text;
    EXPECT_EQ(record->ignored, ignored) << record->text;
}

TEST_F(UpdateCheckerTest, AnOldInstallerThatCannotBeDeletedStopsTheDownload)
{
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8());
    serveInstaller(standInInstaller(), keys.sign(standInInstaller().toStdString()));
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    // Something that is not a file stands where the installer goes.
    ASSERT_TRUE(QDir().mkpath(downloadFolder() + "/VelkaroSetup/inside"));
    startChecker();
    ASSERT_TRUE(waitUntil([&] { return hasLineStartingWith("ERROR deleting file!. "); }))
        << lines.join('\n').toStdString();
    // Only the version file was requested: the failed delete comes before the signature and the
    // installer are fetched.
    EXPECT_EQ(server.requestedPaths(), QStringList{kVersionPath});
    EXPECT_EQ(checker->phase(), Phase::Idle);
    EXPECT_FALSE(checker->state().installerDownloadRunning());
    EXPECT_TRUE(launcher.startedPrograms().isEmpty());
}

TEST_F(UpdateCheckerTest, AnInstallerWithoutAValidSignatureNeverRuns)
{
    const QByteArray installer = standInInstaller();
    // A second key pair, whose signatures the build's key must reject.
    const updatetest::SigningKeyPair stranger;
    struct Case {
        const char* name;
        std::string signature;
        QByteArray buildKey;
        const char* line;
    };
    // Three signatures that must fail verification, and a build with no key, which must refuse to
    // start the update. The three are made by another key, made over other bytes, or not a
    // signature at all; the last is checked against the key in its base64 form.
    const Case cases[] = {
        {"another key", stranger.sign(installer.toStdString()), QByteArray::fromStdString(keys.publicKeyPem()),
         "ERROR! The update's signature is not valid"},
        {"other bytes", keys.sign("something else"), QByteArray::fromStdString(keys.publicKeyPem()),
         "ERROR! The update's signature is not valid"},
        {"not a signature", "not a signature", QByteArray::fromStdString(keys.publicKeyBase64()),
         "ERROR! The update's signature is not valid"},
        {"no key in the build", keys.sign(installer.toStdString()), QByteArray(),
         "ERROR! The update was not started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8());
        serveInstaller(installer, c.signature);
        prompter.pushAnswer(MessagePrompter::Answer::Yes);
        // Cleared so that only this case's lines are searched.
        lines.clear();
        startChecker(QStringLiteral("2.0.0.3545"), server.url(kVersionPath), c.buildKey);
        ASSERT_TRUE(waitUntil([&] { return hasLineStartingWith(c.line); })) << lines.join('\n').toStdString();
        EXPECT_TRUE(launcher.startedPrograms().isEmpty());
        // An installer that fails verification must not stay on disk.
        EXPECT_FALSE(QFile::exists(checker->installerPath()));
        EXPECT_FALSE(QFile::exists(markerPath()));
        stopChecker();
    }
}

TEST_F(UpdateCheckerTest, AMissingSignatureStopsBeforeTheInstallerIsFetched)
{
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8());
    // The installer is served but its .sig is not, so fetching the signature fails.
    server.serve(kInstallerPath, {standInInstaller(), true, -1});
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    startChecker();
    ASSERT_TRUE(waitUntil([&] { return hasLineStartingWith("ERROR! Failed to download update."); }));
    // The installer itself was never requested: the signature comes first, and its failure ends
    // the download.
    EXPECT_EQ(server.requestedPaths(), (QStringList{kVersionPath, kInstallerPath + ".sig"}));
    EXPECT_TRUE(waitUntil([&] { return checker->phase() == Phase::Idle; }));
    EXPECT_FALSE(checker->state().installerDownloadRunning());
    EXPECT_TRUE(launcher.startedPrograms().isEmpty());
}

TEST_F(UpdateCheckerTest, AServerThatIsDownIsALine)
{
    startChecker(QStringLiteral("2.0.0.3545"), updatetest::closedPortUrl(kVersionPath),
                 QByteArray::fromStdString(keys.publicKeyPem()));
    ASSERT_TRUE(waitUntil([&] { return !lines.isEmpty(); }));
    EXPECT_TRUE(lines.first().startsWith("ERROR! Failed to download version information. "))
        << lines.first().toStdString();
    EXPECT_EQ(checker->phase(), Phase::Idle);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(UpdateCheckerTest, ABuildWithoutAnUpdateSiteFetchesNothingAndSaysSoOnce)
{
    // An empty version URL means a build without an update site; the first tick logs that once.
    startChecker(QStringLiteral("2.0.0.3545"), QUrl(), QByteArray::fromStdString(keys.publicKeyPem()));
    ASSERT_TRUE(waitUntil([&] { return !lines.isEmpty(); }));
    // A later day's check.
    checker->startVersionCheck();
    // Lets any work queued by the second check run before lines is compared.
    QCoreApplication::processEvents();
    // Still one line: the second check neither fetches anything nor logs the line again.
    EXPECT_EQ(lines, QStringList{UpdateChecker::kNoUpdateSite});
    EXPECT_EQ(checker->phase(), Phase::Idle);
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(UpdateCheckerTest, AVersionFileWithoutSizeStillCounts)
{
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8() + "\n", false);
    // Declined, so that nothing is fetched after the question.
    prompter.pushAnswer(MessagePrompter::Answer::No);
    startChecker();
    // The question still comes, so the version file was understood although it was read without a
    // size.
    ASSERT_TRUE(waitUntil([&] { return !prompter.messages().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return checker->phase() == Phase::Idle; }));
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(server.requestedPaths(), QStringList{kVersionPath});
}

TEST_F(UpdateCheckerTest, AbortStopsTheDownloadAndNothingRuns)
{
    const QByteArray installer = standInInstaller(3 * 1048576);
    serveVersionFile("2.1.0.0;" + installerUrlText().toUtf8());
    // Held back after 1048576 of the 3145728 bytes, the dialog stays at 1.00 MB of 3.00 MB, a
    // third, shown as 33 percent.
    serveInstaller(installer, keys.sign(installer.toStdString()), 1048576);
    prompter.pushAnswer(MessagePrompter::Answer::Yes);
    startChecker();

    UpdateProgressDialog& dialog = checker->dialog();
    ASSERT_TRUE(waitUntil([&] { return dialog.isVisible() && dialog.progressText() == "1.00 MB of 3.00 MB"; }))
        << dialog.progressText().toStdString();
    EXPECT_EQ(dialog.progressPercent(), 33);
    EXPECT_EQ(dialog.windowTitle(), "Velkaro Update");
    // The abort button is found by its object name and clicked as a user would.
    auto* abort = dialog.findChild<QPushButton*>("abortButton");
    ASSERT_NE(abort, nullptr);
    QTest::mouseClick(abort, Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return hasLineStartingWith("ERROR! Failed to download update."); }));
    EXPECT_FALSE(dialog.isVisible());
    // Aborting closes the held connection on the server too.
    EXPECT_TRUE(waitUntil([&] { return server.heldConnections() == 0; }));
    EXPECT_EQ(checker->phase(), Phase::Idle);
    EXPECT_FALSE(checker->state().installerDownloadRunning());
    EXPECT_TRUE(launcher.startedPrograms().isEmpty());
    // The partial installer and everything else under the update folder are gone. The folder
    // itself is not a plain file, so it is not listed.
    EXPECT_EQ(filesInFolder(), QStringList{}) << "the partial installer is gone";
}

TEST_F(UpdateCheckerTest, VersionsCompareAsNumbers)
{
    struct Case {
        const char* offered;
        const char* own;
        bool asked;
    };
    // Parts compare as numbers: 10000 beats 9999 although its text sorts lower, a higher third
    // part outweighs the fourth, and an empty offer is not newer.
    const Case cases[] = {
        {"2.0.0.10000", "2.0.0.9999", true},
        {"2.0.0.9999", "2.0.0.10000", false},
        {"2.0.1.0", "2.0.0.3545", true},
        {"", "2.0.0.3545", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offered) + " against " + c.own);
        serveVersionFile(QByteArray(c.offered) + ";" + installerUrlText().toUtf8());
        // The prompter and the server keep their records across cases. The counts are taken first
        // so that only this case's question and request are seen.
        const qsizetype asked = prompter.messages().size();
        const qsizetype requests = server.requestedPaths().size();
        startChecker(QString::fromLatin1(c.own));
        // Waits for this case's version request and for the checker to be idle again.
        ASSERT_TRUE(waitUntil([&] {
            return server.requestedPaths().size() > requests && checker->phase() == Phase::Idle;
        }));
        EXPECT_EQ(prompter.messages().size() > asked, c.asked);
        stopChecker();
    }
}

TEST_F(UpdateCheckerTest, HostileVersionFilesStartNothingAndWriteNothingOutside)
{
    const QString port = QString::number(server.serverPort());
    struct Case {
        const char* name;
        QByteArray contents;
        // Empty: no line expected.
        const char* line;
        bool productPage;
    };
    const QByteArray unsignedInstaller = standInInstaller();
    // Files under /tmp/evil on the server, with a 64-character signature not made by the fixture's
    // key, so an address that reaches them still fails verification.
    server.serve("/tmp/evil", {unsignedInstaller, true, -1});
    server.serve("/tmp/evil.sig", {"0123456789012345678901234567890123456789012345678901234567890123", true, -1});
    // Each case gives the line that must be logged (empty for none) and says whether the product
    // page opens. An oversized file fails to download, and binary contents log nothing. A binary
    // address, plain http, another host and a relative path are refused, with the page offered
    // instead. Text without a semicolon offers the page without a line, and a path climbing out of
    // /velkaro2 ends at the signature check.
    const Case cases[] = {
        {"huge", "9.0;" + QByteArray(200000, 'x'), "ERROR! Failed to download version information.", false},
        {"binary", QByteArray("\x00\xff\xfe\x01\x02\x03", 6) + QByteArray(1000, '\x80'), "", false},
        {"binary installer", QByteArray("9.0;\x01\xff/\x00\x7f", 9), "ERROR! The update's address is refused", true},
        {"no semicolon", "9.0.0.0 https://127.0.0.1/x", "", true},
        {"plain http", "9.0;http://127.0.0.1:" + port.toUtf8() + kInstallerPath.toUtf8(),
         "ERROR! The update's address is refused", true},
        {"another host", "9.0;https://localhost:" + port.toUtf8() + kInstallerPath.toUtf8(),
         "ERROR! The update's address is refused", true},
        {"a path in the name", "9.0;https://127.0.0.1:" + port.toUtf8() + "/velkaro2/../../tmp/evil",
         "ERROR! The update's signature is not valid", false},
        {"a relative path", "9.0;../../../../bin/sh", "ERROR! The update's address is refused", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveVersionFile(c.contents);
        prompter.pushAnswer(MessagePrompter::Answer::Yes);
        lines.clear();
        const qsizetype pages = launcher.openedUrls().size();
        const qsizetype requests = server.requestedPaths().size();
        startChecker();
        // Only cases that expect a line wait for it; the wait below applies to all of them.
        if (c.line[0] != '\0') {
            ASSERT_TRUE(waitUntil([&] { return hasLineStartingWith(c.line); })) << lines.join('\n').toStdString();
        }
        ASSERT_TRUE(waitUntil([&] {
            return server.requestedPaths().size() > requests && checker->phase() == Phase::Idle;
        }));
        // A case that expects no line must have logged nothing at all.
        if (c.line[0] == '\0') {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
        }
        EXPECT_EQ(launcher.openedUrls().size() > pages, c.productPage);
        // Whatever the file says, no program starts, the script's marker never appears and nothing
        // is left in the test's folder.
        EXPECT_TRUE(launcher.startedPrograms().isEmpty());
        EXPECT_FALSE(QFile::exists(markerPath()));
        EXPECT_EQ(filesInFolder(), QStringList{});
        stopChecker();
    }
}

}  // namespace
