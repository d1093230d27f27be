// Only one copy of the program runs per user. The running copy listens on a
// local socket in the user's runtime folder ($XDG_RUNTIME_DIR); a new copy
// connects and sends its version text. The running copy answers:
//   RAISE  it is the same or a newer version: it shows its window, the new
//          copy ends (status 0);
//   CLOSE  it is older: it runs its close sequence and ends, and the new copy
//          starts once the old one has gone.
// Both sides check that the other end belongs to the same user. A peer that
// says nothing, says something else, or belongs to another user changes
// nothing. Message: "VELKARO <version>\n", at most 256 bytes.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Run,         // no other copy (or an older one that has gone): run
        OtherCopy,   // another copy runs and stays: end with status 0
    };

    // `socketPath` names the socket (default: the user's runtime folder +
    // "/velkaro-runtime").
    explicit SingleInstance(QString versionText, QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();

    // Asks a running copy, waiting for its answer (the event loop need not
    // run); on Run, this copy listens from now on.
    Claim claim();
    // Stops listening (the end of the close sequence): a waiting new copy
    // may start.
    void release();

    // How long a new copy waits for an older copy to end.
    static constexpr int kOlderCopyWaitMs = 15000;

signals:
    // Another copy of the same or an older version was started.
    void raiseRequested();
    // A newer copy was started: this one is to close.
    void closeRequested();

private:
    enum class Answer { NoCopy, Raise, Close, Silent };
    Answer askRunningCopy();
    bool listen();
    void serve();

    QString version_;
    QString path_;
    std::unique_ptr<QLocalServer> server_;
};

// The socket's other end belongs to the user running this program.
bool peerIsSameUser(qintptr socketDescriptor);
