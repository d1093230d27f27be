// What the update tests share: waiting for a condition while the event loop
// runs, trusting the tests' own certificate authority, an address where
// nothing listens, and a launcher that really starts programs (and only
// records web addresses) and remembers what it was asked.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>

#include "gui/ProgramLauncher.h"

namespace updatetest {

// Runs the event loop until `condition` holds; false when it still does not
// after `limitMs` (a bound for a broken test, not a timing assumption).
bool waitUntil(const std::function<bool()>& condition, int limitMs = 30000);

// Every https connection of this process trusts the PEM authority from now
// on (besides the system's authorities).
void trustAuthority(const std::string& pem);

// An address on 127.0.0.1 where nothing listens.
QUrl closedPortUrl(const QString& path);

class RecordingLauncher : public ProgramLauncher {
public:
    // Starts the program as the program's own launcher does.
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // Only recorded: no test opens a web page.
    bool openUrl(const QUrl& url) override;
    // The update check shows no file.
    bool showInFileManager(const QString&) override { return false; }

    const QStringList& startedPrograms() const { return programs_; }
    const QList<QStringList>& startArguments() const { return arguments_; }
    const QList<QUrl>& openedUrls() const { return urls_; }

private:
    QStringList programs_;
    QList<QStringList> arguments_;
    QList<QUrl> urls_;
};

}  // namespace updatetest
