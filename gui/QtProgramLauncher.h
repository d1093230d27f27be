#pragma once

#include "gui/ProgramLauncher.h"

// ProgramLauncher on QProcess::startDetached and QDesktopServices.
class QtProgramLauncher : public ProgramLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};
