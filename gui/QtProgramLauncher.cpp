#include "gui/QtProgramLauncher.h"

#include <QDesktopServices>
#include <QProcess>

bool QtProgramLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool QtProgramLauncher::openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
