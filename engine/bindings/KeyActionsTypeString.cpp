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
        if (now > next_event) {
            next_event = now + current_interval * 0.5;
            sendHeldKey(false);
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
        sendHeldKey(true);
        chat_key_sent = true;
        prepareAhead(position);
        current_interval = finiteMs(text_delay >= 0.0 ? text_delay : interval);
        next_event = now + current_interval * 0.5;
        return true;
    }

    const int length = static_cast<int>(string.size());
    if (position >= length) {
        position = -1;  // nothing (more) to type
        return false;
    }

    current_interval = finiteMs(interval);
    // The output may need a moment to ready the character (a keycode that
    // it maps for it, which some clients read late): the press waits as
    // long as it asks, asked again each time (the keyboard layout may have
    // changed meanwhile), but not without end.
    if (waited_ms_ < kLongestWaitForTheOutput) {
        const double wait = prepareCharacterAt(position);
        if (wait > 0.0) {
            next_event = now + wait;
            waited_ms_ += wait;
            return true;
        }
    }
    waited_ms_ = 0.0;
    next_event = now + current_interval * 0.5;
    const int bytes = characterBytes(string, position);
    held_key.assign(string, position, bytes);
    held_key_is_text = true;
    sendHeldKey(true);
    position += bytes;
    prepareAhead(position);

    // One character left: it is the last one.
    if (position < length && position + characterBytes(string, position) == length) {
        if (text_delay >= 0.0)
            current_interval = finiteMs(text_delay);
        next_event = now + current_interval;
        return true;
    }
    if (position == length) {
        if (text_delay >= 0.0)
            current_interval = finiteMs(text_delay);
        next_event = now + current_interval;
        position = -1;
        return false;
    }
    return true;
}

void TypeStringAction::cancelTimers()
{
    Action::cancelTimers();
    if (!held_key.empty()) {
        sendHeldKey(false);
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

void TypeStringAction::sendHeldKey(bool press)
{
    IOHandlerBase* handler = handlerOf(game_);
    if (handler == nullptr)
        return;
    if (held_key_is_text)
        handler->sendTextCharacter(held_key.c_str(), press ? 1 : 0, press ? 0 : 1);
    else
        handler->sendKeyStateFor(this, held_key.c_str(), press ? 1 : 0, press ? 0 : 1);
}
