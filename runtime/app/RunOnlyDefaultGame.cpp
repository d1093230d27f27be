/*
 * Tracks whether -default-game still decides one game. apply remembers the row's check state
 * before making the game the default, and keepOwnState puts that state back into what is stored.
 */
#include "runtime/app/RunOnlyDefaultGame.h"

#include "runtime/app/ConfigListModel.h"

bool RunOnlyDefaultGame::apply(ConfigListModel& model)
{
    if (!inForce_)
        return true;
    const int row = model.firstRowOfGame(name_);
    if (row < 0) {
        // A game that no configuration has drops the option for the rest of the run; later calls
        // return true at once.
        inForce_ = false;
        return false;
    }
    ownState_ = model.isChecked(row);
    model.makeDefaultGame(name_);
    return true;
}

void RunOnlyDefaultGame::rowCheckChanged(const std::string& gameName)
{
    if (gameName == name_)
        inForce_ = false;
}

void RunOnlyDefaultGame::keepOwnState(std::vector<std::pair<std::string, bool>>& states) const
{
    if (!inForce_ || !ownState_)
        return;
    for (auto& [gameName, checked] : states) {
        if (gameName == name_)
            checked = *ownState_;
    }
}
