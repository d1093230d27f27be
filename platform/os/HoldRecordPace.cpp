/*
 * hold stores what is held and widens the period's lateKeys_ and lateButtons_, setting unnamed_
 * when anything held is not on the record. due writes at most once per kLeastGap: it grows the
 * record for what is unnamed, and once a period of kNamedLately ends, shrinks it to what that
 * period saw.
 */
#include "platform/os/HoldRecordPace.h"

namespace velkaro::os {

bool HoldRecordPace::Holds::hasSpare(const Spare& spare) const {
    for (std::size_t i = 0; i < spareCount; ++i) {
        if (spares[i] == spare) return true;
    }
    return false;
}

void HoldRecordPace::hold(const Holds& now) {
    now_ = now;
    lateKeys_ |= now.keys;
    lateButtons_ |= now.buttons;
    // Anything held but not named makes the next due write, even in the middle of a period.
    if ((now.keys & ~named_.keys).any() || (now.buttons & ~named_.buttons).any()) unnamed_ = true;
    for (std::size_t i = 0; i < now.spareCount; ++i) {
        if (!named_.hasSpare(now.spares[i])) unnamed_ = true;
    }
}

const HoldRecordPace::Holds* HoldRecordPace::due(Clock::time_point now) {
    // Within kLeastGap of the last write nothing is written, even when unnamed_ is set; the flag
    // stays for a later tick.
    if (now - lastWrite_ < kLeastGap) return nullptr;
    const bool periodOver = now - periodStart_ >= kNamedLately;
    if (!unnamed_ && !periodOver) return nullptr;
    if (periodOver) {
        // What was not held in the period goes (with a spare keycode given
        // back, which carries nothing to undo).
        bool smaller = (named_.keys & ~lateKeys_).any() || (named_.buttons & ~lateButtons_).any();
        for (std::size_t i = 0; i < named_.spareCount; ++i) {
            if (!now_.hasSpare(named_.spares[i])) smaller = true;
        }
        if (smaller) {
            // Shrinking replaces the named keys and buttons with those of the ending period;
            // spares are taken from now_ below.
            named_.keys = lateKeys_;
            named_.buttons = lateButtons_;
        }
        startPeriod(now);
        // A period that would change nothing just restarts, without a write.
        if (!smaller && !unnamed_) return nullptr;
    }
    // What is held now goes on the record; spare keycodes are the ones
    // mapped now.
    named_.keys |= lateKeys_;
    named_.buttons |= lateButtons_;
    named_.spares = now_.spares;
    named_.spareCount = now_.spareCount;
    written(now);
    return &named_;
}

const HoldRecordPace::Holds& HoldRecordPace::exact(Clock::time_point now) {
    // Ignores kLeastGap and names exactly now_, dropping what was held only lately.
    named_ = now_;
    written(now);
    startPeriod(now);
    return named_;
}

void HoldRecordPace::written(Clock::time_point now) {
    unnamed_ = false;
    lastWrite_ = now;
}

void HoldRecordPace::startPeriod(Clock::time_point now) {
    periodStart_ = now;
    lateKeys_ = now_.keys;
    lateButtons_ = now_.buttons;
}

}  // namespace velkaro::os
