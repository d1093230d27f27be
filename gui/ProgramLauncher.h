#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Starts other programs and opens documents and web addresses. Programs are
// started by their path with an argument list, never through a shell; no one
// waits for them. The fake (FakeProgramLauncher.h) records every request.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // False when the program could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // Opens a web address or a local file with the desktop's opener; false
    // when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Shows a file in a window of the desktop's file manager with the file
    // selected, or, where no file manager takes such a request, opens its
    // folder; false when neither could be asked.
    virtual bool showInFileManager(const QString& path) = 0;
};
