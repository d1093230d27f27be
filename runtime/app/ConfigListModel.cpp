/*
 * A table model of the configuration rows over the engine's games, in which the check box of the
 * game name column stands for a game's enabled state. fill() rebuilds rows_ and checked_ from
 * buildConfigRows under the engine lock. A row's game is found through gameIndexForRow and gameAt,
 * each time in the engine's current list, while gameByName_ keeps the games of the last fill.
 * filling_ stays set from fill() until finishFilling(); while it is set, check changes neither
 * reach the engine nor emit rowCheckChanged. Forcing and releasing go through the engine and the
 * shared releaseForcedGame_ flag, and a selection shows its game's parse errors as errorLines.
 */
#include "runtime/app/ConfigListModel.h"

#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "runtime/app/EngineLock.h"

namespace {

const char* const kHeadings[kConfigColumnCount] = {"Game Name", "Errors",         "Config Name", "Author",
                                                   "Version",   "Schema Version", "Mode"};
constexpr const char* kForcedOff = "FORCED ZVK OFF";

QString lineWithoutEnd(const std::string& text)
{
    QString line = QString::fromStdString(text);
    // Only the line ends at the end are removed: "bad key\r\n" gives "bad key".
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

}  // namespace

ConfigListModel::ConfigListModel(IVelkaroEngine& engine, std::atomic<bool>& releaseForcedGame, QObject* parent)
    : QAbstractTableModel(parent),
      engine_(engine),
      releaseForcedGame_(releaseForcedGame),
      // Game Name sorts descending at its first click, the others ascending.
      sortAscending_(((1u << kConfigColumnCount) - 1) & ~1u)
{
}

int ConfigListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ConfigListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kConfigColumnCount;
}

QVariant ConfigListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole)
        return QString::fromStdString(rows_[row].text(index.column()));
    // A tooltip may be read as markup: the text from the file is made into
    // markup that shows it as it stands.
    if (role == Qt::ToolTipRole)
        return Qt::convertFromPlainText(QString::fromStdString(rows_[row].text(index.column())));
    // Only the game name column has a check box, and its state is read from checked_, not from the
    // engine.
    if (role == Qt::CheckStateRole && index.column() == kGameNameColumn)
        return checked_[row] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ConfigListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != kGameNameColumn)
        return false;
    // Any value other than Qt::Checked unchecks; the change goes through setRowChecked, including
    // its engine side.
    setRowChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ConfigListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kGameNameColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ConfigListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kConfigColumnCount)
        return QString::fromLatin1(kHeadings[section]);
    return {};
}

void ConfigListModel::fill()
{
    EngineLock lock(engineMutex());
    filling_ = true;
    beginResetModel();
    gameByName_.clear();
    std::vector<IGame*> games;
    // buildConfigRows also fills games, which is read below at each row's index, so it has to give
    // one game per row.
    rows_ = buildConfigRows(engine_, &games);
    checked_.assign(rows_.size(), false);
    for (size_t i = 0; i < rows_.size(); ++i) {
        checked_[i] = rows_[i].enabled;
        // The first row of a name keeps it.
        gameByName_.emplace(games[i]->getGameName(), games[i]);
    }
    endResetModel();
}

void ConfigListModel::finishFilling()
{
    filling_ = false;
}

IGame* ConfigListModel::gameAt(int index) const
{
    if (index < 0)
        return nullptr;
    // Indexes refer to the engine's current game list, fetched again on each call; -1 or an index
    // past its end gives null.
    const std::vector<IGame*> games = engine_.getGameList();
    return static_cast<size_t>(index) < games.size() ? games[static_cast<size_t>(index)] : nullptr;
}

int ConfigListModel::gameIndexForRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    EngineLock lock(engineMutex());
    return ::gameIndexForRow(engine_, rows_[static_cast<size_t>(row)]);
}

void ConfigListModel::setCheckState(int row, bool checked)
{
    // An unchanged state emits nothing. The row is not range-checked here; callers check it.
    if (checked_[static_cast<size_t>(row)] == checked)
        return;
    checked_[static_cast<size_t>(row)] = checked;
    const QModelIndex cell = index(row, kGameNameColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    // While filling, only the view hears of the change.
    if (!filling_)
        emit rowCheckChanged(rows_[static_cast<size_t>(row)].gameName);
}

int ConfigListModel::firstRowOfGame(const std::string& gameName) const
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].gameName == gameName)
            return static_cast<int>(i);
    }
    return -1;
}

void ConfigListModel::applyStoredEnabledState(const std::string& gameName, bool enabled)
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Only the first row of that game name is set.
        if (rows_[i].gameName == gameName) {
            setCheckState(static_cast<int>(i), enabled);
            break;
        }
    }
    const auto found = gameByName_.find(gameName);
    if (found == gameByName_.end())
        return;
    EngineLock lock(engineMutex());
    IGame* game = found->second;
    // Enabling the default game makes it the active game (which starts it at
    // start-up), over a forced game too: while a game is forced, a game whose
    // stored state is the one it has is left alone, so a configuration forced
    // by its file stays active.
    if (game->getEnabled() != enabled || !engine_.isForcedGame())
        game->setEnabled(enabled);
    if (!enabled)
        return;
    // A game valid for "globalZVK" becomes the global game; otherwise one valid for "default"
    // becomes the default game, checked in that order.
    if (game->isValidForExeName("globalZVK"))
        engine_.setGlobalGame(game);
    else if (game->isValidForExeName("default"))
        engine_.setDefaultGame(game);
}

void ConfigListModel::makeDefaultGame(const std::string& gameName)
{
    const auto found = gameByName_.find(gameName);
    if (found == gameByName_.end())
        return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Unlike applyStoredEnabledState, this checks every row of the name.
        if (rows_[i].gameName == gameName)
            setCheckState(static_cast<int>(i), true);
    }
    EngineLock lock(engineMutex());
    found->second->setEnabled(true);
    engine_.setDefaultGame(found->second);
}

void ConfigListModel::setForcedLook(bool forced)
{
    if (forcedLook_ == forced)
        return;
    forcedLook_ = forced;
    emit forcedLookChanged(forced);
}

void ConfigListModel::setErrorLines(QStringList lines)
{
    errorLines_ = std::move(lines);
    emit errorLinesChanged();
}

void ConfigListModel::addGameErrors(QStringList& lines, IGame* game) const
{
    if (game == nullptr)
        return;
    const GameParseErrorStatus status = static_cast<Game*>(game)->getParseErrorStatus();
    for (const std::string& text : status.errors)
        lines.append(lineWithoutEnd(text));
}

void ConfigListModel::releaseForcedGame(bool addLine)
{
    setForcedLook(false);
    // Here the flag is only set; the engine's release is left to whoever reads releaseForcedGame_,
    // the tick according to forceRow's comment.
    VelkaroEngine::DebugLog(kForcedOff, 0);
    if (addLine)
        setErrorLines(QStringList{QString::fromLatin1(kForcedOff)});
    releaseForcedGame_.store(true);
}

void ConfigListModel::uncheckRowOf(IGame* game)
{
    const std::string configName = game->getConfigName();
    const std::string gameName = game->getGameName();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].configName == configName && rows_[i].gameName == gameName) {
            setCheckState(static_cast<int>(i), false);
            return;
        }
    }
}

void ConfigListModel::setRowChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    setCheckState(row, checked);
    if (filling_)
        return;
    EngineLock lock(engineMutex());
    // The engine side runs under the lock after the check box already shows the new state; a row
    // without a game stops here with its box changed.
    IGame* game = gameAt(gameIndexForRow(row));
    if (game == nullptr)
        return;
    // Any check change by the user first ends a forced game.
    if (engine_.isForcedGame())
        releaseForcedGame(false);

    if (game->getEnabled() != checked) {
        const std::string name = game->getGameName();
        if (checked) {
            VelkaroEngine::DebugLog("Enabled game \"" + name + "\"", 0);
            game->setEnabled(true);
            if (game->isValidForExeName("globalZVK"))
                engine_.setGlobalGame(game);
            else if (game->isValidForExeName("default"))
                engine_.setDefaultGame(game);
            // At most one configuration per mode for an executable.
            const std::vector<std::string> exeNames = game->getExeNames();
            if (!exeNames.empty()) {
                // Only the first exe name is looked up. Example: when A is checked and its first
                // exe name also lists B in the same mode, B is disabled and its row unchecked;
                // games of another mode stay enabled.
                for (IGame* other : engine_.getGamesByExeName(exeNames.front())) {
                    if (other == game || other->getGameMode() != game->getGameMode())
                        continue;
                    other->setEnabled(false);
                    uncheckRowOf(other);
                }
            }
        } else {
            game->setEnabled(false);
            VelkaroEngine::DebugLog("Disabled game \"" + name + "\"", 0);
        }
    }
    // The row's parse errors replace the shown lines after both checking and unchecking.
    QStringList lines;
    addGameErrors(lines, game);
    setErrorLines(std::move(lines));
}

void ConfigListModel::currentRowChanged(int row)
{
    // Selection changes made while filling are ignored.
    if (filling_)
        return;
    EngineLock lock(engineMutex());
    IGame* game = gameAt(gameIndexForRow(row));
    if (game == nullptr)
        return;
    if (engine_.isForcedGame())
        releaseForcedGame(false);
    QStringList lines;
    addGameErrors(lines, game);
    setErrorLines(std::move(lines));
}

void ConfigListModel::rowClicked(int row)
{
    EngineLock lock(engineMutex());
    QStringList lines;
    // A click always sets the lines and adds the forced-off line when it ended a force, while
    // currentRowChanged leaves the lines alone for a row without a game.
    if (engine_.isForcedGame()) {
        releaseForcedGame(false);
        lines.append(QString::fromLatin1(kForcedOff));
    }
    addGameErrors(lines, gameAt(gameIndexForRow(row)));
    setErrorLines(std::move(lines));
}

bool ConfigListModel::isRowForced(int row) const
{
    EngineLock lock(engineMutex());
    IGame* game = gameAt(gameIndexForRow(row));
    return game != nullptr && engine_.isForcedGame() && engine_.getActiveGame() == game;
}

void ConfigListModel::forceRow(int row)
{
    EngineLock lock(engineMutex());
    const int index = gameIndexForRow(row);
    IGame* game = gameAt(index);
    if (game == nullptr)
        return;
    // Forcing the row that is already forced and active releases it instead, so the action
    // toggles.
    if (engine_.isForcedGame() && engine_.getActiveGame() == game) {
        releaseForcedGame(true);
        return;
    }
    // Also the game that was chosen automatically is forced: it then stays
    // active whatever window comes to the front. A release still waiting for
    // the tick would end this force at once: it is dropped.
    releaseForcedGame_.store(false);
    engine_.setForceGame(index);
    const std::string line = "FORCED ZVK ON: " + game->getGameName();
    VelkaroEngine::DebugLog(line, 0);
    setErrorLines(QStringList{QString::fromStdString(line)});
    setForcedLook(true);
}

void ConfigListModel::releaseForcedForRescan()
{
    EngineLock lock(engineMutex());
    if (!engine_.isForcedGame())
        return;
    // This release is also printed on standard output, unlike the others.
    std::printf("%s\n", kForcedOff);
    std::fflush(stdout);
    releaseForcedGame(true);
}

void ConfigListModel::checkPendingConfigAnew()
{
    if (pendingConfigName_.empty())
        return;
    // Cleared before the loop so that the name is acted on once.
    const std::string name = pendingConfigName_;
    pendingConfigName_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].configName != name)
            continue;
        // Unchecked and then checked, so that both changes pass setCheckState even when the row
        // was already checked; the checking pass then runs the enabling path, which disables other
        // games of the same mode. Before finishFilling has run, neither pass reaches the engine.
        setRowChecked(static_cast<int>(i), false);
        setRowChecked(static_cast<int>(i), true);
    }
}

void ConfigListModel::sortByColumn(int column)
{
    if (column < 0 || column >= kConfigColumnCount)
        return;
    const bool ascending = (sortAscending_ >> column) & 1u;
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps rows that compare equal in their present order, so sorting by one column
    // and then another nests the orders.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int result = compareConfigRows(rows_[a], rows_[b], column);
        return ascending ? result < 0 : result > 0;
    });
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<ConfigRow> rows;
    std::vector<bool> checked;
    // newRowOf maps each old row to its new one: if order is {2,0,1}, old row 2 becomes row 0 and
    // newRowOf is {1,2,0}.
    std::vector<int> newRowOf(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rows.push_back(std::move(rows_[order[i]]));
        checked.push_back(checked_[order[i]]);
        newRowOf[order[i]] = static_cast<int>(i);
    }
    rows_ = std::move(rows);
    checked_ = std::move(checked);
    QModelIndexList after;
    // Persistent indexes, such as the view's selection and current row, follow their rows to their
    // new places.
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[static_cast<size_t>(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
    // Example: an ascending sort on column 2 leaves every bit but bit 2 set, so the next click on
    // column 2 sorts descending, and a descending sort sets bit 2 again. Every other column goes
    // back to ascending.
    sortAscending_ = ((1u << kConfigColumnCount) - 1) & ~(1u << column);
    if (!ascending)
        sortAscending_ |= 1u << column;
}

std::vector<std::pair<std::string, bool>> ConfigListModel::checkStates() const
{
    std::vector<std::pair<std::string, bool>> states;
    states.reserve(rows_.size());
    // One pair per row, so a game name with several rows appears several times.
    for (size_t i = 0; i < rows_.size(); ++i)
        states.emplace_back(rows_[i].gameName, checked_[i]);
    return states;
}
