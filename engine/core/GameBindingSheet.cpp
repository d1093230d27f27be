// The binding sheet of a game. Until the sheet writer joins, no page is
// written and the result says so.
#include "engine/core/Game.h"

bool Game::createConfigurationFile(int style, char* htmlPath, char* resourcesPath, bool header)
{
    return false;
}

bool Game::createConfigurationFile(int style, char* htmlPath, char* resourcesPath)
{
    return createConfigurationFile(style, htmlPath, resourcesPath, false);
}
