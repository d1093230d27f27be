// Whether a keyboard key is down, by its Windows virtual-key code (the codes
// of the key-name tables). Backends: X11 (a cached keymap kept fresh in the
// background), a null backend (no key is ever down) and a fake for tests.
#pragma once

namespace velkaro::os {

class IKeyState {
public:
    virtual ~IKeyState() = default;
    // True while the key is held. Unknown codes are never down.
    virtual bool isKeyDown(int virtualKey) = 0;
};

// The backend in use; the null backend until one is installed. Not owned.
IKeyState& keyState();
void setKeyState(IKeyState* backend);

}  // namespace velkaro::os
