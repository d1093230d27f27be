#pragma once

#include <QString>
#include <QUrl>

// Finds pages and their pictures inside one help folder. Everything the help
// window loads goes through here, so nothing outside the folder is ever
// shown in it: a link or topic that climbs out with "..", an absolute path
// elsewhere or another scheme (http, mailto) is "outside".
//
// Page names match without regard to case when no file has the exact name,
// as topics have always been looked up: "ZVK_File_Conditions_Keypress.htm"
// finds "ZVK_File_Conditions_KeyPress.htm".
class HelpPageLocator {
public:
    explicit HelpPageLocator(const QString& folder);

    // The folder as an absolute, cleaned path without a trailing separator.
    const QString& folder() const { return folder_; }

    // The file URL of a page name, relative to the folder (whether or not
    // the page exists).
    QUrl pageUrl(const QString& page) const;

    // True for a file URL (or a relative one) that stays inside the folder.
    bool isInside(const QUrl& url) const;

    // The path of the existing file an inside URL names (exact name first,
    // then without regard to case); empty when it is outside or missing.
    QString existingFile(const QUrl& url) const;

private:
    QString folder_;
};
