// The real programs on a desktop with a tray and a session bus of the test's
// own (dbus-daemon). A bus that takes connections but does not answer (its
// daemon stopped) holds neither program: after a short wait, said once on
// standard error, Velkaro's window comes, its icon sits in the tray, the key
// that the frame script holds goes down and follows the script, and SIGTERM
// ends the program at once with its settings saved and the key up; the
// editor's window comes too. A bus that answers is used as before, and
// nothing is said about it.
#include <gtest/gtest.h>
#include <signal.h>

// Qt before the X11 headers, whose macros it trips over.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <filesystem>
#include <thread>

#include "gui/SessionBusCheck.h"
#include "tests/runtime_app/RuntimeProcess.h"
#include "tests/runtime_app/TrayProgram.h"
#include "tests/support/DesktopWatch.h"

#include <X11/keysym.h>

namespace runtime_session_bus_test {

using namespace std::chrono_literals;

// A session bus of the test's own, which the test may stop (SIGSTOP): it
// still takes connections, but answers nothing.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        process_.start(daemon, {"--session", "--nofork", "--print-address"});
        if (!process_.waitForStarted(10000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished(10000);
    }

    // dbus-daemon is installed by scripts/install-deps.sh.
    bool ready() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    void stop() { ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }

    // Waits until process `pid` is a client of the bus.
    bool waitForClient(qint64 pid, std::chrono::milliseconds timeout)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("sessionBusTest"));
        QElapsedTimer timer;
        timer.start();
        bool found = false;
        while (!found && bus.isConnected() && timer.elapsed() < timeout.count()) {
            for (const QString& name : bus.interface()->registeredServiceNames().value())
                found = found || bus.interface()->servicePid(name).value() == static_cast<uint>(pid);
            if (!found)
                std::this_thread::sleep_for(100ms);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("sessionBusTest"));
        return found;
    }

private:
    QProcess process_;
    QString address_;
};

constexpr const char* kMainTitle = "Velkaro™ 2";

// The program named ("Velkaro" or "VelkaroEditor") with its windows on the
// test's display and the bus as its session bus.
RuntimeProcess::Launch launchWithBus(const char* program, const PrivateSessionBus& bus)
{
    RuntimeProcess::Launch launch;
    launch.display = true;
    launch.windowsOnDisplay = true;
    launch.arguments.clear();
    launch.environment = {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus.address()};
    if (QLatin1String(program) != QLatin1String("Velkaro"))
        launch.program = QStringLiteral(VELKARO_BINARY_DIR "/bin/") + QString::fromLatin1(program);
    return launch;
}

QString silentBusLine(const char* program, const char* withoutIt)
{
    return QStringLiteral("%1: the session bus did not answer within %2 s; %3.")
        .arg(QString::fromLatin1(program))
        .arg(kSessionBusAnswerLimit.count())
        .arg(QString::fromLatin1(withoutIt));
}

// The lines of standard error that speak of the bus.
QStringList busLines(const QString& standardError)
{
    QStringList lines;
    for (const QString& line : standardError.split(u'\n'))
        if (line.contains(QStringLiteral("bus"), Qt::CaseInsensitive))
            lines.append(line);
    return lines;
}

// Waits until the Return key is `down` on the display; the milliseconds it
// took, or -1 when it did not come to that in time.
qint64 waitForReturn(DesktopWatch& watch, bool down, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= timeout.count()) {
        if (watch.isKeyDown(XK_Return) == down)
            return timer.elapsed();
        std::this_thread::sleep_for(5ms);
    }
    return -1;
}

class SessionBus : public RuntimeProgramTest, public ::testing::WithParamInterface<bool> {
protected:
    bool busStopped() const { return GetParam(); }
};

TEST_P(SessionBus, TheProgramStartsPlaysAndEndsWhateverTheBusDoes)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.ready());
    if (busStopped())
        bus.stop();
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    TrayProgram tray(watch);
    ASSERT_TRUE(tray.ready());
    home.writeSettings(std::string(kQuietSettings) + "suppress_no_ombrel_warning=true\nsuppress_popups=true\n");
    home.writeUserConfig("held.zvk", gameConfig("Held Return Game", "default", "enter"));
    // Button 1 (Enter) goes down 1.5 s into the script and then up and down
    // again every second. A game that starts while the button is down waits
    // for the next press.
    std::string script = "controllers 2\nframe 0\n";
    for (int ms = 1500; ms <= 60000; ms += 1000)
        script += "frame " + std::to_string(ms) + " P1R buttons=" + ((ms / 1000) % 2 == 1 ? "0x20" : "0") + "\n";
    QElapsedTimer sinceStart;
    sinceStart.start();
    RuntimeProcess runtime(home, home.write("toggle.script", script), launchWithBus("Velkaro", bus));
    ASSERT_TRUE(runtime.started());

    ASSERT_NE(watch.waitForWindowTitled(kMainTitle, 20s), static_cast<Window>(None))
        << runtime.transcript().toStdString();
    const qint64 windowMs = sinceStart.elapsed();
    EXPECT_NE(watch.waitForTrayIconOf(static_cast<unsigned long>(runtime.processId()), 20s), static_cast<Window>(None))
        << runtime.transcript().toStdString();
    // The tick runs to the script's time, whatever the user interface waits
    // on: Enter goes down, and then it is held and let go a second each.
    ASSERT_GE(waitForReturn(watch, true, 20s), 0) << runtime.transcript().toStdString();
    const qint64 firstDownMs = sinceStart.elapsed();
    ASSERT_GE(waitForReturn(watch, false, 5s), 0) << runtime.transcript().toStdString();
    const qint64 upMs = waitForReturn(watch, true, 5s);
    const qint64 heldMs = waitForReturn(watch, false, 5s);
    EXPECT_GE(upMs, 500) << runtime.transcript().toStdString();
    EXPECT_LE(upMs, 2000) << runtime.transcript().toStdString();
    EXPECT_GE(heldMs, 500) << runtime.transcript().toStdString();
    EXPECT_LE(heldMs, 2000) << runtime.transcript().toStdString();
    std::printf("%s bus: window %lld ms, Enter down %lld ms after the start, then up %lld ms, held %lld ms\n",
                busStopped() ? "stopped" : "answering", static_cast<long long>(windowMs),
                static_cast<long long>(firstDownMs), static_cast<long long>(upMs), static_cast<long long>(heldMs));
    if (!busStopped()) {
        EXPECT_TRUE(bus.waitForClient(runtime.processId(), 10s)) << runtime.transcript().toStdString();
    }

    // Ended while it holds the key.
    ASSERT_GE(waitForReturn(watch, true, 5s), 0) << runtime.transcript().toStdString();
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    runtime.sendSignal(SIGTERM);
    while (std::filesystem::exists(home.socketPath()) && sinceSignal.elapsed() < 5000)
        std::this_thread::sleep_for(10ms);
    const qint64 closeMs = sinceSignal.elapsed();
    EXPECT_FALSE(std::filesystem::exists(home.socketPath())) << runtime.transcript().toStdString();
    EXPECT_EQ(runtime.waitForExit(), 0) << runtime.transcript().toStdString();
    std::printf("closed %lld ms after SIGTERM\n", static_cast<long long>(closeMs));
    EXPECT_FALSE(watch.isKeyDown(XK_Return));
    EXPECT_NE(home.readSettings().find("window_pos="), std::string::npos) << home.readSettings();
    const QStringList expected = busStopped()
                                     ? QStringList{silentBusLine("Velkaro", "the tray and the file manager work without it")}
                                     : QStringList{};
    EXPECT_EQ(busLines(runtime.standardError()), expected) << runtime.transcript().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Velkaro, SessionBus, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Stopped" : "Answering"; });

class EditorSessionBus : public RuntimeProgramTest {};

TEST_F(EditorSessionBus, TheWindowComesWhileTheBusIsStopped)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.ready());
    bus.stop();
    DesktopWatch watch;
    ASSERT_TRUE(watch.ok());
    QElapsedTimer sinceStart;
    sinceStart.start();
    RuntimeProcess editor(home, home.write("none.script", "controllers 0\nframe 0\n"),
                          launchWithBus("VelkaroEditor", bus));
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(watch.waitForActiveTitled("Velkaro™ Editor ALPHA", 20s)) << editor.transcript().toStdString();
    std::printf("stopped bus: the editor's window active %lld ms after the start\n",
                static_cast<long long>(sinceStart.elapsed()));
    // The line went out before Qt started; it may still be on its way.
    const QStringList expected{silentBusLine("VelkaroEditor", "the editor works without it")};
    QElapsedTimer sinceWindow;
    sinceWindow.start();
    while (busLines(editor.transcript()).isEmpty() && sinceWindow.elapsed() < 5000)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(busLines(editor.transcript()), expected) << editor.transcript().toStdString();
}

}  // namespace runtime_session_bus_test
