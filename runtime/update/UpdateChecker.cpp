/*
 * Carries out the update check's work on the user-interface thread; each request from the tick is
 * queued to this object's thread and returns at once. phase_ lets only one check run at a time. A
 * version file is fetched into memory and compared, a newer version is offered to the user, and on
 * yes the signature file and then the installer are fetched, with the installer streamed into a
 * save file in a private folder. Results go back to the tick through the shared state, and the
 * installer is started only after its signature checks against the build's key.
 */
#include "runtime/update/UpdateChecker.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

#include "gui/MessagePrompter.h"
#include "gui/ProgramLauncher.h"
#include "runtime/update/Download.h"
#include "runtime/update/Downloader.h"
#include "runtime/update/InstallerAddress.h"
#include "runtime/update/InstallerSignature.h"
#include "runtime/update/PrivateFolder.h"
#include "runtime/update/UpdateProgressDialog.h"
#include "runtime/update/VersionFile.h"
#include "runtime/update/VersionText.h"

namespace {

QString failure(const QString& what, const Download::Outcome& outcome)
{
    // For example, the update failure with code 1001 and its reason gives "ERROR! Failed to
    // download update. 1001 (reason)".
    return QStringLiteral("%1 %2 (%3)").arg(what).arg(outcome.code).arg(outcome.reason);
}

const QString kVersionFailure = QStringLiteral("ERROR! Failed to download version information.");
const QString kUpdateFailure = QStringLiteral("ERROR! Failed to download update.");

// A finished download is deleted once the signal that reported it returns.
void dispose(std::unique_ptr<Download>& download)
{
    // Releasing leaves the member null at once, so a new download can take its place while the old
    // object lives until the event loop deletes it.
    if (download != nullptr)
        download.release()->deleteLater();
}

}  // namespace

UpdateChecker::UpdateChecker(Services services, UpdateCheckSettings settings, LineWriter writeLine)
    : services_(services),
      settings_(std::move(settings)),
      writeLine_(std::move(writeLine)),
      state_(*this),
      dialog_(std::make_unique<UpdateProgressDialog>())
{
    connect(dialog_.get(), &UpdateProgressDialog::abortClicked, this, &UpdateChecker::abortClicked);
}

UpdateChecker::~UpdateChecker() = default;

QString UpdateChecker::installerPath() const
{
    // An empty download folder would give a path in the root folder; downloadInstaller refuses
    // that case before any path is used.
    return settings_.downloadFolder + QLatin1Char('/') + kInstallerFileName;
}

template <typename Work>
void UpdateChecker::post(Work work)
{
    // Queued to the thread this object lives in, so the caller returns before the work runs.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void UpdateChecker::startVersionCheck()
{
    post([this] { fetchVersionFile(); });
}

void UpdateChecker::readVersionFile()
{
    post([this] { compareVersionFile(); });
}

void UpdateChecker::offerNewerVersion()
{
    post([this] { askAboutNewerVersion(); });
}

void UpdateChecker::showProgress(std::int64_t bytes, std::int64_t total)
{
    post([this, bytes, total] { dialog_->showProgress(bytes, total); });
}

void UpdateChecker::finishInstaller()
{
    // The complete bar stays up for a moment; the pause runs on a timer, so
    // neither thread waits.
    post([this] { QTimer::singleShot(settings_.completePauseMs, this, &UpdateChecker::checkAndStartInstaller); });
}

void UpdateChecker::fetchVersionFile()
{
    // A check, a question or a download still under way: this check is
    // skipped (the next comes a day later).
    if (phase_ != Phase::Idle)
        return;
    if (settings_.versionFileUrl.isEmpty()) {
        // The missing site is reported once per checker, not on every daily check.
        if (!noSiteTold_)
            writeLine(kNoUpdateSite);
        noSiteTold_ = true;
        return;
    }
    phase_ = Phase::FetchingVersion;
    versionFile_.reset();
    // A null sink keeps the body in memory. Connecting after get() is still in time for an address
    // that cannot be fetched, because that failure arrives through the event loop.
    versionDownload_ = services_.downloader.get(settings_.versionFileUrl, kMaxVersionFileBytes, nullptr);
    connect(versionDownload_.get(), &Download::finished, this, &UpdateChecker::versionFileFinished);
}

void UpdateChecker::versionFileFinished()
{
    // The outcome and body are read before dispose(), which empties versionDownload_.
    const Download::Outcome outcome = versionDownload_->outcome();
    if (outcome.succeeded)
        versionFile_ = versionDownload_->body();
    dispose(versionDownload_);
    if (!outcome.succeeded) {
        phase_ = Phase::Idle;
        writeLine(failure(kVersionFailure, outcome));
        return;
    }
    phase_ = Phase::VersionArrived;
    state_.versionFileArrived();
}

void UpdateChecker::compareVersionFile()
{
    if (!versionFile_.has_value()) {
        writeLine(QStringLiteral("ERROR! File downloaded but can't find it."));
        // Only a check that is still at this step goes back to Idle; a later phase keeps its own
        // value.
        if (phase_ == Phase::VersionArrived)
            phase_ = Phase::Idle;
        return;
    }
    const VersionFileLine line = parseVersionFile(std::string_view(versionFile_->constData(), versionFile_->size()));
    versionFile_.reset();
    // Only a positive comparison of the file's version with ours leads to the question; an equal
    // or lower version ends the check.
    if (compareVersionTexts(line.version, settings_.ownVersion.toStdString()) > 0) {
        installerText_ = QString::fromUtf8(line.installer.data(), static_cast<qsizetype>(line.installer.size()));
        phase_ = Phase::NewerVersionFound;
        state_.newerVersionFound();
    } else {
        phase_ = Phase::Idle;
    }
}

void UpdateChecker::askAboutNewerVersion()
{
    if (phase_ != Phase::NewerVersionFound)
        return;
    // While the phase is Asking, new checks are held off for as long as the question is open.
    phase_ = Phase::Asking;
    const QPointer<UpdateChecker> self(this);
    const MessagePrompter::Answer answer = services_.prompter.ask(
        kQuestionCaption, kQuestion, MessagePrompter::Buttons::YesNo, MessagePrompter::Icon::Question);
    // The program may have closed while the question was open.
    if (self == nullptr)
        return;
    // The phase goes back to Idle before the download; downloadInstaller sets its own phase only
    // once the fetch really starts.
    phase_ = Phase::Idle;
    if (answer == MessagePrompter::Answer::Yes)
        downloadInstaller();
}

void UpdateChecker::downloadInstaller()
{
    const InstallerAddress address = judgeInstallerAddress(installerText_, settings_.updateHost);
    if (address.kind == InstallerAddress::Kind::ProductPage) {
        openProductPage();
        return;
    }
    if (address.kind == InstallerAddress::Kind::Refused) {
        writeLine(QStringLiteral("ERROR! The update's address is refused: %1; the product page is opened instead.")
                      .arg(address.reason));
        openProductPage();
        return;
    }

    std::string reason;
    // The private folder must exist, and an earlier installer at the same path must be removed,
    // before anything is fetched.
    if (settings_.downloadFolder.isEmpty() || !ensurePrivateFolder(settings_.downloadFolder.toStdString(), &reason)) {
        writeLine(kUpdateFailure + QStringLiteral(" No private folder for the download: ") +
                  QString::fromStdString(reason));
        return;
    }
    QFile oldInstaller(installerPath());
    if (oldInstaller.exists() && !oldInstaller.remove()) {
        writeLine(QStringLiteral("ERROR deleting file!. %1").arg(oldInstaller.error()));
        return;
    }

    installerUrl_ = address.url;
    phase_ = Phase::FetchingSignature;
    // Clears an abort left over from an earlier download before the new one starts.
    state_.installerDownloadStarted();
    QUrl signatureUrl = installerUrl_;
    // The signature lies beside the installer: a path /a/setup gives /a/setup.sig, while the host
    // and any query stay the same.
    signatureUrl.setPath(installerUrl_.path() + QStringLiteral(".sig"));
    signatureDownload_ = services_.downloader.get(signatureUrl, kMaxSignatureBytes, nullptr);
    connect(signatureDownload_.get(), &Download::finished, this, &UpdateChecker::signatureFinished);
}

void UpdateChecker::signatureFinished()
{
    const Download::Outcome outcome = signatureDownload_->outcome();
    // Kept in memory for the check that runs after the installer has arrived.
    signature_ = signatureDownload_->body();
    dispose(signatureDownload_);
    if (!outcome.succeeded) {
        failInstallerDownload(failure(kUpdateFailure, outcome));
        return;
    }
    // An abort flagged while the signature was being fetched is caught here, before the installer
    // fetch starts.
    if (state_.abortRequested()) {
        failInstallerDownload(kUpdateFailure + QStringLiteral(" (aborted)"));
        return;
    }
    fetchInstaller();
}

void UpdateChecker::fetchInstaller()
{
    phase_ = Phase::FetchingInstaller;
    // A save file writes elsewhere until commit(), so the installer path receives the file only
    // when commit() succeeds.
    installerFile_ = std::make_unique<QSaveFile>(installerPath());
    if (!installerFile_->open(QIODevice::WriteOnly)) {
        const QString reason = installerFile_->errorString();
        installerFile_.reset();
        failInstallerDownload(kUpdateFailure + QStringLiteral(" Cannot write the installer: ") + reason);
        return;
    }
    installerDownload_ = services_.downloader.get(installerUrl_, kMaxInstallerBytes, installerFile_.get());
    connect(installerDownload_.get(), &Download::progressed, this, &UpdateChecker::installerProgressed);
    connect(installerDownload_.get(), &Download::finished, this, &UpdateChecker::installerFinished);
}

void UpdateChecker::installerProgressed(qint64 received, qint64 total)
{
    if (state_.abortRequested()) {
        // The abort is noticed at the next piece; the download then finishes as failed through
        // installerFinished.
        installerDownload_->abort();
        return;
    }
    // The dialog opens with the first bytes already filled in, rather than empty.
    if (received > 0 && !dialog_->isVisible()) {
        dialog_->showProgress(received, total);
        dialog_->show();
        dialog_->raise();
    }
    state_.installerProgress(received, total);
}

void UpdateChecker::installerFinished()
{
    const Download::Outcome outcome = installerDownload_->outcome();
    const qint64 received = installerDownload_->bytesReceived();
    dispose(installerDownload_);
    if (!outcome.succeeded) {
        // Drops what was written, so no partial installer is left behind.
        installerFile_->cancelWriting();
        installerFile_.reset();
        failInstallerDownload(failure(kUpdateFailure, outcome));
        return;
    }
    const bool saved = installerFile_->commit();
    const QString reason = installerFile_->errorString();
    installerFile_.reset();
    if (!saved) {
        failInstallerDownload(kUpdateFailure + QStringLiteral(" Cannot save the installer: ") + reason);
        return;
    }
    phase_ = Phase::InstallerArrived;
    // The tick sees this, shows the bar as complete and calls finishInstaller.
    state_.installerArrived(received);
}

void UpdateChecker::abortClicked()
{
    // The flag also covers the moment between the signature fetch and the installer fetch, when no
    // download is running.
    state_.requestAbort();
    // A stalled download sends no progress: stop it at once.
    if (installerDownload_ != nullptr)
        installerDownload_->abort();
    else if (signatureDownload_ != nullptr)
        signatureDownload_->abort();
}

void UpdateChecker::failInstallerDownload(const QString& line)
{
    writeLine(line);
    dialog_->hide();
    phase_ = Phase::Idle;
    // Ends the running download in the shared state, so the tick returns to daily checks.
    state_.installerDownloadFailed();
}

void UpdateChecker::checkAndStartInstaller()
{
    dialog_->hide();
    phase_ = Phase::Idle;
    // The key is read from the build's text on each use; without a valid Ed25519 key, nothing is
    // started.
    const std::optional<InstallerSignatureKey> key =
        InstallerSignatureKey::fromText(std::string_view(settings_.publicKey.constData(), settings_.publicKey.size()));
    if (!key.has_value()) {
        writeLine(QStringLiteral("ERROR! The update was not started: this build has no key to check its signature."));
        removeInstallerFile();
        return;
    }
    // The saved file is checked against the .sig body, which must be exactly 64 bytes long.
    if (!key->verifyFile(installerPath().toStdString(), std::string_view(signature_.constData(), signature_.size()))) {
        writeLine(QStringLiteral("ERROR! The update's signature is not valid: the installer was not started."));
        removeInstallerFile();
        return;
    }
    // Read, write and execute for the owner only, so that the verified file can be run.
    QFile::setPermissions(installerPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!services_.launcher.startProgram(installerPath(), {}))
        writeLine(QStringLiteral("ERROR! The update could not be started."));
}

void UpdateChecker::removeInstallerFile()
{
    QFile::remove(installerPath());
}

void UpdateChecker::openProductPage()
{
    services_.launcher.openUrl(settings_.productPage);
}

void UpdateChecker::writeLine(const QString& line)
{
    if (writeLine_) {
        writeLine_(line);
        return;
    }
    // Without a writer, each line goes to standard output and is flushed at once.
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}
