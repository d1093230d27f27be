#include "gui/QtProgramLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include "gui/OutsideWait.h"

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
        return openUrl(folder);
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
                             QDesktopServices::openUrl(folder);
                         call->deleteLater();
                     });
    return true;
}
