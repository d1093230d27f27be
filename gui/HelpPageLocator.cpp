#include "gui/HelpPageLocator.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The local path of a URL, made absolute against the folder and cleaned of
// "." and ".." steps; empty for URLs that are not local files.
QString cleanLocalPath(const QString& folder, const QUrl& url)
{
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty() && url.host().isEmpty())
        path = url.path();
    else
        return {};
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = folder + QLatin1Char('/') + path;
    return QDir::cleanPath(path);
}

}  // namespace

HelpPageLocator::HelpPageLocator(const QString& folder)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath()))
{
}

QUrl HelpPageLocator::pageUrl(const QString& page) const
{
    return QUrl::fromLocalFile(folder_ + QLatin1Char('/') + page);
}

bool HelpPageLocator::isInside(const QUrl& url) const
{
    const QString path = cleanLocalPath(folder_, url);
    return !path.isEmpty() && path.startsWith(folder_ + QLatin1Char('/'));
}

QString HelpPageLocator::existingFile(const QUrl& url) const
{
    if (!isInside(url))
        return {};
    const QString path = cleanLocalPath(folder_, url);
    const QFileInfo exact(path);
    if (exact.isFile())
        return path;

    // The same name in another case, in the same folder.
    const QDir dir = exact.dir();
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(exact.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}
