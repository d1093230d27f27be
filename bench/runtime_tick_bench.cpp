// The runtime's 5 ms tick as it runs in the program: the runtime's core
// (engine, configurations of the program folder, preferences, tick thread)
// with two simulated controllers at rest, for a number of seconds. Prints how
// late each tick woke against its deadline (median, 99th percentile, worst)
// and the process's CPU use over the run.
//   velkaro_tick_bench [SECONDS]        (default 20)
// With a display (run it under Xvfb) the output goes out through XTest, as in
// the program; without one it is dropped. Settings live in memory, the user
// folder is a private temporary one.
#include <sys/resource.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/core/IOHandlerBase.h"
#include "gui/FakeMessagePrompter.h"
#include "gui/FakeSettingsStore.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/DesktopBackends.h"
#include "runtime/app/FakeTrayProgramControl.h"
#include "runtime/app/RuntimeController.h"
#include "runtime/app/RuntimeTick.h"
#include "runtime/app/RuntimeView.h"

namespace {

// The windows do nothing here.
class NoWindows : public RuntimeView {
public:
    void showPreferredMode(int) override {}
    void showDeviceMode(bool) override {}
    void setDeviceModeChoiceEnabled(bool) override {}
    void showGamepadMode(bool, int) override {}
    void showSetupWindow(const QString&) override {}
    void hideSetupWindow() override {}
    void showBalloon(const QString&) override {}
    void runModeSwitchBox(int, std::function<void(bool)> done) override { done(false); }
    StartupAnswer runStartupDialog(bool) override { return {}; }
    void rememberListPosition() override {}
    void restoreListPosition() override {}
    QByteArray windowPlacement() const override { return {}; }
    void closeWindows() override {}
};

class DroppedOutput : public IOHandlerBase {
public:
    void sendMouseClick(int, int) override {}
    void sendMouseWheelMove(int) override {}
    void sendKeyState(const char*, int, int) override {}
    void sendAbsoluteMouseMove(float, float) override {}
    void sendRelativeMouseMove(float, float) override {}
    void getMousePos(int* x, int* y) override { *x = *y = 0; }
    void getPrimaryScreenResolution(int* w, int* h) override { *w = 1920, *h = 1080; }
    int getForegroundWindowText(wchar_t* buffer, int capacity) override
    {
        if (capacity > 0)
            buffer[0] = 0;
        return 0;
    }
    int virtualKeyCodeFromString(const char*) override { return 0; }
};

// Keeps every lateness in room reserved beforehand: recording allocates
// nothing on the tick.
class Lateness : public RuntimeTick::LatenessObserver {
public:
    explicit Lateness(size_t room) { samples_.reserve(room); }
    void onTickLateness(std::chrono::nanoseconds late) override
    {
        if (samples_.size() < samples_.capacity())
            samples_.push_back(late.count());
    }
    std::vector<long long> sorted() const
    {
        std::vector<long long> copy = samples_;
        std::sort(copy.begin(), copy.end());
        return copy;
    }

private:
    std::vector<long long> samples_;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double milliseconds(long long nanos)
{
    return nanos / 1e6;
}

void report(const Lateness& lateness, double wall, double cpu, const char* what)
{
    const std::vector<long long> late = lateness.sorted();
    if (late.empty()) {
        std::printf("no tick ran\n");
        return;
    }
    auto percentile = [&](double p) { return late[std::min(late.size() - 1, static_cast<size_t>(p * late.size()))]; };
    std::printf("%s: %zu ticks over %.1f s\n", what, late.size(), wall);
    std::printf("tick lateness ms: p50 %.3f  p99 %.3f  max %.3f\n", milliseconds(percentile(0.5)),
                milliseconds(percentile(0.99)), milliseconds(late.back()));
    std::printf("cpu of the process: %.2f %% of one core\n", 100.0 * cpu / wall);
}

// The same absolute 5 ms deadlines as the runtime's tick, with no work.
void sleepOnly(int seconds, Lateness& lateness)
{
    const long interval = 5000000;
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // as the tick thread
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int i = 0; i < seconds * 200; ++i) {
        deadline.tv_nsec += interval;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_nsec -= 1000000000L;
            ++deadline.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        lateness.onTickLateness(std::chrono::seconds(now.tv_sec - deadline.tv_sec) +
                                std::chrono::nanoseconds(now.tv_nsec - deadline.tv_nsec));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (argc > 2 && std::string(argv[2]) == "baseline") {
        Lateness lateness(static_cast<size_t>(seconds) * 200 + 10);
        const double cpuBefore = cpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        sleepOnly(seconds, lateness);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        report(lateness, wall, cpuSeconds() - cpuBefore, "sleeping only");
        return 0;
    }

    tavrin::useSimulatedDevice().reset();  // two controllers at rest
    DesktopBackends backends;
    QTemporaryDir user;
    ConfigFolders folders;
    folders.programFolder = QCoreApplication::applicationDirPath().toStdString();
    folders.userFolder = user.path().toStdString();
    FakeSettingsStore settings;
    FakeMessagePrompter prompter;
    FakeTrayProgramControl trayProgram;
    NoWindows view;
    std::unique_ptr<IOHandlerBase> output = backends.hasDisplay() ? backends.makeOutputHandler()
                                                                  : std::make_unique<DroppedOutput>();
    RuntimeController::Options options;
    options.startTick = false;
    RuntimeController controller({settings, prompter, trayProgram}, view, folders, std::move(output), options);
    controller.start();

    Lateness lateness(static_cast<size_t>(seconds) * 1000 / 5 + 1000);
    controller.tick().setLatenessObserver(&lateness);
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    controller.tick().start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    controller.tick().stop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;

    report(lateness, wall, cpu, backends.hasDisplay() ? "the runtime's tick, XTest output" : "the runtime's tick");
    controller.closeProgram();
    return 0;
}
