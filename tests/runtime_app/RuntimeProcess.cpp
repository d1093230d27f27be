/*
 * Runs the real program as a child whose HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR point into a
 * temporary home, with a device script and a closed update URL, and gathers what it writes.
 * Standard output is split into complete lines as it is read, the unfinished tail kept in
 * partial_, while standard error is kept whole; lineCount, waitForLines, waitForExit and
 * transcript each read what is available before they answer. The process id is kept from the start
 * so signals never go to id 0. Free functions build configuration texts and device scripts, and
 * the suite setup makes the one QCoreApplication that every test's QProcess uses.
 */
#include "tests/runtime_app/RuntimeProcess.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/ProcessExecutableName.h"
#include "tests/support/Eventually.h"

RuntimeHome::RuntimeHome()
{
    std::filesystem::create_directories(runtimeFolder());
    // Mode 0700: the runtime folder is private to the user, as XDG_RUNTIME_DIR is expected to be.
    chmod(runtimeFolder().c_str(), 0700);
    std::filesystem::create_directories(root_.path() + "/home/Documents");
    std::filesystem::create_directories(root_.path() + "/config/Tavrin Entertainment");
}

void RuntimeHome::writeUserConfig(const std::string& fileName, const std::string& text) const
{
    // Under HOME as RuntimeProcess sets it (root/home), so the program finds it in its documents
    // folder.
    const std::string folder = root_.path() + "/home/Documents/Tavrin Entertainment/Velkaro 2/configs";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + fileName, std::ios::binary) << text;
}

void RuntimeHome::writeSettings(const std::string& text) const
{
    std::ofstream(settingsFile(), std::ios::binary) << text;
}

std::string RuntimeHome::readSettings() const
{
    // A missing file reads as an empty string.
    std::ifstream in(settingsFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every field but `display` and `arguments` keeps its default: windows offscreen, the test's
// folder, no extra variables, Velkaro itself, pipes the test reads and no child hook.
RuntimeProcess::RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, bool display,
                               const QStringList& arguments)
    : RuntimeProcess(home, deviceScript, Launch{display, false, {}, {}, arguments, {}, -1, -1, {}})
{
}

RuntimeProcess::RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, const Launch& launch)
    : process_(std::make_unique<QProcess>())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = QString::fromStdString(home.path());
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(home.runtimeFolder()));
    if (launch.windowsOnDisplay)
        environment.insert("QT_QPA_PLATFORM", "xcb");
    else
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VELKARO_DEVICE_SCRIPT", QString::fromStdString(deviceScript));
    // An update check goes to a port of this machine where nothing listens.
    environment.insert("VELKARO_UPDATE_URL", QString::fromLatin1(kClosedUpdateUrl));
    // DISPLAY stays when either flag is set, so windowsOnDisplay alone keeps it too.
    if (!launch.display && !launch.windowsOnDisplay)
        environment.remove("DISPLAY");
    // Applied after the defaults, so they win: "DISPLAY=:22136" replaces the display, "DISPLAY="
    // removes it.
    for (const QString& setting : launch.environment) {
        const qsizetype equals = setting.indexOf(u'=');
        const QString name = setting.left(equals);
        const QString value = setting.mid(equals + 1);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    process_->setProcessEnvironment(environment);
    if (!launch.workingFolder.isEmpty())
        process_->setWorkingDirectory(launch.workingFolder);
    if (launch.standardOutput >= 0 || launch.standardError >= 0 || launch.inChild) {
        // In the child, after QProcess has put its pipes there.
        process_->setChildProcessModifier(
            [out = launch.standardOutput, err = launch.standardError, inChild = launch.inChild]() {
                // dup2 puts the test's descriptor over the pipe QProcess set up, so the test reads
                // nothing from that stream.
                if (out >= 0)
                    dup2(out, STDOUT_FILENO);
                if (err >= 0)
                    dup2(err, STDERR_FILENO);
                if (inChild)
                    inChild();
            });
    }
    // The build's Velkaro unless another program is named.
    process_->start(launch.program.isEmpty() ? QStringLiteral(VELKARO_BINARY_DIR "/bin/Velkaro") : launch.program,
                    launch.arguments);
    started_ = process_->waitForStarted(10000);
    // 0 when the program did not start, so sendSignal then sends nothing.
    processId_ = process_->processId();
}

static RuntimeProcess::Launch desktopLaunch(const RuntimeProcess::Desktop& desktop)
{
    RuntimeProcess::Launch launch;
    launch.display = true;
    // Desktop always keeps DISPLAY; windows go to it unless offscreenWindows.
    launch.windowsOnDisplay = !desktop.offscreenWindows;
    if (!desktop.display.isEmpty())
        launch.environment.append("DISPLAY=" + desktop.display);
    // Clears the default "-silent", so the program starts with no arguments.
    launch.arguments.clear();
    return launch;
}

RuntimeProcess::RuntimeProcess(const RuntimeHome& home, const std::string& deviceScript, const Desktop& desktop)
    : RuntimeProcess(home, deviceScript, desktopLaunch(desktop))
{
}

RuntimeProcess::~RuntimeProcess()
{
    if (process_->state() != QProcess::NotRunning) {
        // Killed and waited for, so the child does not outlive this object.
        process_->kill();
        process_->waitForFinished(10000);
    }
}

void RuntimeProcess::readAvailable()
{
    // Both pipes are drained on each call; only standard output is split into lines.
    partial_ += QString::fromUtf8(process_->readAllStandardOutput());
    errors_ += QString::fromUtf8(process_->readAllStandardError());
    qsizetype end;
    // Example: partial_ "a\nb" moves "a" into lines_ and keeps "b" for the next read.
    while ((end = partial_.indexOf(u'\n')) >= 0) {
        lines_.append(partial_.left(end));
        partial_.remove(0, end + 1);
    }
}

int RuntimeProcess::lineCount(const QString& line)
{
    readAvailable();
    return static_cast<int>(lines_.count(line));
}

bool RuntimeProcess::waitForLines(const QString& line, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The scan covers every line read so far, including lines from before this call, and checked
    // keeps each line counted once across reads.
    qsizetype checked = 0;
    int seen = 0;
    for (;;) {
        readAvailable();
        for (; checked < lines_.size(); ++checked)
            if (lines_[checked] == line && ++seen >= count)
                return true;
        // Checked after the scan, so lines from a program that has just ended still count.
        if (process_->state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
            return false;
        // Waits at most 100 ms, so the timeout is checked again soon.
        process_->waitForReadyRead(100);
    }
}

void RuntimeProcess::sendSignal(int signalNumber)
{
    // The id kept from the start: once QProcess has seen the process end it
    // says 0, which kill() would take for this test's whole process group.
    if (processId_ > 0)
        ::kill(static_cast<pid_t>(processId_), signalNumber);
}

int RuntimeProcess::waitForExit(int timeoutMs)
{
    // -1 when it is still running after timeoutMs.
    if (!process_->waitForFinished(timeoutMs))
        return -1;
    readAvailable();
    if (process_->exitStatus() == QProcess::NormalExit)
        return process_->exitCode();
    // Ended by a signal (QProcess gives its number as the code): the
    // transcript says which.
    endedBySignal_ = process_->exitCode();
    return -1;
}

QString RuntimeProcess::transcript()
{
    // What waits in the pipes comes into the process's buffers without a
    // wait.
    if (process_->state() != QProcess::NotRunning)
        process_->waitForReadyRead(0);
    readAvailable();
    // Empty unless waitForExit saw the program end by a signal.
    const QString signal = endedBySignal_ != 0 ? QStringLiteral("\n--- ended by signal %1 ---").arg(endedBySignal_)
                                                : QString();
    // partial_ is shown too, so a last line without a newline is not lost.
    return lines_.join('\n') + "\n" + partial_ + "\n--- standard error ---\n" + errors_ + signal;
}

bool waitForTheSocket(const RuntimeHome& home, int timeoutMs)
{
    // Polls until the socket file exists, or gives up after timeoutMs.
    return velkarotest::eventually([&home] { return std::filesystem::exists(home.socketPath()); },
                                   std::chrono::milliseconds(timeoutMs));
}

std::string gameConfig(const std::string& name, const std::string& exeName, const std::string& key)
{
    std::string text = "<?xml version=\"1.0\"?><game_list><game><full_name>" + name + "</full_name><exe_name>" +
                       exeName + "</exe_name>";
    // The same binding as kJump, with the key given.
    if (!key.empty())
        text += "<binding><conditions><button><controller>P1R</controller><which>1</which></button>"
                "</conditions><actions><key>" + key + "</key></actions></binding>";
    return text + "</game></game_list>";
}

std::string togglingScript(int periodMs)
{
    std::string script = "controllers 2\nframe 0\n";
    // Example: periodMs 500 writes frames 500 (buttons=0x20), 1000 (buttons=0) and so on,
    // alternating, up to 60000: 120 frames, starting pressed.
    for (int ms = periodMs, down = 1; ms <= 60000; ms += periodMs, down = !down)
        script += "frame " + std::to_string(ms) + " P1R buttons=" + (down ? "0x20" : "0") + "\n";
    return script;
}

std::string ownExecutableName()
{
    std::string name;
    // A failed read returns an empty name.
    if (!velkaro::os::readProcessExecutableName(static_cast<std::uint32_t>(getpid()), name))
        name.clear();
    return name;
}

void RuntimeProgramTest::SetUpTestSuite()
{
    // QProcess needs an application object; one serves every test.
    static int argc = 1;
    static char name[] = "runtime_program_test";
    static char* argv[] = {name, nullptr};
    // Made once and never deleted; later suites reuse it.
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}
