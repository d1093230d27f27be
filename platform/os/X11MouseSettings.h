// The mouse speed and acceleration on X11 through the core pointer control,
// mapped as PointerControlMapping.h says. The backend remembers two pairs of
// (X pointer control, settings): the last one it wrote, so that reading back
// gives exactly what was set, and the last one it read that it had not
// written, so that writing those settings back restores exactly the X values
// that were read, even where the mapping could not express them. Speed and
// acceleration are written together, as one pointer control. Each call is a
// round trip; the calls come at game start and stop, not per frame.
#pragma once

#include <memory>
#include <mutex>

#include "platform/os/MouseSettings.h"
#include "platform/os/PointerControlMapping.h"

namespace velkaro::os {

class X11Connection;

class X11MouseSettings : public IMouseSettings {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<X11MouseSettings> open(const char* displayName = nullptr);
    ~X11MouseSettings() override;

    bool getMouseSpeed(int& speed) override;
    bool setMouseSpeed(int speed) override;
    bool getMouseAcceleration(MouseAcceleration& acceleration) override;
    bool setMouseAcceleration(const MouseAcceleration& acceleration) override;

private:
    struct Pair {
        bool valid = false;
        PointerControl control;
        MouseSettingsValues values;
    };

    explicit X11MouseSettings(std::unique_ptr<X11Connection> connection);
    bool readControl(PointerControl& control);
    bool current(MouseSettingsValues& values);
    bool apply(const MouseSettingsValues& values);

    std::mutex mutex_;
    std::unique_ptr<X11Connection> connection_;
    Pair written_;
    Pair read_;
};

}  // namespace velkaro::os
