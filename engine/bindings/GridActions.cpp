/*
 * Parses the XML of the three grid actions into their fields. Each createFromXML allocates the
 * action and hands every child element to readChildren with a lambda. The lambda handles the
 * action's own keys and passes the rest to parseGridArgument, whose false leaves the element to
 * the reader. Each list parser replaces the list held so far and then checks its length with
 * checkCellCount. That check uses num_cols and num_rows as read up to that point, so a list
 * element placed before the size elements is checked against 0 cells or a partial count.
 */
#include "engine/bindings/GridActions.h"

#include "engine/bindings/ActionFactory.h"
#include "engine/bindings/ActionReading.h"
#include "engine/bindings/KeyActions.h"

using actionreading::readChildren;
using tavrinXML::Node;

// GridAction

GridAction::GridAction()
    : controller(tavrinUtils::CONTROLLER_INVALID),
      num_cols(0),
      num_rows(0),
      column(-1),
      row(-1),
      last_column(-1),
      last_row(-1),
      active(false),
      client_width(0),
      client_height(0),
      client_left(0),
      client_top(0),
      client_right(0),
      client_bottom(0),
      owner_game(nullptr),
      pointer_on_pending(false)
{
}

// True tells readChildren the element was taken; the numbers go through textToInt and the
// controller through the controller manager's name lookup.
bool GridAction::parseGridArgument(Node* node)
{
    if (node->name == "controller")
        controller = tavrinUtils::controller_manager::controllerDescFromString(node->text);
    else if (node->name == "num_cols")
        num_cols = tavrinUtils::textToInt(node->text);
    else if (node->name == "num_rows")
        num_rows = tavrinUtils::textToInt(node->text);
    else
        return false;
    return true;
}

void GridAction::checkCellCount(std::size_t count, const char* what, GameParseErrorStatus& status) const
{
    // The product is formed in long long so that large counts such as 100000 × 100000 cannot
    // overflow int. For example, 3 rows × 4 columns expects 12, and a list of 11 reports "expected
    // 12 cells. Got 11".
    const long long expected = static_cast<long long>(num_rows) * num_cols;
    if (expected == static_cast<long long>(count))
        return;
    status.addError(std::string(what) + std::to_string(expected) + " cells. Got " + std::to_string(count) + "\n");
}

// click_grid

ClickGridAction::ClickGridAction()
    : mouse_button(-1),
      pin(PIN_BOTTOM_RIGHT),
      horizontal_resolution(1920.0f),
      vertical_resolution(1080.0f),
      change_aspect_mode(SCALE_HORIZ),
      saved_pointer_x(0.0f),
      saved_pointer_y(0.0f),
      countdown(0)
{
}

int ClickGridAction::pinFromString(const std::string& text, GameParseErrorStatus& status)
{
    // The loop indexes kNames by the enum value from PIN_TOP_LEFT to PIN_BOTTOM_CENTER, so this
    // order must match Pin: "top_center" matches at index 4, which is PIN_TOP_CENTER.
    static const char* const kNames[] = {"top_left",     "top_right",  "bottom_left",
                                         "bottom_right", "top_center", "bottom_center"};
    for (int value = PIN_TOP_LEFT; value <= PIN_BOTTOM_CENTER; ++value) {
        if (text == kNames[value])
            return value;
    }
    actionreading::reportUnknown(status, "ClickGridAction: unknown grid pin type ", text);
    // This is the same pin the constructor starts with, so an unknown word and an absent pin
    // element end alike.
    return PIN_BOTTOM_RIGHT;
}

int ClickGridAction::aspectModeFromString(const std::string& text, GameParseErrorStatus& status)
{
    if (text == "scale_horiz")
        return SCALE_HORIZ;
    if (text == "scale_vert" || text == "scale_by_vertical")
        return SCALE_VERT;
    if (text == "scale_fixed")
        return SCALE_FIXED;
    if (text == "scale_uniform")
        return SCALE_UNIFORM;
    actionreading::reportUnknown(status, "ClickGridAction: unknown change aspect mode ", text);
    // An unknown word gives scale_vert, while an absent change_aspect_mode keeps the constructor's
    // scale_horiz.
    return SCALE_VERT;
}

void ClickGridAction::parsePosList(Node* element, GameParseErrorStatus& status)
{
    // Clearing first means a second click_pos_list replaces the positions rather than adding to
    // them.
    positions.clear();
    for (Node* child : element->children) {
        if (child->name == "pos") {
            float position[2] = {0.0f, 0.0f};
            numberlist::readNumbers(child->text, position, 2);
            positions.emplace_back(position[0], position[1]);
        } else if (child->name == "horizontal_resolution") {
            // The resolutions are read as whole numbers and stored as floats.
            horizontal_resolution = static_cast<float>(tavrinUtils::textToInt(child->text));
        } else if (child->name == "vertical_resolution") {
            vertical_resolution = static_cast<float>(tavrinUtils::textToInt(child->text));
        } else if (child->name == "change_aspect_mode") {
            change_aspect_mode = aspectModeFromString(child->text, status);
        }
    }
    checkCellCount(positions.size(), "Error parsing click_grid pos list, expected ", status);
}

ClickGridAction* ClickGridAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new ClickGridAction();
    readChildren(*action, element, status, "ERROR: unknown click_grid action argument ", [&](Node* child) {
        if (child->name == "mouse_button")
            action->mouse_button = MouseButtonAction::buttonFromString(child->text, status);
        else if (child->name == "pin")
            action->pin = pinFromString(child->text, status);
        else if (child->name == "click_pos_list")
            action->parsePosList(child, status);
        else
            return action->parseGridArgument(child);
        return true;
    });
    return action;
}

// key_grid

KeyGridAction::KeyGridAction() : countdown(0) {}

void KeyGridAction::parseKeyList(Node* element, GameParseErrorStatus& status)
{
    keys.clear();
    for (Node* child : element->children) {
        if (child->name == "key")
            keys.push_back(child->text);
    }
    // The key grid reports its count with the click grid's words.
    checkCellCount(keys.size(), "Error parsing click_grid pos list, expected ", status);
}

KeyGridAction* KeyGridAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new KeyGridAction();
    // Only key_list is this action's own key; everything else is tried as a grid argument.
    readChildren(*action, element, status, "ERROR: unknown key_grid action argument ", [&](Node* child) {
        if (child->name == "key_list") {
            action->parseKeyList(child, status);
            return true;
        }
        return action->parseGridArgument(child);
    });
    return action;
}

// action_grid

ActionGridAction::ActionGridAction()
    : interval(20.0),
      delay_string(35.0),
      current_cell_action(nullptr),
      current_text_action(nullptr),
      countdown(0),
      busy(false)
{
}

ActionGridAction::~ActionGridAction()
{
    destroyCellActions();
}

void ActionGridAction::destroyCellActions()
{
    // The current pointers and the typing state are cleared before the deletes, so no field is
    // left pointing at a freed cell action.
    current_cell_action = nullptr;
    current_text_action = nullptr;
    countdown = 0;
    busy = false;
    for (Action* action : cell_actions)
        delete action;
    cell_actions.clear();
}

void ActionGridAction::parseActionList(Node* element, GameParseErrorStatus& status)
{
    // Destroying first keeps a repeated action_list from leaving the earlier actions undeleted.
    destroyCellActions();
    for (Node* child : element->children) {
        // A child the factory cannot build is skipped, so later cells move up one entry. In a 2×2
        // grid whose third child fails, the fourth action lands at entry 2, which is cell (0, 1),
        // and the check reports "expected 4 cells. Got 3".
        if (Action* action = createAction(child, status))
            cell_actions.push_back(action);
    }
    checkCellCount(cell_actions.size(), "Error parsing action_grid action list, expected ", status);
}

ActionGridAction* ActionGridAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new ActionGridAction();
    readChildren(*action, element, status, "ERROR: unknown action_grid action argument ", [&](Node* child) {
        if (child->name == "action_list")
            action->parseActionList(child, status);
        else if (child->name == "delay_string")
            action->delay_string = tavrinUtils::textToFloat(child->text);
        else if (child->name == "interval")
            action->interval = tavrinUtils::textToFloat(child->text);
        else
            return action->parseGridArgument(child);
        return true;
    });
    return action;
}
