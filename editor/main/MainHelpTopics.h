// F1 in the main window and its pages: the help topic of a control, by its
// control number. Controls without a topic (static texts, buttons of the
// main window) open the help contents.
#pragma once

#include <string>

namespace velkaro::editor {

// The page and anchor, such as "ZVK_File_Game.htm#Version"; empty when the
// control has no topic of its own.
std::string mainHelpTopic(int controlId);

}  // namespace velkaro::editor
