#include "editor/model/GameFileDocument.h"

#include "editor/model/EditorGame.h"

namespace velkaro::editor {

Attribute makeXmlnsAttribute() { return {"xmlns", kGameListNamespace}; }

Attribute makeXsiAttribute() { return {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}; }

Attribute makeSchemaLocationAttribute() {
    return {"xsi:schemaLocation", std::string(kGameListNamespace) + " " + kGameListSchema};
}

std::unique_ptr<tavrinXML::Node> makeRootNode(const std::string& name, tavrinXML::AttributeList attributes) {
    auto root = std::make_unique<tavrinXML::Node>(name);
    root->attributes = std::move(attributes);
    return root;
}

std::unique_ptr<tavrinXML::Node> buildGameListDocument(const std::vector<EditorGame*>& games) {
    auto root = makeRootNode("game_list", {makeXmlnsAttribute(), makeXsiAttribute(), makeSchemaLocationAttribute()});
    for (EditorGame* game : games) {
        if (game) game->writeXML(*root->addChild("game"));
    }
    return root;
}

}  // namespace velkaro::editor
