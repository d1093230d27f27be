/*
 * Gives the controller tests a recording output handler, builders of configuration text, and a
 * fixture that puts every folder under a temporary root. The constructor writes a one-game
 * template, resets the simulated device, hides the menu, installs the fake window system and mouse
 * settings and fixes the test clock at 1000000 ms; the destructor drops the controller first and
 * then undoes each of these. Controllers are made with the tick off, so time only moves through
 * tickAt, and processEvents and waitUntil run the Qt loop for queued work.
 */
#include "tests/runtime_app/RuntimeFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "platform/os/MouseSettings.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/controller_manager.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/RuntimeTick.h"

void OutputLog::add(std::string line)
{
    // Each member takes the mutex, so lines can be added and read from different threads.
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<std::string> OutputLog::lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller reads it outside the lock.
    return lines_;
}

void OutputLog::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

void OutputLog::reserve(size_t lines)
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.reserve(lines);
}

void RecordingOutput::sendMouseClick(int press, int release)
{
    // Example: press 1 and release 0 give "click 1 0".
    log_.add("click " + std::to_string(press) + " " + std::to_string(release));
}

void RecordingOutput::sendMouseWheelMove(int notches)
{
    log_.add("wheel " + std::to_string(notches));
}

void RecordingOutput::sendKeyState(const char* keyName, int press, int release)
{
    log_.add(std::string("key ") + keyName + " " + std::to_string(press) + " " + std::to_string(release));
}

void RecordingOutput::getMousePos(int* x, int* y)
{
    // Null pointers are skipped; the mouse always reads as 0, 0.
    if (x)
        *x = 0;
    if (y)
        *y = 0;
}

void RecordingOutput::getPrimaryScreenResolution(int* width, int* height)
{
    // A fixed 1920x1080 screen, whatever the display.
    if (width)
        *width = 1920;
    if (height)
        *height = 1080;
}

int RecordingOutput::getForegroundWindowText(wchar_t* buffer, int capacity)
{
    // An empty title, with length 0.
    if (buffer && capacity > 0)
        buffer[0] = 0;
    return 0;
}

std::string gameXml(const std::string& name, const std::vector<std::string>& exeNames, const std::string& rest)
{
    // Names are put in as given, without XML escaping.
    std::string xml = "<game><full_name>" + name + "</full_name>";
    for (const std::string& exe : exeNames)
        xml += "<exe_name>" + exe + "</exe_name>";
    // Example: gameXml("A", {"a", "b"}) gives
    // "<game><full_name>A</full_name><exe_name>a</exe_name><exe_name>b</exe_name></game>".
    return xml + rest + "</game>";
}

std::string configFile(const std::vector<std::string>& games)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list>\n";
    for (const std::string& game : games)
        xml += game + "\n";
    return xml + "</game_list>\n";
}

RuntimeFixture::RuntimeFixture()
{
    folders.programFolder = root.path() + "/program";
    folders.userFolder = root.path() + "/documents/Tavrin Entertainment/Velkaro 2";
    folders.sheetFolder = root.path() + "/runtime/sheets";
    folders.homeFolder = root.path() + "/home";
    std::filesystem::create_directories(folders.programFolder / "configs");
    std::filesystem::create_directories(folders.programResourcesFolder());
    // The program's template holds a single game named "Template".
    std::ofstream(folders.programTemplate()) << configFile({gameXml("Template", {"template"})});
    tavrin::useSimulatedDevice().reset();
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
    velkaro::os::setWindowSystem(&windows);
    velkaro::os::setMouseSettings(&mouseSettings);
    // tickAt reads script times as offsets from this same base.
    tavrinUtils::Time::setTestClock(1000000.0);
}

RuntimeFixture::~RuntimeFixture()
{
    // The controller goes before the fakes it uses are unregistered, and its queued events run
    // while they are still installed.
    controller.reset();
    processEvents();
    velkaro::os::setMouseSettings(nullptr);
    velkaro::os::setWindowSystem(nullptr);
    tavrin::setBackend(nullptr);
    tavrin::simulatedDevice().reset();
    tavrinUtils::controller_manager::getInstance()->setMenuVisible(false);
    tavrinUtils::Time::useRealClock();
}

void RuntimeFixture::writeProgramConfig(const std::string& fileName, const std::string& text)
{
    std::ofstream(folders.programFolder / "configs" / fileName, std::ios::binary) << text;
}

void RuntimeFixture::writeUserConfig(const std::string& fileName, const std::string& text)
{
    std::filesystem::create_directories(folders.userConfigFolder());
    std::ofstream(folders.userConfigFolder() / fileName, std::ios::binary) << text;
}

RuntimeController& RuntimeFixture::startController(bool devMode)
{
    // A running controller gets its close sequence before the new one is made.
    stopController();
    RuntimeController::Options options;
    options.devMode = devMode;
    // No tick runs on its own; each one comes from tickAt.
    options.startTick = false;
    options.defaultGame = defaultGame;
    controller = std::make_unique<RuntimeController>(
        RuntimeController::Services{settings, prompter, trayProgram}, view, folders,
        std::make_unique<RecordingOutput>(output), options);
    // The update check is handed over before start() runs.
    controller->setUpdateCheck(updateCheck);
    controller->start();
    processEvents();
    return *controller;
}

void RuntimeFixture::stopController()
{
    if (!controller)
        return;
    controller->closeProgram();
    controller.reset();
    processEvents();
}

void RuntimeFixture::processEvents()
{
    // The second pass runs what the handlers of the first pass posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool RuntimeFixture::waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    // A condition that already holds returns true without running the loop.
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        // Up to 10 ms of events, then a 1 ms pause, until 10 s have passed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void RuntimeFixture::tickAt(double ms)
{
    // Example: tickAt(250) sets the clock to 1000250 and runs one tick; a controller must have
    // been started.
    tavrinUtils::Time::setTestClock(1000000.0 + ms);
    controller->tick().runOnce();
}

QStringList RuntimeFixture::gameRows() const
{
    QStringList rows;
    const ConfigListModel& model = controller->listModel();
    for (int i = 0; i < model.rowCount(); ++i)
        rows.append(QString::fromStdString(model.row(i).gameName) + (model.isChecked(i) ? " checked" : " unchecked"));
    return rows;
}
