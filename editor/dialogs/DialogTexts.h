// How the dialogs and pages carry the model's texts to their controls and
// back. The
// model keeps UTF-8 bytes; a control shows them as text. A text that the
// user did not change goes back exactly as it came, also when its bytes are
// not valid UTF-8 (the control could only show a stand-in character).
#pragma once

#include <QString>
#include <string>

namespace velkaro::editor {

QString shownText(const std::string& stored);

// The control's text for storing: `before` itself when the control still
// shows it, else the control's text as UTF-8.
std::string storedText(const QString& shown, const std::string& before);

// Flags are the texts "true" and "false"; only exactly "true" is set.
inline bool isTrueText(const std::string& text) { return text == "true"; }
inline std::string flagText(bool set) { return set ? "true" : "false"; }

}  // namespace velkaro::editor
