// The frame script: a text of commands that plays controller frames, window
// changes and engine calls for runs without hardware. Format and commands:
// FrameScriptCommand.h; reading: FrameScriptParser.h; playing:
// FrameScriptPlayer.h with an IFrameScriptHandler (FrameScriptHandler.h).
#pragma once

#include "platform/tavrin/FrameScriptCommand.h"
#include "platform/tavrin/FrameScriptHandler.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
