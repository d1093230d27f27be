// What a configuration file holds besides its games: the comments around its
// root element, the root element's attributes and what stands between the
// games (comments, elements the engine skips). The loader gives it to every
// game it reads, and a save of those games writes it back, so that opening
// and saving keeps it.
#pragma once

#include "editor/model/CarriedElement.h"

#include <string>
#include <utility>
#include <vector>

namespace velkaro::editor {

struct FileFrame {
    // One child of the root element: a game (its place in the file) or a
    // kept node.
    struct RootItem {
        bool game = false;
        CarriedElement kept;
    };

    CarriedElements prolog;
    CarriedElements epilog;
    std::vector<std::pair<std::string, std::string>> rootAttributes;
    std::vector<RootItem> rootItems;
};

}  // namespace velkaro::editor
