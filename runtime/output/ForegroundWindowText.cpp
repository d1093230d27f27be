#include "runtime/output/ForegroundWindowText.h"

#include "platform/os/WindowSystem.h"
#include "runtime/output/WideText.h"

namespace velkaro::output {

int foregroundWindowText(wchar_t* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    buffer[0] = L'\0';
    os::IWindowSystem& windows = os::windowSystem();
    const os::WindowId window = windows.foregroundWindow();
    if (window == 0) return 0;
    return utf8ToWideBuffer(windows.windowTitle(window), buffer, capacity);
}

}  // namespace velkaro::output
