// The steps every grid shares: finding the cell under the pointer inside the
// foreground window's client area, moving the cursor to a cell's centre, the
// vibration at a change of cell and the pointer's return after the grid.
#include <algorithm>
#include <cmath>

#include "engine/bindings/GridActions.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/os/WindowSystem.h"
#include "platform/tavrin/tavrin.h"

namespace {

// Highest fraction of the client area a cell is looked up for, so that the
// right and bottom edges still fall into the last column and row.
constexpr float kHighestFraction = 0.999f;

}  // namespace

void GridAction::findCell(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    Action::update(game, frame, params);

    // The window system keeps the foreground window's rectangle, so this asks
    // the display nothing.
    velkaro::os::IWindowSystem& windows = velkaro::os::windowSystem();
    const velkaro::os::WindowId window = windows.foregroundWindow();
    velkaro::os::WindowRect rect;
    if (window != 0 && windows.clientRect(window, rect)) {
        client_left = rect.x;
        client_top = rect.y;
        client_right = rect.x + rect.width;
        client_bottom = rect.y + rect.height;
        client_width = rect.width;
        client_height = rect.height;
    }

    int screenWidth = 0;
    int screenHeight = 0;
    if (IOHandlerBase* io = game->getIOHandler())
        io->getPrimaryScreenResolution(&screenWidth, &screenHeight);

    // Pointer position as fractions from the left and from the top.
    float fx = 0.0f;
    float fy = 0.0f;
    if (MousePointer* pointer = game->getMousePointer()) {
        fx = pointer->last_abs_x;
        fy = 1.0f - pointer->last_abs_y;
    }

    column = -1;
    row = -1;
    if (num_cols <= 0 || num_rows <= 0 || client_width <= 0 || client_height <= 0)
        return;
    float cx = (static_cast<float>(screenWidth) * fx - static_cast<float>(client_left)) /
               static_cast<float>(client_width);
    float cy = (static_cast<float>(screenHeight) * fy - static_cast<float>(client_top)) /
               static_cast<float>(client_height);
    if (!std::isfinite(cx) || !std::isfinite(cy))
        return;
    cx = std::clamp(cx, 0.0f, kHighestFraction);
    cy = std::clamp(cy, 0.0f, kHighestFraction);
    // Single-precision products of large counts may round up to the count.
    column = std::min(static_cast<int>(std::floor(static_cast<float>(num_cols) * cx)), num_cols - 1);
    row = std::min(static_cast<int>(std::floor(static_cast<float>(num_rows) * cy)), num_rows - 1);
}

int GridAction::cellIndex(std::size_t count) const
{
    if (!hasCell() || column >= num_cols || row >= num_rows)
        return -1;
    const long long index = static_cast<long long>(row) * num_cols + column;
    return index < static_cast<long long>(count) ? static_cast<int>(index) : -1;
}

void GridAction::moveToCell(IOHandlerBase* io) const
{
    if (io == nullptr || !hasCell())
        return;
    const float x = static_cast<float>(client_width) * (static_cast<float>(column) + 0.5f) /
                        static_cast<float>(num_cols) +
                    static_cast<float>(client_left);
    const float y = static_cast<float>(client_height) * (static_cast<float>(row) + 0.5f) /
                        static_cast<float>(num_rows) +
                    static_cast<float>(client_top);
    int screenWidth = 0;
    int screenHeight = 0;
    io->getPrimaryScreenResolution(&screenWidth, &screenHeight);
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    io->sendAbsoluteMouseMove(x / static_cast<float>(screenWidth), 1.0f - y / static_cast<float>(screenHeight));
}

void GridAction::markCellVisited()
{
    if (last_column >= 0)
        tavrinTriggerVibration(0, 8, 0);
    last_column = column;
    last_row = row;
}

void GridAction::applyPendingPointerOn(Game* game)
{
    if (!pointer_on_pending)
        return;
    pointer_on_pending = false;
    if (MousePointer* pointer = game->getMousePointer())
        switchPointerOn(pointer);
}
