#pragma once

#include "gui/ProgramLauncher.h"

// ProgramLauncher on QProcess::startDetached and QDesktopServices; files are
// shown through the file manager's D-Bus service
// (org.freedesktop.FileManager1 ShowItems) on the session bus, without
// waiting for it: when no file manager answers, or the run goes without the
// session bus (SessionBusCheck.h), the file's folder is opened instead.
class QtProgramLauncher : public ProgramLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
    bool showInFileManager(const QString& path) override;
};
