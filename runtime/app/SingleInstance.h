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
// A running copy that is closing (at a signal, at a newer copy's request, or
// by its window) says so beside its socket (ClosingAnnouncement::announce),
// also while it is too busy to answer: a new copy then waits until that
// close has run and starts, so that two ticks never drive the controllers at
// once. A copy that answers nothing and is not closing (hung) keeps the new
// copy away.
// A copy that stays away says why in one line (the runtime folder, and so
// the socket, follows $XDG_RUNTIME_DIR: a run with a folder of its own, as
// the demo run of "make run", meets no other copy).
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
    // run); on Run, this copy listens from now on. On OtherCopy,
    // stayAwayReason() says in one line what is in the way. The wait for a
    // copy that is closing ends early (OtherCopy) once `giveUp` becomes
    // readable (a termination signal has come).
    Claim claim(int giveUp = -1);
    const QString& stayAwayReason() const { return stayAwayReason_; }
    // Stops listening (the end of the close sequence): a waiting new copy
    // may start.
    void release();

    // How long a new copy waits for an older copy to end.
    static constexpr int kOlderCopyWaitMs = 15000;
    // How long a new copy waits for a copy that said it is closing. Its
    // close has the display's deadline (5 s) for what it waits on outside,
    // but its own work, the settings write, is never cut: this outlasts
    // writes far slower than a busy disk or a network home folder makes.
    static constexpr int kClosingCopyWaitMs = 300000;

signals:
    // Another copy of the same or an older version was started.
    void raiseRequested();
    // A newer copy was started: this one is to close.
    void closeRequested();
    // claim() found the running copy closing and waits until its close has
    // run.
    void waitingForClosingCopy();

private:
    enum class Answer { NoCopy, Raise, Close, Silent, Closing };
    // On Closing, `closingWatch` is ClosingAnnouncement::watch's.
    Answer askRunningCopy(int& closingWatch);
    // Fails with `problem` set when the socket cannot be made at all (not
    // merely taken by another copy in the meantime).
    bool listen(QString& problem);
    void serve();
    Claim stayAway(const QString& reason);

    QString version_;
    QString path_;
    QString stayAwayReason_;
    std::unique_ptr<QLocalServer> server_;
};
