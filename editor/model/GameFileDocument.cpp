#include "editor/model/GameFileDocument.h"

#include "editor/model/EditorGame.h"
#include "editor/model/SavedFileLimits.h"
#include "xml/LibxmlDocument.h"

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

bool declaresANamespace(const Attribute& attribute) { return isNamespaceDeclaration(attribute.first); }

// The root's attributes: the file's own, and the three that the file lacks
// where they keep the document within the readers' limits (on a root that
// holds as many attributes as a reader takes, or with an element in the
// scope of as many namespace declarations, the file stays as it was). The
// namespace declarations come first: a file reads back in that order, so a
// second save writes what the first one did.
void setRootAttributes(tavrinXML::Node& root, const FileFrame* frame) {
    tavrinXML::AttributeList attributes = frame ? frame->rootAttributes : tavrinXML::AttributeList{};
    tavrinXML::AttributeList lacking;
    for (const Attribute& ours : {makeXmlnsAttribute(), makeXsiAttribute(), makeSchemaLocationAttribute()}) {
        const bool present = std::any_of(attributes.begin(), attributes.end(),
                                         [&](const Attribute& attribute) { return attribute.first == ours.first; });
        if (!present) lacking.push_back(ours);
    }
    root.attributes = attributes;
    const auto addedDeclarations = static_cast<unsigned>(std::count_if(lacking.begin(), lacking.end(), declaresANamespace));
    if (attributes.size() + lacking.size() <= tavrinXML::maxAttributesPerElement() &&
        mostNamespacesInScope(root) + addedDeclarations <= tavrinXML::maxNamespacesInScope()) {
        attributes.insert(attributes.end(), lacking.begin(), lacking.end());
    }
    std::stable_partition(attributes.begin(), attributes.end(), declaresANamespace);
    root.attributes = std::move(attributes);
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
    auto root = makeRootNode("game_list", {});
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
    setRootAttributes(*root, frame);
    return root;
}

}  // namespace velkaro::editor
