// An X server and a window manager of the test's own, to be ended, stopped or
// held while a program runs on it.
//
// The server takes a display number of this test process's own, far above
// the lowest free numbers that the other tests' servers take (-displayfd).
// A program still starting when its server ends would otherwise find
// another test's new server under the same number, stay on it, and put
// its windows on that test's desktop.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>

class PrivateDisplay {
public:
    // `serverArguments` go to the server after the usual ones (a server
    // without an extension: "-extension", NAME).
    explicit PrivateDisplay(const QStringList& serverArguments = {});
    ~PrivateDisplay();

    bool ready() const { return ready_; }
    const QString& name() const { return name_; }
    // Sends the server a signal and goes on (SIGSTOP: a server that no
    // longer answers).
    void signalServer(int serverSignal);
    // Ends the server as a logout does: at once (SIGKILL), or by its own
    // shutdown (SIGTERM: it hangs up on its clients before it stops
    // listening).
    void end(int serverSignal = SIGKILL);

private:
    // ":N" once the server accepts clients on display N; empty when it
    // could not start there (another server has that number).
    QString startServer(int number, const QStringList& serverArguments);

    QProcess server_;
    QProcess windowManager_;
    QString name_;
    bool ready_ = false;
};
