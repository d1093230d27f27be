/*
 * Implements the shared part of every condition: construction defaults, the keys of a condition
 * element, the per-frame filter and latch, the hand swap and the description strings.
 * GetActionState writes latch as the filter's memory, and latchInput returns it on frames without
 * an edge, so latchInput's result feeds GetActionState. restartInput clears latch and timerStart
 * and arms inputRestarted for the next latchInput.
 */
#include "engine/bindings/Condition.h"

#include <cmath>

#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/NumberText.h"
#include "platform/tavrin_utils/Time.h"
#include "xml/tavrinXML.h"

Condition::Condition() : Condition(false) {}

// A timerStart of 0 is what every timed filter reads as no running timer; both windows start at
// 250 ms.
Condition::Condition(bool buttonCondition)
    : controller(tavrinUtils::P1L),
      buttonMask(0),
      inverted(false),
      doubleTap(false),
      prevInput(false),
      doubleTapTime(250.0f),
      holdDuration(250.0f),
      timerStart(0.0),
      state(false),
      exclusive(false),
      filter(FILTER_NORMAL),
      latch(false),
      hidden(false),
      inputRestarted(false),
      buttonCondition(buttonCondition)
{
}

void Condition::setController(tavrinUtils::controller_desc value)
{
    controller = value;
}

unsigned short Condition::getButtonMask()
{
    return buttonMask;
}

// Only P1L and P1R trade places; other controllers are kept. The restart keeps a button already
// held on the new side from reading as a fresh press.
void Condition::toggleHandedness()
{
    toggleButtonMask();
    if (controller == tavrinUtils::P1L)
        controller = tavrinUtils::P1R;
    else if (controller == tavrinUtils::P1R)
        controller = tavrinUtils::P1L;
    restartInput();
}

void Condition::restartInput()
{
    latch = false;
    timerStart = 0.0;
    buttonStates.restart();
    inputRestarted = true;
}

Game::_ConditionData Condition::getConditionData(Game* game)
{
    Game::_ConditionData data;
    data.hand = "NULL";
    data.input = "NULL";
    data.action = "NULL";
    data.direction = "NULL";
    return data;
}

namespace {

// Index i is the text of filter value i; parseXML's filter loop relies on this order.
const char* const kFilterKeywords[] = {
    "normal", "inverted", "hold", "double_tap", "on_rise", "on_fall", "on_hold", "on_double_tap",
};

}  // namespace

// Keys act in document order: hold_duration turns any filter but on_hold into hold, double_tap
// true turns it into double tap, and a later filter key overrides both. Example: filter normal,
// then hold_duration 500, ends as hold at 500 ms.
bool Condition::parseXML(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    const std::string& key = node->name;
    const std::string& text = node->text;
    if (key == "description") {
        if (text.empty()) {
            description = "NULL";
            hidden = true;
        } else {
            description = text;
        }
    } else if (key == "hidden") {
        if (text == "true")
            hidden = true;
    } else if (key == "controller") {
        setController(tavrinUtils::controller_manager::controllerDescFromString(text));
    } else if (key == "toggle") {
        status.addWarning("Condition toggle is deprecated. Use binding toggle instead.");
    } else if (key == "hold_duration") {
        // A duration of 0 or below, or NaN, changes neither the duration nor the filter.
        const float duration = tavrinUtils::textToFloat(text);
        if (duration > 0.0f) {
            holdDuration = duration;
            if (filter != FILTER_ON_HOLD)
                filter = FILTER_HOLD;
        }
    } else if (key == "double_tap_time") {
        // A window that is no finite number ("nan", "inf") would never close,
        // making every later press a double tap: it counts as 0.
        const float window = tavrinUtils::textToFloat(text);
        doubleTapTime = std::isfinite(window) ? window : 0.0f;
    } else if (key == "double_tap") {
        doubleTap = text == "true";
        if (doubleTap)
            filter = FILTER_DOUBLE_TAP;
    } else if (key == "inverted") {
        inverted = text == "true";
    } else if (key == "which") {
        buttonMask = buttonMaskFromString(text, status);
    } else if (key == "filter") {
        bool known = false;
        for (int value = FILTER_NORMAL; value <= FILTER_ON_DOUBLE_TAP; ++value) {
            if (text == kFilterKeywords[value]) {
                filter = static_cast<filter_type>(value);
                known = true;
                break;
            }
        }
        // An unknown keyword keeps the previous filter and is reported, but the key still counts
        // as taken, because true is returned.
        if (!known)
            status.addError("ERROR: unknown button condition action argument \"" + text + "\"\n");
    } else if (key == "exclusive_hold") {
        exclusive = text == "true";
    } else {
        return false;
    }
    return true;
}

bool Condition::GetActionState(bool raw)
{
    switch (filter) {
    case FILTER_NORMAL:
        // Latch mirrors raw, so latchInput holds the level between edges.
        latch = raw;
        return raw;
    case FILTER_INVERTED:
        latch = raw;
        return !raw;
    case FILTER_ON_RISE:
        // Latch is untouched here; while it is at rest, latchInput gives true only on the rising
        // frame.
        return raw;
    case FILTER_ON_FALL:
        if (raw) {
            latch = true;
            return false;
        }
        if (latch) {
            latch = false;
            return true;
        }
        return false;
    // Example with holdDuration 250: a press at 1000 ms starts the timer. Frames up to 1250 give
    // false, since the test is strictly greater. Later held frames give true, and so does a
    // release frame at 1400.
    case FILTER_HOLD: {
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        if (raw && !latch) {
            timerStart = now;
            latch = true;
        }
        // The latch of the previous frame decides, so the frame on which a
        // long enough hold ends still gives true.
        if (latch && now - timerStart > holdDuration) {
            latch = raw;
            return true;
        }
        latch = raw;
        return false;
    }
    // Fires once past holdDuration, then clears latch and timer. Through latchInput, the cleared
    // latch keeps raw false until the next press. A raw level held on would instead fire again
    // every period.
    case FILTER_ON_HOLD: {
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        if (!raw) {
            latch = false;
        } else if (!latch) {
            timerStart = now;
            latch = true;
        }
        if (latch && now - timerStart > holdDuration) {
            timerStart = 0.0;
            latch = false;
            return true;
        }
        return false;
    }
    // The first press only starts the timer, so it must arrive as a one-frame true, as latchInput
    // gives; a level held on counts as its own second tap. Example with a 250 ms window: presses
    // at 1000 and 1200 give true on every frame the second is held.
    case FILTER_DOUBLE_TAP: {
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        bool result = false;
        if (raw) {
            if (timerStart > 0.0) {
                latch = true;
                result = true;
            } else {
                timerStart = now;
            }
        } else {
            latch = false;
        }
        if (latch)
            return result;
        // The window runs from the first press; a press after it starts anew.
        if (timerStart > 0.0 && now - timerStart > doubleTapTime) {
            timerStart = 0.0;
            return false;
        }
        return result;
    }
    // Without latch, a press inside the window gives true for that frame only. The timer is kept,
    // so a third press in the same window also gives true.
    case FILTER_ON_DOUBLE_TAP: {
        const double now = tavrinUtils::Time::getTimeInMilliseconds();
        bool result = false;
        if (raw) {
            if (timerStart > 0.0)
                result = true;
            else
                timerStart = now;
        }
        if (timerStart > 0.0 && now - timerStart > doubleTapTime) {
            timerStart = 0.0;
            return false;
        }
        return result;
    }
    }
    return false;
}

bool Condition::latchInput(bool cur, bool& prev)
{
    // Checked first, so the frame after restartInput gives false even on a rising level and only
    // records that level in prev.
    if (inputRestarted) {
        inputRestarted = false;
        prev = cur;
        return false;
    }
    bool raw = cur && !prev ? true : latch;
    if (prev && !cur)
        raw = false;
    prev = cur;
    return raw;
}

unsigned short Condition::buttonMaskFromString(const std::string& text, GameParseErrorStatus& status)
{
    struct ButtonWord {
        const char* word;
        unsigned short mask;
    };
    // These masks must agree with those in getKeyStringFromMask and toggleButtonMask.
    static const ButtonWord kWords[] = {
        {"1", 0x20}, {"2", 0x40}, {"3", 0x08}, {"4", 0x10}, {"start", 0x01}, {"joystick", 0x100}, {"bumper", 0x80},
    };
    for (const ButtonWord& word : kWords) {
        if (text == word.word)
            return word.mask;
    }
    status.addError("ComplexBinding::parseButtonPress: unknown button type \"" + text + "\"\n");
    return 0;
}

std::string Condition::getKeyStringFromMask(Game* game)
{
    // A combined mask such as 0x60 gives "NULL".
    switch (buttonMask) {
    case 0x01: return "button_start";
    case 0x08: return "button_3";
    case 0x10: return "button_4";
    case 0x20: return "button_1";
    case 0x40: return "button_2";
    case 0x80: return "button_bumper";
    case 0x100: return "button_joystick";
    default: return "NULL";
    }
}

std::string Condition::getControllerString()
{
    return controller == tavrinUtils::P1R ? "right" : "left";
}

// The inverted flag flips the wording: on_fall reads "Press", and the inverted filter reads
// "Press" as a double negation. A set doubleTap flag wins under the inverted filter.
std::string Condition::getCondtionActionType()
{
    switch (filter) {
    case FILTER_NORMAL:
    case FILTER_ON_RISE:
        return inverted ? "Not Pressing" : "Press";
    case FILTER_HOLD:
    case FILTER_ON_HOLD:
        return inverted ? "Not Holding" : "Hold";
    case FILTER_ON_FALL:
        return inverted ? "Press" : "Release";
    case FILTER_DOUBLE_TAP:
    case FILTER_ON_DOUBLE_TAP:
        return "Double Tap";
    case FILTER_INVERTED:
        if (doubleTap)
            return "Double Tap";
        return inverted ? "Press" : "Not Pressing";
    }
    return "";
}

std::string Condition::getHoldDurationString()
{
    if (filter != FILTER_HOLD)
        return "";
    return " for " + tavrinUtils::formatGeneral(holdDuration) + "ms";
}

void Condition::toggleButtonMask()
{
    // Other masks, combined ones included, are kept. The swap is its own inverse, so two calls
    // restore the mask.
    switch (buttonMask) {
    case 0x20: buttonMask = 0x40; break;
    case 0x40: buttonMask = 0x20; break;
    case 0x08: buttonMask = 0x10; break;
    case 0x10: buttonMask = 0x08; break;
    default: break;
    }
}

tavrinUtils::controller_desc Condition::getController() { return controller; }
void Condition::setInverted(bool value) { inverted = value; }
void Condition::setDoubleTap(bool value) { doubleTap = value; }
bool Condition::getDoubleTap() { return doubleTap; }
void Condition::setDoubleTapTime(float milliseconds) { doubleTapTime = milliseconds; }
float Condition::getDoubleTapTime() { return doubleTapTime; }
// Unlike the hold_duration key, this never changes the filter.
void Condition::setDuration(float milliseconds) { holdDuration = milliseconds; }
float Condition::getHoldDuration() { return holdDuration; }
void Condition::setState(bool value) { state = value; }
void Condition::setButtonMask(unsigned short mask) { buttonMask = mask; }
void Condition::setDescription(const std::string& text) { description = text; }
std::string Condition::getDescription() { return description; }
void Condition::setFilter(filter_type value) { filter = value; }
Condition::filter_type Condition::getFilter() { return filter; }
void Condition::setExclusive(bool value) { exclusive = value; }
bool Condition::getExclusive() { return exclusive; }
bool Condition::getHidden() { return hidden; }
bool Condition::isButtonCondition() const { return buttonCondition; }
