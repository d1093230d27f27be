// Where the update check looks and what it trusts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

struct UpdateCheckSettings {
    // The version file (https); empty: this build names no update site and
    // checks for no updates.
    QUrl versionFileUrl;
    // Installers are fetched only over https from this host.
    QString updateHost;
    // Opened when the version file names no installer, or a refused one.
    QUrl productPage;
    // The installer-signing public key (Ed25519: PEM, or the raw key in
    // base64); without one no installer is ever started.
    QByteArray publicKey;
    // This program's version text.
    QString ownVersion;
    // The private folder the installer is saved in.
    QString downloadFolder;
    // How long the complete bar stays up before the dialog closes.
    int completePauseMs = 1000;
};

// The settings of this build for a program of version `ownVersion` (the
// update host is the version file's host when the build names none). The
// environment's VELKARO_UPDATE_URL, when set, replaces the version file's
// address, and its host becomes the update host (for tests).
UpdateCheckSettings buildUpdateCheckSettings(const QString& ownVersion);
