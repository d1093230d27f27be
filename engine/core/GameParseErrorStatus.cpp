/*
 * Errors set the flag and are kept, warnings are kept without touching it, and clear resets the
 * flag and both lists together.
 */
#include "engine/core/GameParseErrorStatus.h"

GameParseErrorStatus::GameParseErrorStatus() : has_error(false) {}

GameParseErrorStatus::GameParseErrorStatus(const GameParseErrorStatus& other) = default;

GameParseErrorStatus& GameParseErrorStatus::operator=(const GameParseErrorStatus& other) = default;

GameParseErrorStatus::~GameParseErrorStatus() = default;

void GameParseErrorStatus::clear()
{
    has_error = false;
    errors.clear();
    warnings.clear();
}

void GameParseErrorStatus::addError(const std::string& text)
{
    // Only addError sets the flag, and only clear turns it off again.
    has_error = true;
    errors.push_back(text);
}

void GameParseErrorStatus::addWarning(const std::string& text)
{
    warnings.push_back(text);
}
