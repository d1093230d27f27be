// SIGTERM, SIGINT and SIGHUP (a logout) become a signal on the user-interface
// thread, which runs the close sequence; the handler itself only writes to a
// pipe. One instance per process.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // `onArrival`, when given, is also called inside the signal handler as
    // each signal arrives, before the user-interface thread hears of it; it
    // must be safe there.
    explicit TerminationSignals(void (*onArrival)() = nullptr, QObject* parent = nullptr);
    // The default handling comes back.
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};
