// The configuration list as a table model: one row per visible game with its
// seven column texts and a check box (checked: the game is enabled), the
// rules of checking and unchecking, the list's sorting, forcing a game, and
// the error lines shown under the list. Views show it; every change of the
// engine goes through it, under the engine lock.
//
// Filling: fill() rebuilds the rows from the engine's games; until
// finishFilling() check changes only set the check boxes (the stored enabled
// states are applied then), afterwards a check change runs the rules.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/app/ConfigRows.h"

class IGame;
class IVelkaroEngine;

class ConfigListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A release of the forced game is requested by setting
    // `releaseForcedGame`, which the tick serves under the engine lock.
    ConfigListModel(IVelkaroEngine& engine, std::atomic<bool>& releaseForcedGame, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rebuilds the rows and the game-by-name map from the engine's games and
    // starts the filling state.
    void fill();
    void finishFilling();

    // A stored enabled state (value name = game name): the first row with
    // exactly that game name gets the check box, and the game of that name is
    // enabled or disabled; an enabled game that is for "globalZVK" becomes
    // the global game, else one for "default" the default game.
    void applyStoredEnabledState(const std::string& gameName, bool enabled);
    // The game of exactly that name is enabled, gets its check box and
    // becomes the default game, whatever its executable names; a name no
    // game has changes nothing.
    void makeDefaultGame(const std::string& gameName);

    // The user checked or unchecked a row (also through setData): a forced
    // game is released; checking enables the game (and makes it the global
    // or default game when it is for "globalZVK" or "default") and disables
    // the other games of the same first executable name and the same mode,
    // unchecking their rows; unchecking disables it. The error lines become
    // the game's error texts.
    void setRowChecked(int row, bool checked);
    // The current row changed (selection or focus): a forced game is
    // released and the error lines become the row's game's error texts.
    void currentRowChanged(int row);
    // A click on the list (row -1: beside the rows): the error lines are
    // emptied, a forced game is released, and the clicked row's error texts
    // are shown.
    void rowClicked(int row);
    // Force on a row: when its game is the forced active game, the force is
    // released; otherwise the game is forced.
    void forceRow(int row);
    // The game of the row is the active game and a game is forced (the
    // context menu's check mark).
    bool isRowForced(int row) const;

    // Sorts by a column, ascending when the column's direction bit is set,
    // then flips that bit and sets the others.
    void sortByColumn(int column);

    // A rescan is about to reload the games: a forced game is released.
    void releaseForcedForRescan();

    // After the next rescan the rows of this config name are checked anew.
    void setPendingConfigName(const std::string& configName) { pendingConfigName_ = configName; }
    // Checks the pending config name's rows off and on again (the rules run),
    // then forgets the name.
    void checkPendingConfigAnew();

    // Index in the engine's game list of the row's game; -1 for none.
    int gameIndexForRow(int row) const;
    // The first row whose game has exactly that name; -1 for none.
    int firstRowOfGame(const std::string& gameName) const;
    const ConfigRow& row(int row) const { return rows_.at(static_cast<size_t>(row)); }
    bool isChecked(int row) const { return checked_.at(static_cast<size_t>(row)); }
    // Every row's game name with its check box, in row order.
    std::vector<std::pair<std::string, bool>> checkStates() const;

    const QStringList& errorLines() const { return errorLines_; }
    // The list shows that a game is forced (dark grey).
    bool forcedLook() const { return forcedLook_; }

signals:
    void errorLinesChanged();
    // A row's check box changed after filling: the user checked or unchecked
    // it, or the rules of a user's check did.
    void rowCheckChanged(const std::string& gameName);
    void forcedLookChanged(bool forced);

private:
    IGame* gameAt(int index) const;
    void releaseForcedGame(bool addLine);
    void setForcedLook(bool forced);
    void setErrorLines(QStringList lines);
    void addGameErrors(QStringList& lines, IGame* game) const;
    void uncheckRowOf(IGame* game);
    void setCheckState(int row, bool checked);

    IVelkaroEngine& engine_;
    std::atomic<bool>& releaseForcedGame_;
    std::vector<ConfigRow> rows_;
    std::vector<bool> checked_;
    std::map<std::string, IGame*> gameByName_;
    unsigned sortAscending_;  // one bit per column
    bool filling_ = false;
    bool forcedLook_ = false;
    QStringList errorLines_;
    std::string pendingConfigName_;
};
