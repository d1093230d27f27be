/*
 * Switches a mouse pointer on or off, touching the system mouse settings only when its on flag and
 * saved state call for it.
 */
#include "engine/core/GamePointerSwitch.h"

#include "engine/bindings/MousePointer.h"

void switchPointerOn(MousePointer* pointer)
{
    if (!(pointer->on && pointer->settings_saved))
        pointer->setSystemMouseSettings(true);
    pointer->on = true;
    pointer->just_enabled = true;
}

void switchPointerOff(MousePointer* pointer)
{
    if (pointer->on || !pointer->settings_saved)
        pointer->setSystemMouseSettings(false);
    pointer->on = false;
}
