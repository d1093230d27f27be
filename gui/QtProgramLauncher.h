#pragma once

#include "gui/ProgramLauncher.h"

// ProgramLauncher over DetachedStart.h: every program, and the desktop's
// opener (xdg-open, found on PATH's absolute folders) for web addresses and
// files, starts detached with the signals of a start (none blocked; the
// ones ignored at this program's start still ignored, every other one at its
// default action). QProcess and QDesktopServices are not used: they pass on
// the caller's signal mask, which holds the stop signals (StopSignals.h).
// Files are shown through the file manager's D-Bus service
// (org.freedesktop.FileManager1 ShowItems) on the session bus, without
// waiting for it: when no file manager answers, or the run goes without the
// session bus (SessionBusCheck.h), the file's folder is opened instead.
class QtProgramLauncher : public ProgramLauncher {
public:
    // A program named without a folder is looked for on PATH's absolute
    // folders.
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // False also for an address without a scheme (nothing to open), and
    // when no xdg-open is on PATH.
    bool openUrl(const QUrl& url) override;
    bool showInFileManager(const QString& path) override;
};
