#include "tests/runtime_update/UpdateTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>

#include "gui/QtProgramLauncher.h"

namespace updatetest {

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Events run for at most 10 ms per pass, and the short sleep keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void trustAuthority(const std::string& pem)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QUrl closedPortUrl(const QString& path)
{
    // Listening on port 0 gets a free port, which is read before the probe closes and leaves it
    // unused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    programs_.append(program);
    arguments_.append(arguments);
    // The program is recorded before the real start, so a failed start is still listed.
    return QtProgramLauncher().startProgram(program, arguments);
}

bool RecordingLauncher::openUrl(const QUrl& url)
{
    // Reports success without opening anything.
    urls_.append(url);
    return true;
}

}  // namespace updatetest
