// The mouse speed and acceleration on X11 through the core pointer control,
// mapped as PointerControlMapping.h says. The backend remembers two pairs of
// (X pointer control, settings): the last one it wrote, so that reading back
// gives exactly what was set, and the last one it read that it had not
// written, so that writing those settings back restores exactly the X values
// that were read, even where the mapping could not express them. Speed and
// acceleration are written together, as one pointer control. Each call is a
// round trip; the calls come at game start and stop, not per frame.
//
// It also remembers the pointer control the server had before its first
// change that has not been undone: the close puts that back with one request
// that needs no answer (restoreForClose), also while another thread waits
// here for a server that does not answer; after that, getters answer from
// what was last known and setters change nothing, without a round trip.
// A stop of the process puts that control back in the same way
// (restoreForStop); until the process runs again (reapplyAfterStop, which
// sends the control of the callers' last change) getters and setters work
// without the server.
//
// While the control the server had before is not put back, it is recorded
// on the display as the user's, with the control of the callers' last change
// (X11HoldRecord.h, written with each change, in a request that needs no
// answer), so that the next start puts it back when this process is killed
// before it can, unless the server has another control by then.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/os/MouseSettings.h"
#include "platform/os/PointerControlMapping.h"

namespace velkaro::os {

class X11Connection;
class X11HoldRecord;

class X11MouseSettings : public IMouseSettings {
public:
    // Null when the display cannot be opened. A null name means $DISPLAY.
    static std::unique_ptr<X11MouseSettings> open(const char* displayName = nullptr);
    ~X11MouseSettings() override;

    bool getMouseSpeed(int& speed) override;
    bool setMouseSpeed(int speed) override;
    bool getMouseAcceleration(MouseAcceleration& acceleration) override;
    bool setMouseAcceleration(const MouseAcceleration& acceleration) override;
    void restoreForClose() override;
    void restoreForStop() override;
    void reapplyAfterStop() override;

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
    // One request that needs no answer, flushed.
    void send(const PointerControl& control);

    // Held across the round trips, for the state below.
    std::mutex mutex_;
    std::unique_ptr<X11Connection> connection_;
    Pair written_;
    Pair read_;
    // The control last read or written.
    std::optional<PointerControl> lastKnown_;
    // Held only while a change is written, never across a round trip: the
    // close's restore and a change never cross.
    std::mutex changeMutex_;
    // Guarded by changeMutex_: the control before this backend's first
    // change that is not undone yet.
    std::optional<PointerControl> before_;
    // Guarded by changeMutex_: the control of the callers' last change.
    PointerControl applied_;
    // Guarded by changeMutex_: says before_ on the display while there is one.
    std::unique_ptr<X11HoldRecord> record_;
    std::atomic<bool> closed_{false};
    // Between restoreForStop and reapplyAfterStop; changed under
    // changeMutex_.
    std::atomic<bool> stopped_{false};
};

}  // namespace velkaro::os
