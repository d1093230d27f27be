#include "gui/QtProgramLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "gui/OutsideWait.h"
#include "platform/os/DetachedStart.h"
#include "platform/os/ProgramSearch.h"

namespace {

bool openWithDesktopOpener(const QUrl& url)
{
    // A scheme also keeps the address from starting with '-', which the
    // opener would take for an option.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const std::string opener = velkaro::os::findProgramOnPath("xdg-open");
    if (opener.empty())
        return false;
    // A local file goes as its absolute path, which every opener takes.
    const QByteArray target = url.isLocalFile() ? QFile::encodeName(QFileInfo(url.toLocalFile()).absoluteFilePath())
                                                : url.toEncoded();
    return velkaro::os::startDetachedProgram(opener, {"xdg-open", target.toStdString()});
}

}  // namespace

bool QtProgramLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    const std::string name = QFile::encodeName(program).toStdString();
    const std::string path = program.contains(u'/') ? name : velkaro::os::findProgramOnPath(name);
    if (path.empty())
        return false;
    std::vector<std::string> argv{name};
    for (const QString& argument : arguments)
        argv.push_back(argument.toLocal8Bit().toStdString());
    return velkaro::os::startDetachedProgram(path, argv);
}

bool QtProgramLauncher::openUrl(const QUrl& url)
{
    return openWithDesktopOpener(url);
}

bool QtProgramLauncher::showInFileManager(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    const QDBusConnection bus = []() {
        // The first use of the bus connects to it. A bus that did not answer
        // at the start is off for this run (SessionBusCheck.h): this fails at
        // once.
        OutsideWait wait("the session bus");
        return QDBusConnection::sessionBus();
    }();
    if (!bus.isConnected())
        return openWithDesktopOpener(folder);
    QDBusMessage request =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    request << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Sent without a wait; the answer comes later: the program does not wait
    // for the file manager.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(request));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher* call) {
                         if (call->isError())
                             openWithDesktopOpener(folder);
                         call->deleteLater();
                     });
    return true;
}
