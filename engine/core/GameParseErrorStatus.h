// What a reader of a configuration file found wrong: an error flag, the error
// texts and the warning texts. Every text ends with a line end (the condition
// reader's deprecation warning is the one exception).
#pragma once

#include <string>
#include <vector>

class GameParseErrorStatus {
public:
    GameParseErrorStatus();
    GameParseErrorStatus(const GameParseErrorStatus& other);
    GameParseErrorStatus& operator=(const GameParseErrorStatus& other);
    ~GameParseErrorStatus();

    // Flag off, both lists emptied.
    void clear();

    // Sets the flag and appends the text as it stands.
    void addError(const std::string& text);
    // Appends the text as it stands; the flag is left alone.
    void addWarning(const std::string& text);

    bool has_error;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};
