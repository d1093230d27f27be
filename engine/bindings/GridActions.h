// Grid actions: the foreground window's client area is divided into columns
// and rows, the pointer picks a cell while the binding holds, and the picked
// cell acts when the binding lets go. click_grid (ClickGridAction) clicks at
// the cell's stored position, key_grid (KeyGridAction) presses the cell's key,
// action_grid (ActionGridAction) runs the cell's action. They keep the base
// description ("Action") and log name ("Action ").
//
// While the grid is active its pointer is off; the cell under the pointer's
// position (last_abs_x, last_abs_y) is tracked, the cursor jumps to each new
// cell and controller 0 vibrates briefly at every change after the first.
// The cell list of a grid is in row order from the top-left cell: cell
// (column, row) is entry row * num_cols + column; a cell without an entry
// does nothing. A grid without columns or rows, or a client area without
// width or height, has no cell at all.
//
// What a grid sends when its binding lets go is finished over the next frames
// (a button or key released, the pointer switched on again). When its binding
// is forced off (the game stops), cancelTimers releases at once; the pointer
// comes back only with the grid's next update, so a stopped game leaves its
// pointer, and the system mouse settings, alone.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/bindings/Action.h"
#include "platform/tavrin_utils/controller_manager.h"

class GameParseErrorStatus;
class IOHandlerBase;
class TypeStringAction;

class GridAction : public Action {
public:
    // Reads controller, num_cols and num_rows; false for any other element
    // (which the class reader then offers to the base keys).
    bool parseGridArgument(tavrinXML::Node* node);

    // Stored; used by no step. CONTROLLER_INVALID until read.
    tavrinUtils::controller_desc controller;
    // 0 until read: a grid without columns or rows has no cell.
    int num_cols;
    int num_rows;
    // The current cell (row 0 at the top, column 0 at the left); -1: none.
    int column;
    int row;
    // The cell the cursor was last moved to since the on step; -1: none.
    int last_column;
    int last_row;
    bool active;
    // The foreground window's client area, in screen pixels.
    int client_width;
    int client_height;
    int client_left;
    int client_top;
    int client_right;
    int client_bottom;

protected:
    GridAction();
    // Reports "<what> expected N cells. Got M" when the list's length differs
    // from num_cols × num_rows.
    void checkCellCount(std::size_t count, const char* what, GameParseErrorStatus& status) const;

    // The cell step: the base timer step, the client area of the foreground
    // window (kept when it cannot be read), then the cell under the pointer's
    // position (the top-left cell without a pointer). No cell (-1, -1) when
    // the grid or the client area has no size.
    void findCell(Game* game, _tavrinAllControllerData* frame, GlobalParams* params);
    bool hasCell() const { return column >= 0 && row >= 0; }
    bool cellChanged() const { return column != last_column || row != last_row; }
    // The current cell's entry in a list of count entries; -1 when there is
    // no cell or the list has no such entry.
    int cellIndex(std::size_t count) const;
    // The cursor to the centre of the current cell.
    void moveToCell(IOHandlerBase* io) const;
    // A short pulse on controller 0 unless the cell is the first since the
    // on step; then the current cell becomes the last one.
    void markCellVisited();

    // The pointer switch-on that an off step asks for is done by the update
    // that follows it in the same frame, so that a game stopping with the
    // grid held leaves its pointer (and the system mouse settings) off.
    void requestPointerOn() { pointer_on_pending = true; }
    void applyPendingPointerOn(Game* game);

    // The game of the latest step: cancelTimers has no game of its own.
    Game* owner_game;
    bool pointer_on_pending;
};

class ClickGridAction : public GridAction {
public:
    enum Pin { PIN_TOP_LEFT, PIN_TOP_RIGHT, PIN_BOTTOM_LEFT, PIN_BOTTOM_RIGHT, PIN_TOP_CENTER, PIN_BOTTOM_CENTER };
    enum AspectMode { SCALE_HORIZ = 0, SCALE_VERT = 1, SCALE_FIXED = 2, SCALE_UNIFORM = 3 };

    ClickGridAction();
    static ClickGridAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // Reads a click_pos_list element: pos pairs, the reference resolution and
    // the aspect mode; other children are skipped.
    void parsePosList(tavrinXML::Node* element, GameParseErrorStatus& status);
    // Unknown texts are reported and give bottom_right.
    static int pinFromString(const std::string& text, GameParseErrorStatus& status);
    // Unknown texts are reported and give scale_vert.
    static int aspectModeFromString(const std::string& text, GameParseErrorStatus& status);

    // Active: the pointer off, its position saved.
    void turnOn(Game* game) override;
    // Presses the button where the cursor stands; the release follows on the
    // next frame, the pointer's return four frames after the press.
    void turnOff(Game* game) override;
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Releases a button still down; the pointer's return waits for the next
    // update.
    void cancelTimers() override;

    // The cell's stored position corrected for the client area's size and
    // aspect: fractions of the primary screen, y from the bottom. False when
    // the cell has no position or the result is no number.
    bool clickPosition(IOHandlerBase* io, int index, float& x, float& y) const;

    // Button 0..4 as the mouse_button action names them; -1: no click.
    int mouse_button;
    int pin;
    // Fractions of the reference display, x from the left, y from the bottom,
    // in row order from the top-left cell.
    std::vector<std::pair<float, float>> positions;
    float horizontal_resolution;
    float vertical_resolution;
    int change_aspect_mode;
    float saved_pointer_x;
    float saved_pointer_y;
    // Frames left of the click: the release at 3, the pointer's return at 0.
    int countdown;

private:
    // sendMouseClick's code of mouse_button: 1 left, 2 right, 3 middle; 0
    // for the x buttons and for no button.
    int buttonCode() const;
};

class KeyGridAction : public GridAction {
public:
    KeyGridAction();
    static KeyGridAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // Reads a key_list element: the text of every key child, in order.
    void parseKeyList(tavrinXML::Node* element, GameParseErrorStatus& status);

    // Active: the pointer off.
    void turnOn(Game* game) override;
    // Presses the current cell's key (a key still held from before is
    // released first); the release follows three frames later.
    void turnOff(Game* game) override;
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Releases a key still held.
    void cancelTimers() override;

    std::vector<std::string> keys;
    // The key pressed by the latest off step; empty: none.
    std::string held_key;
    // Frames until held_key is released.
    int countdown;

private:
    void releaseHeldKey(IOHandlerBase* io);
};

class ActionGridAction : public GridAction {
public:
    ActionGridAction();
    // Destroys the cell actions.
    ~ActionGridAction() override;
    static ActionGridAction* createFromXML(tavrinXML::Node* element, GameParseErrorStatus& status);
    // Reads an action_list element through the action factory, replacing
    // (and destroying) the cell actions held so far.
    void parseActionList(tavrinXML::Node* element, GameParseErrorStatus& status);

    // Active: the pointer off, unless a cell's text is still being typed.
    void turnOn(Game* game) override;
    // Turns the current cell's action on directly (a text cell takes the
    // grid's interval and text delay); its off step follows in the same
    // frame's update. Nothing while a text is still being typed.
    void turnOff(Game* game) override;
    bool update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params) override;
    // Turns a cell action still on off, and ends the cell actions' timers.
    void cancelTimers() override;

    // Owned.
    std::vector<Action*> cell_actions;
    // Milliseconds; given to a text cell when 0 or more.
    double interval;
    double delay_string;
    // One of cell_actions, or null.
    Action* current_cell_action;
    // current_cell_action when it types a text, else null.
    TypeStringAction* current_text_action;
    int countdown;
    // The current cell action is a text still being typed.
    bool busy;

private:
    void destroyCellActions();
};
