// "-default-game NAME" (the demo run of "make run"): the game NAME is enabled
// and plays as the default game for this run only. What is stored for it is
// the user's own state (the one it had before the option was applied), until
// the user checks or unchecks its row: from then on the row is the user's
// like any other, what the user chose is stored, and a rescan keeps it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ConfigListModel;

class RunOnlyDefaultGame {
public:
    explicit RunOnlyDefaultGame(std::string gameName) : name_(std::move(gameName)) {}

    const std::string& gameName() const { return name_; }
    // The option still decides the game's state (not taken back by the user,
    // and its game was found).
    bool inForce() const { return inForce_; }

    // After the stored states are applied (start-up and every rescan), while
    // in force: the game's own state is kept and the game is made the
    // default game. False when no configuration has the game: the option is
    // dropped then, for the rest of the run.
    bool apply(ConfigListModel& model);
    // A row's check box changed after filling: a change of this game's row
    // hands the game back to the user.
    void rowCheckChanged(const std::string& gameName);
    // The states to store (every row's game name and check box): this game
    // gets its own state back while the option is in force. Before the
    // option was first applied (a first run stores its defaults first) the
    // rows hold the user's own states, which are stored as they are.
    void keepOwnState(std::vector<std::pair<std::string, bool>>& states) const;

private:
    std::string name_;
    bool inForce_ = true;
    // The game's state before the option last changed it; none before the
    // option was applied.
    std::optional<bool> ownState_;
};
