// Judges the installer text of a version file before anything is fetched.
#pragma once

#include <QString>
#include <QUrl>

struct InstallerAddress {
    enum class Kind {
        // No "/" in the text (an empty text too): the product page is shown
        // instead of a download.
        ProductPage,
        // Not an https address on the update host: refused, with the reason.
        Refused,
        Accepted,
    };
    Kind kind = Kind::ProductPage;
    QUrl url;
    QString reason;
};

// An installer is fetched only from an https address on `updateHost` (letter
// case ignored), without user names or passwords in it.
InstallerAddress judgeInstallerAddress(const QString& text, const QString& updateHost);
