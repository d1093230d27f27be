/*
 * Reads a configuration file into game records: the document reader parses it, each game child of
 * the game_list root becomes a record, and the rest of the file goes into one frame that every
 * record shares, so a save can rebuild the file around them.
 */
#include "editor/model/GameFileLoader.h"

#include "editor/model/DocumentReader.h"
#include "editor/model/EditorGame.h"
#include "xml/tavrinXML.h"

namespace velkaro::editor {

bool loadGameConfigurationFile(const std::string& path, std::vector<std::unique_ptr<EditorGame>>& games,
                               std::string& error) {
    error.clear();
    ReadDocument document;
    if (!readDocument(path, document, error)) return false;
    const tavrinXML::Node& root = *document.root;
    if (root.name != "game_list") {
        error = "The file holds no game list: its root element is \"" + root.name + "\", not \"game_list\".";
        return false;
    }
    // Root items follow the file's order, with an empty placeholder for each game, so that a save
    // can put each game back in its own slot.
    auto frame = std::make_shared<FileFrame>(FileFrame{document.prolog, document.epilog, root.attributes, {}});
    std::vector<std::unique_ptr<EditorGame>> readGames;
    for (const tavrinXML::Node* child : root.children) {
        if (!child) continue;
        if (child->name == "game") {
            auto game = std::make_unique<EditorGame>();
            game->parseXML(*child);
            game->rebuildGroupIndex();
            readGames.push_back(std::move(game));
            frame->rootItems.push_back({true, {}});
        } else if (isCarriableElement(*child)) {
            frame->rootItems.push_back({false, carryElement(*child)});
        }
    }
    for (const auto& game : readGames) game->setFileFrame(frame);
    games = std::move(readGames);
    return true;
}

}  // namespace velkaro::editor
