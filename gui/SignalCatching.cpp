/*
 * Reads and sets signal actions with sigaction, installing a handler only while the action is the
 * default, and blocks SIGTTOU on the calling thread.
 */
#include "gui/SignalCatching.h"

#include <pthread.h>

bool signalAtDefault(int number)
{
    struct sigaction current = {};
    // A handler installed with SA_SIGINFO counts as caught, whatever sa_handler holds.
    return sigaction(number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == SIG_DFL;
}

bool catchSignalAtDefault(int number, void (*handler)(int), const sigset_t& blocked)
{
    if (!signalAtDefault(number))
        return false;
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_mask = blocked;
    action.sa_flags = SA_RESTART;
    return sigaction(number, &action, nullptr) == 0;
}

void writeThroughTerminalStops()
{
    sigset_t terminalOutput;
    sigemptyset(&terminalOutput);
    sigaddset(&terminalOutput, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &terminalOutput, nullptr);
}
