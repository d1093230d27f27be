#include "runtime/app/DesktopBackends.h"

#include "platform/os/BackendFactory.h"
#include "platform/os/X11MouseAndKeyboard.h"
#include "platform/tavrin_utils/mouseAndKeyboard.h"
#include "runtime/output/EventPrintingOutputHandler.h"
#include "runtime/output/IOHandlerTavrinUtilsImpl.h"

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
    tavrinUtils::mouseAndKeyboard::letGoForClose();
    velkaro::os::mouseSettings().restoreForClose();
}

void DesktopBackends::letGoForStop()
{
    tavrinUtils::mouseAndKeyboard::letGoForStop();
    velkaro::os::mouseSettings().restoreForStop();
}

void DesktopBackends::holdAgainAfterStop()
{
    tavrinUtils::mouseAndKeyboard::holdAgainAfterStop();
    velkaro::os::mouseSettings().reapplyAfterStop();
}
