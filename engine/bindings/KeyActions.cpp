// The readers and descriptions of the key, mouse-button and wheel actions,
// and the steps of the key, wheel, print-position and on-screen-keyboard
// actions.
#include "engine/bindings/KeyActions.h"

#include <cstdio>

#include "engine/bindings/ActionReading.h"
#include "engine/bindings/KeyActionsSupport.h"
#include "platform/os/OnScreenKeyboard.h"

using actionreading::readChildren;
using keyactions::handlerOf;
using keyactions::releasingHolder;
using tavrinXML::Node;

// key

KeyPressAction::KeyPressAction()
{
    // The constructor sets only the prefix; setting the key appends its name.
    log_name = "KeyPressAction ";
}

// Two forms are accepted: with no children the element's own text is the key; otherwise only a
// which child names it. readChildren handles the other children and reports them with the given
// prefix when the callback returns false.
KeyPressAction* KeyPressAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new KeyPressAction();
    auto setKey = [action](const std::string& text) {
        action->which = text;
        // Each which child appends its name, so with duplicate which children the log name holds
        // every name while which keeps only the last.
        action->log_name += text;
    };
    if (element->children.empty()) {
        setKey(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown key_press action argument ", [&](Node* child) {
        if (child->name != "which")
            return false;
        setKey(child->text);
        return true;
    });
    return action;
}

void KeyPressAction::turnOn(Game* game)
{
    // The base turnOn always runs first; the key event follows only when there is a key name and
    // the game has an output handler.
    Action::turnOn(game);
    IOHandlerBase* handler = handlerOf(game);
    if (!which.empty() && handler != nullptr)
        handler->sendKeyStateFor(this, which.c_str(), 1, 0);
}

void KeyPressAction::turnOff(Game* game)
{
    Action::turnOff(game);
    IOHandlerBase* handler = handlerOf(game);
    // The release is sent through releasingHolder(this), not this action directly, and mirrors the
    // press's empty-key and handler checks.
    if (!which.empty() && handler != nullptr)
        handler->sendKeyStateFor(releasingHolder(this), which.c_str(), 0, 1);
}

std::string KeyPressAction::getDescription(int skipHidden)
{
    // For which "w" the description is based on "Key w".
    return describedAs("Key " + which);
}

// mouse_button

MouseButtonAction::MouseButtonAction()
    : which(-1),
      off_countdown(0),
      on_countdown(0),
      delay_count(0),
      click_pos_x(-1.0f),
      click_pos_y(-1.0f),
      saved_x(-1),
      saved_y(-1)
{
    log_name = "MouseButtonAction ";
}

int MouseButtonAction::buttonFromString(const std::string& text, GameParseErrorStatus& status)
{
    static const char* const kNames[] = {"left", "right", "middle", "xbutton1", "xbutton2"};
    // The index follows the table order: left 0, right 1, middle 2, xbutton1 3, xbutton2 4. An
    // unknown name is reported and gives 0.
    for (int button = 0; button < 5; ++button) {
        if (text == kNames[button])
            return button;
    }
    actionreading::reportUnknown(status, "ERROR: unknown mouse button descriptor ", text);
    return 0;
}

MouseButtonAction* MouseButtonAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new MouseButtonAction();
    auto setButton = [action, &status](const std::string& text) {
        action->which = buttonFromString(text, status);
        // The raw text is appended even when the name was unknown and mapped to left.
        action->log_name += text;
    };
    if (element->children.empty()) {
        setButton(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown mouse_button action argument ", [&](Node* child) {
        if (child->name == "which") {
            setButton(child->text);
        } else if (child->name == "delay_count") {
            action->delay_count = tavrinUtils::textToInt(child->text);
        } else if (child->name == "click_pos") {
            // Both coordinates pass through a two-slot array that starts from the current values,
            // which are -1 unless set earlier.
            float position[2] = {action->click_pos_x, action->click_pos_y};
            numberlist::readNumbers(child->text, position, 2);
            action->click_pos_x = position[0];
            action->click_pos_y = position[1];
        } else {
            return false;
        }
        return true;
    });
    return action;
}

std::string MouseButtonAction::getDescription(int skipHidden)
{
    // Example: which 2 gives "mmb". xbutton1, xbutton2 and the constructor's -1 all give the bare
    // "mb".
    const char* prefix = which == 0 ? "l" : which == 1 ? "r" : which == 2 ? "m" : "";
    return describedAs(std::string(prefix) + "mb");
}

// mouse_wheel

MouseWheelAction::MouseWheelAction() : direction(DIRECTION_NONE)
{
    log_name = "MouseWheelAction ";
}

int MouseWheelAction::directionFromString(const std::string& text, GameParseErrorStatus& status)
{
    if (text == "up")
        return DIRECTION_UP;
    if (text == "down")
        return DIRECTION_DOWN;
    actionreading::reportUnknown(status, "ERROR: unknown mouse wheel direction ", text);
    // An unknown word is reported and gives up. An element without a direction stays at
    // DIRECTION_NONE, and turnOn then sends nothing.
    return DIRECTION_UP;
}

MouseWheelAction* MouseWheelAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new MouseWheelAction();
    auto setDirection = [action, &status](const std::string& text) {
        action->direction = directionFromString(text, status);
        action->log_name += text;
    };
    if (element->children.empty()) {
        setDirection(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown mouse_wheel action argument ", [&](Node* child) {
        if (child->name != "direction")
            return false;
        setDirection(child->text);
        return true;
    });
    return action;
}

void MouseWheelAction::turnOn(Game* game)
{
    Action::turnOn(game);
    IOHandlerBase* handler = handlerOf(game);
    if (handler == nullptr || direction == DIRECTION_NONE)
        return;
    // Down sends -1 and up sends +1, one step each time the action turns on.
    handler->sendMouseWheelMove(direction == DIRECTION_DOWN ? -1 : 1);
}

std::string MouseWheelAction::getDescription(int skipHidden)
{
    // Any direction other than down, including none, is described as "mwu".
    return describedAs(direction == DIRECTION_DOWN ? "mwd" : "mwu");
}

// type_string

TypeStringAction::TypeStringAction()
    : position(-1),
      auto_enter(true),
      held_key_is_text(false),
      chat_key_sent(false),
      next_event(0.0),
      interval(20.0),
      text_delay(-1.0),
      current_interval(20.0)
{
    log_name = "TypeStringAction ";
}

void TypeStringAction::setString(const std::string& text)
{
    string = text;
    // The '\r' depends on auto_enter at the time of this call: an auto_enter child read after the
    // string neither removes nor adds it.
    if (auto_enter)
        string += '\r';
}

TypeStringAction* TypeStringAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new TypeStringAction();
    if (element->children.empty()) {
        action->setString(element->text);
        return action;
    }
    readChildren(*action, element, status, "ERROR: unknown type_string action argument ", [&](Node* child) {
        if (child->name == "string") {
            action->setString(child->text);
        } else if (child->name == "auto_enter") {
            // This affects only string children read after it, because setString appends the '\r'
            // when it runs.
            action->auto_enter = child->text == "true";
        } else if (child->name == "chat_key") {
            action->chat_key = child->text;
        } else if (child->name == "interval") {
            // Kept at single precision.
            action->interval = tavrinUtils::textToFloat(child->text);
        } else {
            return false;
        }
        return true;
    });
    return action;
}

std::string TypeStringAction::getDescription(int skipHidden)
{
    return describedAs("Typestring " + string);
}

// print_mouse_pos

PrintMousePosAction::PrintMousePosAction()
{
    log_name = "PrintMousePosAction ";
}

PrintMousePosAction* PrintMousePosAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new PrintMousePosAction();
    // No children of its own are accepted, so every child goes to readChildren's handling of base
    // keys.
    readChildren(*action, element, status, "ERROR: unknown mouse_enable action argument ", actionreading::noOwnKeys);
    return action;
}

void PrintMousePosAction::turnOn(Game* game)
{
    Action::turnOn(game);
    IOHandlerBase* handler = handlerOf(game);
    // The position is printed only when bindinglog shows level 0, so the mouse and screen are not
    // read at other log levels.
    if (handler == nullptr || !bindinglog::shows(0))
        return;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    handler->getMousePos(&x, &y);
    handler->getPrimaryScreenResolution(&width, &height);
    // A zero or negative resolution would make the division meaningless, so nothing is printed.
    if (width <= 0 || height <= 0)
        return;
    const float fractionX = static_cast<float>(x) / static_cast<float>(width);
    // y is flipped so 0 is the bottom of the screen. Example on 1920x1080: the point (960, 0)
    // prints x 0.5, y 1.0.
    const float fractionY = 1.0f - static_cast<float>(y) / static_cast<float>(height);
    keyactions::logLine(0, log_name, " x ", fractionX, " ", " y ", fractionY);
}

std::string PrintMousePosAction::getDescription(int skipHidden)
{
    return describedAs("Print Mouse Position");
}

// show_on_screen_keyboard

ShowOSKAction::ShowOSKAction() = default;

ShowOSKAction* ShowOSKAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new ShowOSKAction();
    readChildren(*action, element, status, "ERROR: unknown auto_calibrate action argument ", actionreading::noOwnKeys,
                 actionreading::BaseKeys::Refused);
    return action;
}

void ShowOSKAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // A failed launch only prints a line to stdout, flushed at once; the base turnOn has already
    // run, so the action counts as on regardless.
    if (!velkaro::os::onScreenKeyboardLauncher().launch()) {
        std::fputs("CreateProcess failed.\n", stdout);
        std::fflush(stdout);
    }
}

std::string ShowOSKAction::getDescription(int skipHidden)
{
    return describedAs("show on-screen keyboard");
}
