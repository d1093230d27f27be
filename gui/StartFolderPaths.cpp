/*
 * Turns relative paths, given directly or in environment variables, into absolute ones from the
 * current working folder.
 */
#include "gui/StartFolderPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

QString pathFromStartFolder(const QString& path)
{
    if (path.isEmpty())
        return path;
    return QDir::current().absoluteFilePath(path);
}

void makeEnvironmentPathAbsolute(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return;
    const QString path = QFile::decodeName(value);
    if (QDir::isAbsolutePath(path))
        return;
    // Example: with the working folder /home/u and the value cfg/a.zvk, the variable becomes
    // /home/u/cfg/a.zvk.
    qputenv(variable, QFile::encodeName(pathFromStartFolder(path)));
}
