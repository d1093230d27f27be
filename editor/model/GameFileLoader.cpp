#include "editor/model/GameFileLoader.h"

#include "editor/model/EditorGame.h"
#include "xml/tavrinXML.h"

namespace velkaro::editor {

bool loadGameConfigurationFile(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                               std::string& error) {
    error.clear();
    std::vector<std::string> messages;
    std::unique_ptr<tavrinXML::Node> root(tavrinXML::Parser::getInstance()->parseXMLfile(path, messages));
    if (!root) {
        error = messages.empty() ? "Cannot read " + path + "." : messages.front();
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        return false;
    }
    if (root->name != "game_list") {
        error = path + " is not a game configuration file (its root element is \"" + root->name + "\").";
        return false;
    }
    std::vector<std::unique_ptr<EditorGame>> read;
    for (const tavrinXML::Node* child : root->children) {
        if (!child || child->name != "game") continue;
        auto game = std::make_unique<EditorGame>();
        game->parseXML(*child);
        game->rebuildGroupIndex();
        read.push_back(std::move(game));
    }
    games = std::move(read);
    return true;
}

}  // namespace velkaro::editor
