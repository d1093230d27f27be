// Saving, setting and restoring the system mouse speed and acceleration
// around a pointer that is on.
#include <cerrno>
#include <cstdio>

#include "engine/bindings/MousePointer.h"
#include "platform/os/MouseSettings.h"

namespace {

// A failed call prints its name and the error code, whatever the log level.
void reportFailure(const char* call)
{
    std::printf("%s error: %u\n", call, static_cast<unsigned>(errno));
    std::fflush(stdout);
}

}  // namespace

void MousePointer::setSystemMouseSettings(bool switchOn)
{
    velkaro::os::IMouseSettings& settings = velkaro::os::mouseSettings();
    if (switchOn) {
        // The user's values count as saved only once both are read, so that a
        // failed read never makes a later restore write values never read.
        int speed = 0;
        velkaro::os::MouseAcceleration userAcceleration;
        if (!settings.getMouseSpeed(speed)) {
            reportFailure("SPI_GETMOUSESPEED");
            return;
        }
        if (!settings.getMouseAcceleration(userAcceleration)) {
            reportFailure("SPI_GETMOUSE");
            return;
        }
        saved_mouse_speed = speed;
        saved_mouse_params[0] = userAcceleration.threshold1;
        saved_mouse_params[1] = userAcceleration.threshold2;
        saved_mouse_params[2] = userAcceleration.level;
        settings_saved = true;

        if (!settings.setMouseSpeed(mouse_speed_to_set)) {
            reportFailure("SPI_SETMOUSESPEED");
            return;
        }
        if (!settings.setMouseAcceleration({mouse_params_to_set[0], mouse_params_to_set[1], mouse_params_to_set[2]}))
            reportFailure("SPI_SETMOUSE");
        return;
    }

    if (!settings_saved)
        return;
    if (!settings.setMouseSpeed(saved_mouse_speed)) {
        reportFailure("SPI_SETMOUSESPEED");
        return;
    }
    if (!settings.setMouseAcceleration({saved_mouse_params[0], saved_mouse_params[1], saved_mouse_params[2]}))
        reportFailure("SPI_SETMOUSE");
}
