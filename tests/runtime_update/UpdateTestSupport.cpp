#include "tests/runtime_update/UpdateTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>

namespace updatetest {

void ensureQtApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "velkaro_update_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
}

MessagePrompter::Answer ScriptedPrompter::ask(const QString& caption, const QString& text, Buttons buttons, Icon icon)
{
    questions_.append(Question{caption, text, buttons, icon});
    if (answers_.empty())
        return Answer::No;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    programs_.append(program);
    arguments_.append(arguments);
    return QProcess::startDetached(program, arguments);
}

bool RecordingLauncher::openUrl(const QUrl& url)
{
    urls_.append(url);
    return true;
}

}  // namespace updatetest
