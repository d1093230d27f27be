#include "gui/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <vector>

#include "gui/SignalCatching.h"

namespace {

// Made once and never closed: a signal may still come while the process
// ends, and its handler must never write into a descriptor that has since
// been given to another file.
int g_signalPipe[2] = {-1, -1};
std::atomic<void (*)()> g_onArrival{nullptr};
std::atomic<bool> g_arrived{false};

static_assert(std::atomic<void (*)()>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "used in a signal handler");

void onSignal(int number)
{
    const int saved = errno;
    if (!g_arrived.exchange(true)) {
        if (void (*onArrival)() = g_onArrival.load())
            onArrival();
        const unsigned char byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
    }
    errno = saved;
}

// A write past the file size limit fails with EFBIG once this has run.
void onFileSizeLimit(int) {}

std::vector<int> closingSignals()
{
    std::vector<int> numbers = {SIGTERM,   SIGINT,  SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGIO};
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number)
        numbers.push_back(number);
    return numbers;
}

}  // namespace

TerminationSignals::TerminationSignals(void (*onArrival)(), QObject* parent) : QObject(parent)
{
    g_onArrival.store(onArrival);
    if (g_signalPipe[0] < 0 && pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this]() {
        unsigned char byte = 0;
        while (read(g_signalPipe[0], &byte, 1) == 1)
            emit terminationRequested(byte);
    });
    const std::vector<int> closing = closingSignals();
    // One handler at a time: a second signal waits until the first has been
    // passed on.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int number : closing)
        sigaddset(&blocked, number);
    for (int number : closing)
        catchSignalAtDefault(number, onSignal, blocked);
    catchSignalAtDefault(SIGXFSZ, onFileSizeLimit, blocked);
}

int TerminationSignals::arrivalDescriptor()
{
    return g_signalPipe[0];
}

TerminationSignals::~TerminationSignals()
{
    g_onArrival.store(nullptr);
    delete notifier_;
    notifier_ = nullptr;
}
