// The steps of the type-string action: one Unicode character at a time, each
// sent as text to type, paced by the clock.
#include <cmath>

#include "engine/bindings/KeyActions.h"
#include "engine/bindings/KeyActionsSupport.h"
#include "platform/tavrin_utils/Time.h"
#include "platform/tavrin_utils/Utf8.h"

using keyactions::handlerOf;

namespace {

// An interval that is no finite number ("inf", "nan" in the file) counts as
// 0: otherwise the next step would never come and a pressed key would stay
// down.
double finiteMs(double ms)
{
    return std::isfinite(ms) ? ms : 0.0;
}

// Bytes of the UTF-8 character that starts at `offset`; a malformed
// sequence goes out as one step of its own (and types nothing).
int characterBytes(const std::string& text, int offset)
{
    std::size_t end = static_cast<std::size_t>(offset);
    tavrinUtils::decodeUtf8(text, end);
    return static_cast<int>(end) - offset;
}

}  // namespace

void TypeStringAction::turnOn(Game* game)
{
    game_ = game;
    // This start takes a delayed one that was waiting, so one turn-on never
    // types twice.
    on_timer = 0.0;
    off_timer = 0.0;
    if (position != -1)
        return;  // typing in progress
    position = 0;
    chat_key_sent = false;
}

void TypeStringAction::turnOff(Game* game)
{
}

bool TypeStringAction::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    game_ = game;
    const double now = tavrinUtils::Time::getTimeInMilliseconds();

    // A start delayed by delay_on types once the delay has passed (strictly
    // after, as every timer). The off request that came meanwhile only
    // followed the start; typing runs to its end anyway.
    if (on_timer != 0.0 && on_timer < now) {
        bindinglog::line(1, {"On delay timer expired, turning on ", log_name});
        in_timer = true;
        if (!isBlocked() && shouldTurnOn())
            turnOn(game);
        in_timer = false;
        on_timer = 0.0;
        off_timer = 0.0;
    }

    if (!held_key.empty()) {
        // A key that may not stay down as long as the pace holds it goes up
        // early; the step after it keeps its time.
        if (!held_key_up_ && now > early_release_) {
            sendHeldKey(0, 1);
            held_key_up_ = true;
        }
        if (now > next_event) {
            next_event = now + current_interval * 0.5;
            if (!held_key_up_)
                sendHeldKey(0, 1);
            held_key.clear();
        }
        return true;
    }
    if (position < 0)
        return false;
    if (!(now > next_event))
        return true;

    if (!chat_key.empty() && !chat_key_sent) {
        held_key = chat_key;
        held_key_is_text = false;
        current_interval = finiteMs(text_delay >= 0.0 ? text_delay : interval);
        pressHeldKey(now, current_interval * 0.5);
        chat_key_sent = true;
        prepareAhead(position);
        return true;
    }

    const int length = static_cast<int>(string.size());
    if (position >= length) {
        position = -1;  // nothing (more) to type
        return false;
    }

    current_interval = finiteMs(interval);
    // The output may need a moment to ready the character (a keycode that
    // it maps for it, which some clients read late), or cannot type it now
    // (it is let go for a stop of the process): the press waits as long as
    // it asks, asked again each time (the keyboard layout may have changed
    // meanwhile), but not without end.
    if (waited_ms_ < kLongestWaitForTheOutput) {
        const double wait = prepareCharacterAt(position);
        if (wait > 0.0) {
            next_event = now + wait;
            waited_ms_ += wait;
            return true;
        }
    }
    const int bytes = characterBytes(string, position);
    const int next = position + bytes;
    // The character before the last is held a whole interval, and the last
    // is released a whole interval after its press.
    const bool beforeLast = next < length && next + characterBytes(string, next) == length;
    const bool last = next == length;
    if ((beforeLast || last) && text_delay >= 0.0)
        current_interval = finiteMs(text_delay);
    held_key.assign(string, position, bytes);
    held_key_is_text = true;
    if (!pressHeldKey(now, beforeLast || last ? current_interval : current_interval * 0.5) &&
        waited_ms_ < kLongestWaitForTheOutput) {
        // The press did not go out: the character is tried again.
        held_key.clear();
        next_event = now + kRetryAfterRefusedPress;
        waited_ms_ += kRetryAfterRefusedPress;
        return true;
    }
    waited_ms_ = 0.0;
    position = next;
    prepareAhead(position);
    if (last) {
        position = -1;
        return false;
    }
    return true;
}

void TypeStringAction::cancelTimers()
{
    Action::cancelTimers();
    if (!held_key.empty()) {
        if (!held_key_up_)
            sendHeldKey(0, 1);
        held_key.clear();
    }
    position = -1;
    chat_key_sent = false;
    waited_ms_ = 0.0;
}

double TypeStringAction::prepareCharacterAt(int offset)
{
    IOHandlerBase* handler = handlerOf(game_);
    const int length = static_cast<int>(string.size());
    if (handler == nullptr || offset < 0 || offset >= length)
        return 0.0;
    // One character and its end, without touching the heap.
    char character[8] = {};
    const int bytes = characterBytes(string, offset);
    if (bytes <= 0 || bytes >= static_cast<int>(sizeof character))
        return 0.0;
    string.copy(character, static_cast<std::size_t>(bytes), static_cast<std::size_t>(offset));
    return handler->prepareTextCharacter(character);
}

void TypeStringAction::prepareAhead(int offset)
{
    for (int i = 0; i < kCharactersReadiedAhead && offset < static_cast<int>(string.size()); ++i) {
        prepareCharacterAt(offset);
        offset += characterBytes(string, offset);
    }
}

bool TypeStringAction::pressHeldKey(double now, double hold)
{
    next_event = now + hold;
    early_release_ = next_event;
    held_key_up_ = false;
    IOHandlerBase* handler = handlerOf(game_);
    const double longest = handler != nullptr ? handler->longestTextPress() : hold;
    bool sent = true;
    if (!(hold > 0.0) || !(longest > 0.0)) {
        // Released with its press: a release left to a later tick would
        // hold the key as long as that tick is late, however short the
        // press should be.
        sent = sendHeldKey(1, 1);
        held_key_up_ = true;
    } else if (longest < hold) {
        early_release_ = now + longest;
        sent = sendHeldKey(1, 0);
    } else {
        sent = sendHeldKey(1, 0);
    }
    if (!sent)
        held_key_up_ = true;  // nothing to let go of
    return sent;
}

bool TypeStringAction::sendHeldKey(int press, int release)
{
    IOHandlerBase* handler = handlerOf(game_);
    if (handler == nullptr)
        return true;
    if (held_key_is_text)
        return handler->sendTextCharacter(held_key.c_str(), press, release);
    handler->sendKeyStateFor(this, held_key.c_str(), press, release);
    return true;
}
