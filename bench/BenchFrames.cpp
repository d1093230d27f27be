#include "bench/BenchFrames.h"

#include <cmath>

#include "platform/tavrin/RestFrame.h"

namespace bench {
namespace {

const unsigned kButtonBits[] = {TAVRIN_BUTTON_1, TAVRIN_BUTTON_2,     TAVRIN_BUTTON_3,       TAVRIN_BUTTON_4,
                                TAVRIN_BUTTON_START, TAVRIN_BUTTON_BUMPER, TAVRIN_BUTTON_JOYSTICK};

// Each button is down for half of its own period (in frames).
unsigned buttonsAt(int frame, int offset)
{
    unsigned buttons = 0;
    for (int b = 0; b < 7; ++b) {
        const int period = 12 + 7 * b + offset;
        if ((frame / (period / 2)) % 2 == 1)
            buttons |= kButtonBits[b];
    }
    return buttons;
}

// A turn about the vertical axis, in the record's column layout.
void setYaw(_tavrinControllerData& record, double radians)
{
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const float matrix[9] = {c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c};
    for (int i = 0; i < 9; ++i)
        record.rotationMatrix[i] = matrix[i];
}

}  // namespace

std::vector<_tavrinAllControllerData> benchFrames(int count)
{
    std::vector<_tavrinAllControllerData> frames(static_cast<std::size_t>(count));
    const double pi = std::acos(-1.0);
    for (int f = 0; f < count; ++f) {
        _tavrinAllControllerData& frame = frames[static_cast<std::size_t>(f)];
        frame = tavrin::restFrame();
        const double phase = 2.0 * pi * f / count;
        _tavrinControllerData& left = frame.controllers[0];
        _tavrinControllerData& right = frame.controllers[1];
        left.buttons = buttonsAt(f, 0);
        // Start stays up on the right: both start buttons with both triggers
        // pulled is the pause chord.
        right.buttons = buttonsAt(f, 3) & ~TAVRIN_BUTTON_START;
        left.trigger = static_cast<float>(0.5 + 0.5 * std::sin(3.0 * phase));
        right.trigger = static_cast<float>(0.5 + 0.5 * std::cos(5.0 * phase));
        left.joystickX = static_cast<float>(std::cos(4.0 * phase));
        left.joystickY = static_cast<float>(std::sin(4.0 * phase));
        right.joystickX = static_cast<float>(0.6 * std::cos(2.0 * phase));
        right.joystickY = static_cast<float>(0.6 * std::sin(2.0 * phase));
        setYaw(right, 0.2 * std::sin(phase));
        right.position[0] = static_cast<float>(100.0 * std::sin(phase));
    }
    return frames;
}

}  // namespace bench
