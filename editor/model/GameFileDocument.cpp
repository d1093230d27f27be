#include "editor/model/GameFileDocument.h"

#include "editor/model/EditorGame.h"

#include <algorithm>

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

namespace {

bool isNamespaceDeclaration(const Attribute& attribute) {
    return attribute.first == "xmlns" || attribute.first.rfind("xmlns:", 0) == 0;
}

// The file's own attributes and those of the three the file lacks, the
// namespace declarations first: a file reads back in that order, so a second
// save writes what the first one did.
tavrinXML::AttributeList rootAttributes(const FileFrame* frame) {
    tavrinXML::AttributeList attributes = frame ? frame->rootAttributes : tavrinXML::AttributeList{};
    for (const Attribute& ours : {makeXmlnsAttribute(), makeXsiAttribute(), makeSchemaLocationAttribute()}) {
        bool present = false;
        for (const auto& attribute : attributes) present = present || attribute.first == ours.first;
        if (!present) attributes.push_back(ours);
    }
    std::stable_partition(attributes.begin(), attributes.end(), isNamespaceDeclaration);
    return attributes;
}

}  // namespace

const FileFrame* fileFrameOf(const std::vector<EditorGame*>& games) {
    for (const EditorGame* game : games) {
        if (game && game->getFileFrame()) return game->getFileFrame().get();
    }
    return nullptr;
}

std::unique_ptr<tavrinXML::Node> buildGameListDocument(const std::vector<EditorGame*>& games) {
    const FileFrame* frame = fileFrameOf(games);
    auto root = makeRootNode("game_list", rootAttributes(frame));
    std::vector<EditorGame*> present;
    for (EditorGame* game : games) {
        if (game) present.push_back(game);
    }
    size_t next = 0;
    if (frame) {
        for (const FileFrame::RootItem& item : frame->rootItems) {
            if (!item.game) {
                writeCarriedNode(*root, item.kept);
            } else if (next < present.size()) {
                present[next++]->writeXML(*root->addChild("game"));
            }
        }
    }
    while (next < present.size()) present[next++]->writeXML(*root->addChild("game"));
    return root;
}

}  // namespace velkaro::editor
