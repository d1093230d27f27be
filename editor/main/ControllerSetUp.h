// The editor's controllers, set up once at start-up: the controller manager
// in the editor's game type with a setup callback that does nothing (the
// editor shows no setup window), then the device SDK. When
// VELKARO_DEVICE_SCRIPT names a frame script, the script is played as the
// device (runs without hardware); without it and without a device there are
// no controllers and the condition dialogs work from their controls alone.
#pragma once

namespace velkaro::editor {

void setUpEditorControllers();

}  // namespace velkaro::editor
