/*
 * Hands back VELKARO_ENGINE_VERSION_TEXT under a C-linkage name for hosts.
 */
#include "engine/core/EngineVersion.h"

extern "C" const char* VelkaroEngineVersionText()
{
    return VELKARO_ENGINE_VERSION_TEXT;
}
