/*
 * Fills the update settings from the build's constants, lets an environment variable replace the
 * version file's address, and places the download folder under the user's cache folder.
 */
#include "runtime/update/UpdateCheckSettings.h"

#include <QByteArray>

#include "runtime/update/PrivateFolder.h"
#include "runtime/update/UpdateBuildSettings.h"

UpdateCheckSettings buildUpdateCheckSettings(const QString& ownVersion)
{
    UpdateCheckSettings settings;
    settings.versionFileUrl = QUrl(QString::fromUtf8(kUpdateVersionFileUrl), QUrl::StrictMode);
    settings.updateHost = QString::fromUtf8(kUpdateHost);
    // An empty build host falls back to the version file's host, which is itself empty when that
    // address is empty.
    if (settings.updateHost.isEmpty())
        settings.updateHost = settings.versionFileUrl.host();
    settings.productPage = QUrl(QString::fromUtf8(kProductPageUrl), QUrl::StrictMode);
    settings.publicKey = QByteArray(kUpdatePublicKey);
    settings.ownVersion = ownVersion;

    const QByteArray override = qgetenv("VELKARO_UPDATE_URL");
    if (!override.isEmpty()) {
        settings.versionFileUrl = QUrl(QString::fromUtf8(override), QUrl::StrictMode);
        settings.updateHost = settings.versionFileUrl.host();
    }

    const std::string cache = userCacheFolder();
    // When there is no cache folder, the download folder stays empty and no installer can be
    // saved.
    if (!cache.empty())
        settings.downloadFolder =
            QString::fromStdString(cache) + QStringLiteral("/Tavrin Entertainment/Velkaro/update");
    return settings;
}
