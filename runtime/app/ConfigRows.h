// The rows of the configuration list: one per visible game of the engine, in
// the engine's game order, with the texts of the seven columns.
#pragma once

#include <string>
#include <vector>

class IGame;
class IVelkaroEngine;

enum ConfigColumn {
    kGameNameColumn = 0,
    kErrorsColumn,
    kConfigNameColumn,
    kAuthorColumn,
    kVersionColumn,
    kSchemaVersionColumn,
    kModeColumn,
    kConfigColumnCount
};

struct ConfigRow {
    bool enabled = false;  // the game's enabled state when the row was made
    std::string gameName;
    std::string errors;  // "Yes N" (N error texts) or "No"
    std::string configName;
    std::string author;
    std::string version;        // two significant digits: 1, 1.2, 12
    std::string schemaVersion;  // the same form
    std::string mode;           // fps games only: Mouselook, Freelook, ...

    // The text of a column.
    const std::string& text(int column) const;
};

// A row text is at most this many bytes; longer texts are cut at a character
// boundary.
inline constexpr size_t kMaxRowTextBytes = 1023;

// One row per game that is not invisible, in the engine's order; each game's
// row stands at the same position in `gamesOut` (when given). The caller
// holds the engine lock.
std::vector<ConfigRow> buildConfigRows(IVelkaroEngine& engine, std::vector<IGame*>* gamesOut = nullptr);

// The version column's text of a number: general notation, two significant
// digits.
std::string versionText(float version);

// How two rows order by a column: negative when a comes first (ascending).
// The game name, config name, author and mode columns compare lower-cased
// texts byte by byte; errors, version and schema version compare their texts
// as they are ("Yes 10" before "Yes 2", "1.1" before "10").
int compareConfigRows(const ConfigRow& a, const ConfigRow& b, int column);

// The index in the engine's game list of the first game whose config name and
// game name are the row's; -1 when none. The caller holds the engine lock.
int gameIndexForRow(IVelkaroEngine& engine, const ConfigRow& row);
