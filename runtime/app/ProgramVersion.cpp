/*
 * Gives the build's version text, and the engine library's, with a null library text made empty.
 */
#include "runtime/app/ProgramVersion.h"

#include "engine/core/EngineVersion.h"

std::string programVersionText()
{
    return VELKARO_VERSION_TEXT;
}

std::string engineVersionText()
{
    const char* text = VelkaroEngineVersionText();
    return text != nullptr ? text : "";
}
