// The signals that a user, the session or another program sends to end a
// process (kill, Ctrl+C and Ctrl+\ in a terminal, a logout) become one
// signal on the user-interface thread, which closes the program in order;
// the handler itself only writes to a pipe. Only the first signal counts:
// once it has come, later ones change nothing, up to the end of the process,
// also while main() unwinds and after. One instance per process.
//
// The signals: SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGXCPU (a CPU time limit), SIGPWR, SIGSTKFLT, SIGIO
// and every real-time signal from SIGRTMIN to SIGRTMAX: every signal whose
// default action ends the process and that comes from outside, not from a
// fault of the program. Left as they are: the faults (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS: the program cannot go on safely,
// and a debugger or the sanitizers want them), SIGPIPE (ignored: a write to
// a reader that has gone fails with EPIPE), SIGKILL and SIGSTOP (they cannot
// be caught), and the real-time signals below SIGRTMIN, which glibc keeps
// for its threads. SIGXFSZ does not close the program either: it comes from
// the program's own write past the file size limit, and is caught so that
// the write fails with EFBIG and its writer reports it, as on a full disk.
// A signal that already has a handler when this object is made (a
// profiler's SIGPROF) keeps it, and one that is ignored then stays ignored:
// whoever started the program asked for that (nohup ignores SIGHUP, a shell
// starts its background jobs with SIGINT and SIGQUIT ignored, so that closing
// the terminal or Ctrl+C leaves them running), and the programs this one
// starts inherit it in turn.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // `onArrival`, when given, is also called inside the signal handler as
    // the first signal arrives, before the user-interface thread hears of
    // it; it must be safe there.
    explicit TerminationSignals(void (*onArrival)() = nullptr, QObject* parent = nullptr);
    // The user-interface thread is no longer told, and `onArrival` no longer
    // called; the signals stay caught and change nothing.
    ~TerminationSignals() override;

    // Becomes readable when the first signal arrives and stays so until the
    // user-interface thread has been told: for a wait before the event loop
    // runs that a signal is to cut short.
    static int arrivalDescriptor();

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};
