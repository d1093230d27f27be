// The engine library's own version text (four numbers joined by "."), so that
// a host can show which library it runs with.
#pragma once

extern "C" const char* VelkaroEngineVersionText();
