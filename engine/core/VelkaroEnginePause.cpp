// Pausing: both controllers docked pause the engine; holding both start
// buttons with both triggers pulled toggles the pause.
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"

namespace {

// The trigger runs from 0 (released) to 1 (fully pulled).
constexpr float kChordTriggerThreshold = 0.2f;

bool chordHeld(const _tavrinControllerData& record)
{
    // Both conditions must hold on the same controller; a trigger at exactly 0.2 does not count.
    return (record.buttons & TAVRIN_BUTTON_START) != 0 && record.trigger > kChordTriggerThreshold;
}

}  // namespace

void VelkaroEngine::checkPaused(_tavrinAllControllerData* frame)
{
    const _tavrinControllerData& first = frame->controllers[0];
    const _tavrinControllerData& second = frame->controllers[1];

    const bool bothDocked = first.docked != 0 && second.docked != 0;
    // When the chord had paused, docking takes that pause over and clears the chord mark, so
    // undocking alone later resumes.
    if (bothDocked && (!_paused || _paused_by_chord)) {
        setPaused(true);
        _paused_by_chord = false;
    } else if (_paused && !_paused_by_chord && (first.docked == 0 || second.docked == 0)) {
        setPaused(false);
    }

    const bool chord = chordHeld(first) && chordHeld(second);
    // The chord toggles once per hold: it must be released before it can toggle again.
    if (_pause_chord_latched) {
        if (!chord)
            _pause_chord_latched = false;
    } else if (chord) {
        _pause_chord_latched = true;
        setPaused(!_paused);
        // Only a chord pause is marked, so undocked controllers do not resume it; the chord must
        // toggle it off.
        _paused_by_chord = _paused;
    }
}

void VelkaroEngine::setPaused(bool paused)
{
    // A call with the current state does nothing and notifies no one.
    if (paused == _paused)
        return;
    _paused = paused;
    if (_active_game != nullptr) {
        if (paused)
            stopRunningGames();
        else
            _active_game->start();
    }
    notifyPausedStateChanged();
}
