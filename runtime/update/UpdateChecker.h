// The update check's user-interface side. The tick's step (UpdateCheckState)
// asks for work through UpdateCheckRequests; each request is posted to this
// object's thread (the user-interface thread), which then
//   - fetches the version file into memory and reports its arrival;
//   - reads it: when the version it names is newer than this program's, keeps
//     its installer text and reports a newer version;
//   - asks the user whether to install it; on Yes the installer text without
//     "/" opens the product page, an address that is not https on the update
//     host is refused (the product page opens instead, and a line says why),
//     otherwise the detached signature (the address + ".sig") and then the
//     installer are fetched, the installer into the private download folder
//     under a fixed name, with the update dialog showing the progress;
//   - once the installer is complete, checks its signature against the
//     build's public key and only then starts it, by its path with no
//     arguments.
// Every failure is a line on standard output (the console window). A build
// that names no update site fetches nothing: the first check says so in one
// line, and every check after it does nothing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/update/UpdateCheckRequests.h"
#include "runtime/update/UpdateCheckSettings.h"
#include "runtime/update/UpdateCheckState.h"

class Download;
class Downloader;
class MessagePrompter;
class ProgramLauncher;
class QSaveFile;
class UpdateProgressDialog;

class UpdateChecker : public QObject, public UpdateCheckRequests {
    Q_OBJECT

public:
    static constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
    static constexpr qint64 kMaxSignatureBytes = 1024;
    static constexpr qint64 kMaxInstallerBytes = 1024LL * 1024 * 1024;
    // The installer's name in the download folder, whatever its address says.
    static inline const QString kInstallerFileName = QStringLiteral("VelkaroSetup");
    static inline const QString kQuestionCaption = QStringLiteral("Velkaro");
    static inline const QString kNoUpdateSite = QStringLiteral("This build checks for no updates (it names no update site).");
    static inline const QString kQuestion =
        QStringLiteral("A newer version of Velkaro™ is available. Do you want to install the new version?");

    struct Services {
        Downloader& downloader;
        MessagePrompter& prompter;
        ProgramLauncher& launcher;
    };
    // Receives each line the check writes; the default writes to standard
    // output.
    using LineWriter = std::function<void(const QString& line)>;

    UpdateChecker(Services services, UpdateCheckSettings settings, LineWriter writeLine = {});
    ~UpdateChecker() override;

    // Where the user-interface side stands; the waits between the phases are
    // the tick's turns.
    enum class Phase {
        Idle,
        FetchingVersion,
        VersionArrived,
        NewerVersionFound,
        Asking,
        FetchingSignature,
        FetchingInstaller,
        InstallerArrived,
    };
    Phase phase() const { return phase_; }

    // What the tick steps.
    UpdateCheckState& state() { return state_; }
    UpdateProgressDialog& dialog() { return *dialog_; }
    QString installerPath() const;

    // UpdateCheckRequests: callable from any thread.
    void startVersionCheck() override;
    void readVersionFile() override;
    void offerNewerVersion() override;
    void showProgress(std::int64_t bytes, std::int64_t total) override;
    void finishInstaller() override;

private:
    template <typename Work>
    void post(Work work);

    void fetchVersionFile();
    void versionFileFinished();
    void compareVersionFile();
    void askAboutNewerVersion();
    void downloadInstaller();
    void signatureFinished();
    void fetchInstaller();
    void installerProgressed(qint64 received, qint64 total);
    void installerFinished();
    void abortClicked();
    void failInstallerDownload(const QString& line);
    void checkAndStartInstaller();
    void removeInstallerFile();
    void openProductPage();
    void writeLine(const QString& line);

    Services services_;
    UpdateCheckSettings settings_;
    LineWriter writeLine_;
    UpdateCheckState state_;
    std::unique_ptr<UpdateProgressDialog> dialog_;

    // The user-interface thread's own.
    std::unique_ptr<Download> versionDownload_;
    std::optional<QByteArray> versionFile_;
    QString installerText_;
    QUrl installerUrl_;
    std::unique_ptr<Download> signatureDownload_;
    QByteArray signature_;
    std::unique_ptr<QSaveFile> installerFile_;
    std::unique_ptr<Download> installerDownload_;
    Phase phase_ = Phase::Idle;
    bool noSiteTold_ = false;
};
