#include "runtime/app/DesktopBackends.h"

#include <mutex>

#include "platform/os/BackendFactory.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/output/EventPrintingOutputHandler.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

namespace {

// Taken by a stop's let-go and by the hold-again after a continue, each for
// the whole of its work: a hold-again decides with what every stop before it
// has done, and a stop's let-go comes after any hold-again under way. Not for
// the let-go's end, which may wait: the tick's hold-again never waits for
// it, and finds nothing to do once the let-go has begun.
std::mutex g_stopMutex;
// A continue has asked to hold again, and no stop has come since.
bool g_holdAgainDue = false;

}  // namespace

DesktopBackends::DesktopBackends()
{
    // The output opens first: its start undoes what a killed copy left on the
    // display, the user's mouse settings included, before they are read.
    output_ = velkaro::os::X11MouseAndKeyboard::open();
    tavrinUtils::mouseAndKeyboard::setBackend(output_.get());
    windows_ = velkaro::os::createWindowSystem();
    velkaro::os::setWindowSystem(windows_.get());
    keys_ = velkaro::os::createKeyState();
    velkaro::os::setKeyState(keys_.get());
    mouseSettings_ = velkaro::os::createMouseSettings();
    velkaro::os::setMouseSettings(mouseSettings_.get());
    keyboardLauncher_ = velkaro::os::createOnScreenKeyboardLauncher();
    velkaro::os::setOnScreenKeyboardLauncher(keyboardLauncher_.get());
}

DesktopBackends::~DesktopBackends()
{
    velkaro::os::setOnScreenKeyboardLauncher(nullptr);
    velkaro::os::setMouseSettings(nullptr);
    velkaro::os::setKeyState(nullptr);
    velkaro::os::setWindowSystem(nullptr);
    tavrinUtils::mouseAndKeyboard::setBackend(nullptr);
}

std::unique_ptr<IOHandlerBase> DesktopBackends::makeOutputHandler() const
{
    if (hasDisplay())
        return std::make_unique<IOHandlerTavrinUtilsImpl>();
    return std::make_unique<velkaro::output::EventPrintingOutputHandler>();
}

void DesktopBackends::letGoForClose()
{
    // The mouse settings first: the output's let-go may wait seconds for the
    // display to take its last presses (another client holds the server).
    velkaro::os::mouseSettings().restoreForClose();
    tavrinUtils::mouseAndKeyboard::letGoForClose();
}

void DesktopBackends::letGoForStop()
{
    {
        std::lock_guard<std::mutex> lock(g_stopMutex);
        // A hold-again asked for at the last continue that has not run yet
        // would otherwise run during this stop.
        g_holdAgainDue = false;
        tavrinUtils::mouseAndKeyboard::letGoForStop();
        velkaro::os::mouseSettings().restoreForStop();
    }
    // No hold-again is due until the next continue, which comes after this.
    tavrinUtils::mouseAndKeyboard::finishLetGoForStop();
}

void DesktopBackends::continuedAfterStop()
{
    std::lock_guard<std::mutex> lock(g_stopMutex);
    g_holdAgainDue = true;
}

void DesktopBackends::holdAgainAfterStop()
{
    std::lock_guard<std::mutex> lock(g_stopMutex);
    if (!g_holdAgainDue)
        return;
    g_holdAgainDue = false;
    tavrinUtils::mouseAndKeyboard::holdAgainAfterStop();
    velkaro::os::mouseSettings().reapplyAfterStop();
}
