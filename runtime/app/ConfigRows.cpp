/*
 * Turns the engine's visible games into list rows, cuts long texts and formats the errors,
 * versions and mode. It also supplies the column comparison for sorting and the lookup from a row
 * back to its game. That lookup cuts the engine's names the same way, so a row still finds its
 * game when its names were shortened.
 */
#include "runtime/app/ConfigRows.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Game.h"
#include "engine/core/IVelkaroEngine.h"

namespace {

std::string cutRowText(std::string text)
{
    if (text.size() <= kMaxRowTextBytes)
        return text;
    // With a 1500-byte text whose byte 1023 continues a two-byte character starting at 1022, end
    // steps back to 1022 and the text keeps 1022 bytes, dropping that whole character.
    size_t end = kMaxRowTextBytes;
    // Never cut inside a UTF-8 sequence: step back over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string errorsText(const GameParseErrorStatus& status)
{
    if (!status.has_error)
        return "No";
    return "Yes " + std::to_string(status.errors.size());
}

std::string modeText(IGame& game)
{
    // Only FPS games have a mode; any other game type, and any mode the switch lacks, gives an
    // empty text.
    if (game.getGameType() != IGame::FPS)
        return {};
    switch (game.getGameMode()) {
    case IGame::MOUSELOOK: return "Mouselook";
    case IGame::FREELOOK: return "Freelook";
    case IGame::DUAL_ANALOG: return "DualAnalog";
    case IGame::HYBRID: return "Hyrbrid";
    case IGame::AKIMBO: return "Akimbo";
    }
    return {};
}

std::string lowered(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

const std::string& ConfigRow::text(int column) const
{
    switch (column) {
    case kErrorsColumn: return errors;
    case kConfigNameColumn: return configName;
    case kAuthorColumn: return author;
    case kVersionColumn: return version;
    case kSchemaVersionColumn: return schemaVersion;
    case kModeColumn: return mode;
    default: break;
    }
    // Any other column number, the game name column included, falls back to the game name.
    return gameName;
}

std::string versionText(float version)
{
    char buffer[64];
    // Precision 2 in general form: 12 gives "12", 1.2 gives "1.2", and 123 would give "1.2e+02"; a
    // failed conversion gives an empty text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, version, std::chars_format::general, 2);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

std::vector<ConfigRow> buildConfigRows(IVelkaroEngine& engine, std::vector<IGame*>* gamesOut)
{
    std::vector<ConfigRow> rows;
    if (gamesOut != nullptr)
        gamesOut->clear();
    for (IGame* game : engine.getGameList()) {
        // Invisible games get no row and no gamesOut entry, so a row's position can differ from
        // its game's index in the engine.
        if (game->isInvisible())
            continue;
        ConfigRow row;
        row.enabled = game->getEnabled();
        row.gameName = cutRowText(game->getGameName());
        row.errors = errorsText(static_cast<Game*>(game)->getParseErrorStatus());
        row.configName = cutRowText(game->getConfigName());
        row.author = cutRowText(game->getAuthor());
        row.version = versionText(game->getVersion());
        row.schemaVersion = versionText(game->getRequiredSchemaVersion());
        row.mode = modeText(*game);
        rows.push_back(std::move(row));
        if (gamesOut != nullptr)
            gamesOut->push_back(game);
    }
    return rows;
}

int compareConfigRows(const ConfigRow& a, const ConfigRow& b, int column)
{
    switch (column) {
    case kErrorsColumn:
    case kVersionColumn:
    case kSchemaVersionColumn:
        return a.text(column).compare(b.text(column));
    default:
        return lowered(a.text(column)).compare(lowered(b.text(column)));
    }
}

int gameIndexForRow(IVelkaroEngine& engine, const ConfigRow& row)
{
    // Scans in engine order, so where several games share the config and game names, the first one
    // is returned.
    const std::vector<IGame*> games = engine.getGameList();
    for (size_t i = 0; i < games.size(); ++i) {
        if (cutRowText(games[i]->getConfigName()) == row.configName &&
            cutRowText(games[i]->getGameName()) == row.gameName)
            return static_cast<int>(i);
    }
    return -1;
}
