#pragma once

#include "runtime/app/ConfigFolders.h"

class IVelkaroEngine;

// Empties the engine and loads every configuration file of the three folders
// (ConfigFolders::loadOrder) with addGameFile, logging what it loads. The
// engine puts each file's games in front, so the user's files end up first
// in its game list. The caller holds the engine lock.
void loadConfigFiles(IVelkaroEngine& engine, const ConfigFolders& folders);
