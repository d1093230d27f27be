#include "engine/bindings/Action.h"

#include "engine/bindings/ActionLists.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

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

// The timer steps join with the action classes; for now an action is simply
// on or off.
void Action::turnOn(Game* game)
{
    on = true;
}

void Action::turnOff(Game* game)
{
    on = false;
}

bool Action::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    return true;
}

std::string Action::getDescription(int skipHidden)
{
    return "Action";
}

bool Action::shouldTurnOn()
{
    if (off_only)
        return false;
    if (isBlocked()) {
        skip_next_off = true;
        return false;
    }
    return true;
}

bool Action::shouldTurnOff()
{
    if (on_only)
        return false;
    if (skip_next_off) {
        skip_next_off = false;
        return false;
    }
    return true;
}

bool Action::isBlocked()
{
    if (ActionLists::blockedList().count(this) != 0 || ActionLists::bindingGroupBlockedList().count(this) != 0) {
        skip_next_off = true;
        return true;
    }
    return false;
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
        action->delay_on = tavrinUtils::textToDouble(text);
    } else if (key == "delay_off") {
        action->delay_off = tavrinUtils::textToDouble(text);
    } else if (key == "disable_time") {
        action->disable_time = tavrinUtils::textToDouble(text);
    } else if (key == "repeat") {
        action->repeat = text == "true";
    } else if (key == "repeat_on_duration") {
        action->repeat = true;
        action->repeat_on_duration = tavrinUtils::textToInt(text);
    } else if (key == "repeat_off_duration") {
        action->repeat = true;
        action->repeat_off_duration = tavrinUtils::textToInt(text);
    } else if (key == "auto_off") {
        action->auto_off = tavrinUtils::textToDouble(text);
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
