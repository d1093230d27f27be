#include "engine/bindings/Action.h"

#include <cmath>

#include "engine/bindings/ActionLists.h"
#include "engine/bindings/BindingLog.h"
#include "platform/tavrin_utils/NumberText.h"
#include "platform/tavrin_utils/Time.h"
#include "xml/tavrinXML.h"

namespace {

double now()
{
    return tavrinUtils::Time::getTimeInMilliseconds();
}

// A duration key's milliseconds. A text that reads as no finite number
// ("nan", "inf") counts as 0: a timer that never comes due would leave the
// action's key held until its game stops.
double durationOf(const std::string& text)
{
    const double value = tavrinUtils::textToDouble(text);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

Action::Action()
    : on(false),
      delay_on(0.0),
      delay_off(0.0),
      on_timer(0.0),
      off_timer(0.0),
      auto_off(0.0),
      on_only(false),
      off_only(false),
      skip_next_off(false),
      disable_time(0.0),
      repeat(false),
      repeat_on_duration(50),
      repeat_off_duration(50),
      in_timer(false),
      log_name("Action "),
      hidden(false)
{
}

Action::~Action()
{
    ActionLists::removeAction(this);
}

void Action::turnOn(Game* game)
{
    const double time = now();
    if (disable_time != 0.0) {
        ActionLists::blockedList().set(this, time + disable_time);
        bindinglog::line(1, {log_name, " added to blocked list."});
        off_timer = time + repeat_off_duration;
    }
    if (repeat && off_timer == 0.0) {
        off_timer = time + repeat_off_duration;
        bindinglog::line(1, {log_name, " repeat off timer."});
    }
    // Set last, so that the automatic turn-off wins over the timers above.
    if (auto_off != 0.0) {
        off_timer = time + auto_off;
        bindinglog::line(1, {log_name, " set auto off timer."});
    }
    bindinglog::line(0, {log_name, " Action On."});
    on = true;
}

void Action::turnOff(Game* game)
{
    on = false;
    if (repeat) {
        if (in_timer) {
            // The cycle goes on: the next on step comes after the off time.
            on_timer = now() + repeat_on_duration;
        } else {
            // The binding let go: the cycle ends.
            on_timer = 0.0;
            off_timer = 0.0;
        }
    }
    bindinglog::line(0, {log_name, " Action Off."});
}

void Action::pruneBlockedLists(double time)
{
    ActionLists::blockedList().removeExpired(
        time, [](Action* removed) { bindinglog::line(1, {removed->log_name, " removed from blocked list."}); });
    ActionLists::bindingGroupBlockedList().removeExpired(time, [](Action* removed) {
        bindinglog::line(1, {removed->log_name, " removed from binding_group blocked list."});
    });
}

bool Action::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // Most actions of most frames have no timer running while nothing is
    // blocked: the timer step would change nothing, so it is skipped without
    // reading the clock.
    if (on_timer != 0.0 || off_timer != 0.0 || ActionLists::anyBlocked())
        runTimerStep(game);
    return true;
}

void Action::runTimerStep(Game* game)
{
    const double time = now();
    pruneBlockedLists(time);

    // Both comparisons are strict: a timer due exactly now fires next frame.
    if (on_timer != 0.0 && on_timer < time) {
        bindinglog::line(1, {"On delay timer expired, turning on ", log_name});
        in_timer = true;
        if (!isBlocked() && shouldTurnOn())
            turnOn(game);
        in_timer = false;
        on_timer = 0.0;
    }
    if (off_timer != 0.0 && time > off_timer) {
        bindinglog::line(1, {log_name, " off delay timer expired."});
        in_timer = true;
        if (shouldTurnOff())
            turnOff(game);
        in_timer = false;
        if (repeat) {
            on_timer = time + repeat_on_duration;
            bindinglog::line(1, {log_name, " repeat set on timer."});
        }
        off_timer = 0.0;
    }
}

std::string Action::getDescription(int skipHidden)
{
    return "Action";
}

std::string Action::describedAs(const std::string& own) const
{
    return description.empty() ? own : description;
}

bool Action::shouldTurnOn()
{
    if (off_only)
        return false;
    if (isBlocked()) {
        skip_next_off = true;
        return false;
    }
    if (delay_on == 0.0 || on_timer != 0.0)
        return true;
    on_timer = now() + delay_on;
    bindinglog::line(1, {"Delaying turn on ", log_name});
    return false;
}

bool Action::shouldTurnOff()
{
    if (on_only)
        return false;
    if (skip_next_off) {
        skip_next_off = false;
        return false;
    }
    if (!repeat && on_timer != 0.0) {
        // The delayed on step has not happened yet: the off step follows it
        // at the same moment.
        off_timer = on_timer;
        bindinglog::line(1, {"Delayed off because delayed start hasn't happened yet for ", log_name});
        return false;
    }
    if (auto_off != 0.0 && !in_timer)
        return false;
    if (delay_off == 0.0 || off_timer != 0.0)
        return true;
    off_timer = now() + delay_off;
    bindinglog::line(1, {"Delaying turn off ", log_name});
    return false;
}

bool Action::isBlocked()
{
    if (ActionLists::blockedList().contains(this) || ActionLists::bindingGroupBlockedList().contains(this)) {
        skip_next_off = true;
        return true;
    }
    return false;
}

void Action::cancelTimers()
{
    on_timer = 0.0;
    off_timer = 0.0;
    in_timer = false;
    skip_next_off = false;
}

bool Action::parseActionArgument(tavrinXML::Node* node, Action* action)
{
    const std::string& key = node->name;
    const std::string& text = node->text;
    if (key == "off_only") {
        action->off_only = true;
    } else if (key == "on_only") {
        action->on_only = true;
    } else if (key == "delay_on") {
        action->delay_on = durationOf(text);
    } else if (key == "delay_off") {
        action->delay_off = durationOf(text);
    } else if (key == "disable_time") {
        action->disable_time = durationOf(text);
    } else if (key == "repeat") {
        action->repeat = text == "true";
    } else if (key == "repeat_on_duration") {
        action->repeat = true;
        action->repeat_on_duration = tavrinUtils::textToInt(text);
    } else if (key == "repeat_off_duration") {
        action->repeat = true;
        action->repeat_off_duration = tavrinUtils::textToInt(text);
    } else if (key == "auto_off") {
        action->auto_off = durationOf(text);
    } else if (key == "description") {
        if (text.empty()) {
            action->hidden = true;
            action->description = "NULL";
        } else {
            action->description = text;
        }
    } else if (key == "hidden") {
        action->hidden = true;
    } else {
        return false;
    }
    return true;
}
