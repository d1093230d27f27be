// The binding sheet of a game: an XHTML page that shows what each controller
// input does, either as labels over a picture of both controllers (layout) or
// as one table per hand (readable). This file builds the page frame and its
// groups; GameBindingSheetLayout.cpp, GameBindingSheetLabels.cpp and
// GameBindingSheetReadable.cpp fill a group in each style.
//
// Every text taken from the configuration goes through literalText, so a
// name holding markup or "&" shows as written.
#include <algorithm>

#include "engine/bindings/JoystickConfig.h"
#include "engine/core/BindingSheet.h"
#include "engine/core/VelkaroEngine.h"

using bindingsheet::classAttribute;
using bindingsheet::SheetBinding;
using bindingsheet::styleAttribute;
using tavrinXML::literalText;
using tavrinXML::Node;

namespace {

// Merges the parallel lists from getBindingDescriptions into one SheetBinding per binding, in file
// order.
std::vector<SheetBinding> collectBindings(Game& game, int skipHidden)
{
    std::vector<std::string> first, names, descriptions, hands, groups;
    std::vector<std::vector<Game::_ConditionData>> conditions;
    std::vector<std::vector<std::string>> actions;
    game.getBindingDescriptions(skipHidden, &first, &names, &descriptions, &hands, &conditions, &actions, &groups);

    // getBindingDescriptions pushes one entry into every list for each binding, so the size of
    // names is the binding count for all of them.
    std::vector<SheetBinding> bindings(names.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].name = std::move(names[i]);
        bindings[i].description = std::move(descriptions[i]);
        bindings[i].hand = std::move(hands[i]);
        bindings[i].conditions = std::move(conditions[i]);
        bindings[i].actions = std::move(actions[i]);
        bindings[i].group = std::move(groups[i]);
    }
    return bindings;
}

// The groups in the order of their first binding, each once.
std::vector<std::string> groupsInOrder(const std::vector<SheetBinding>& bindings)
{
    std::vector<std::string> groups;
    for (const SheetBinding& binding : bindings) {
        // A linear search keeps the order of first appearance. Example: bindings in groups A, B,
        // A, C give A, B, C.
        if (std::find(groups.begin(), groups.end(), binding.group) == groups.end())
            groups.push_back(binding.group);
    }
    return groups;
}

// The next group's own table in the body; returns its group row.
Node* addGroupTable(Node* body, Node*& latestMainTable, const std::string& group, int style)
{
    // The title row is added to the end of the previous main table, so it shows just above the new
    // group's table.
    Node* title = latestMainTable->addChild("tr")->addChild("td", classAttribute("group"));
    title->addChild("br");
    // The readable style gets one more line break above the title than the layout style does.
    if (style != bindingsheet::LAYOUT)
        title->addChild("br");
    title->addChild("text", literalText(group));

    // latestMainTable is updated through the reference, so the next group's title lands at the end
    // of this table.
    latestMainTable = body->addChild("table", classAttribute("main"));
    return latestMainTable->addChild("tr")
        ->addChild("td", classAttribute("main"))
        ->addChild("table", tavrinXML::AttributeList{{"width", "100%"}})
        ->addChild("tr");
}

}  // namespace

bool Game::createConfigurationFile(int style, char* htmlPath, char* resourcesPath, bool header)
{
    // A null HTML path fails without building anything. A null resources path becomes a single
    // empty folder entry.
    if (htmlPath == nullptr)
        return false;
    return createConfigurationFile(style, std::string(htmlPath),
                                   std::vector<std::string>{resourcesPath != nullptr ? resourcesPath : ""}, header);
}

bool Game::createConfigurationFile(int style, const std::string& htmlPath, const std::vector<std::string>& resources,
                                   bool header)
{

    // The game takes the engine-wide handedness before its binding descriptions are read.
    setLeftHanded(VelkaroEngine::_left_handed);
    // The bool becomes skipHidden: 1 (hidden bindings left out) for every style but READABLE, and
    // 0 for READABLE.
    const std::vector<SheetBinding> bindings = collectBindings(*this, style != bindingsheet::READABLE);
    std::vector<std::string> joystickLabels;
    // Only joystick configurations with a non-empty label go on to get Look labels in a layout
    // group.
    for (const auto& entry : _joystick_configs) {
        std::string label = entry.second->getJoystickLabel();
        if (!label.empty())
            joystickLabels.push_back(std::move(label));
    }
    const std::vector<std::string> groups = groupsInOrder(bindings);

    Node root("html");
    Node* head = root.addChild("head");
    head->addChild("title", literalText(_game_name));
    head->addChild("link", tavrinXML::AttributeList{
                               {"href", bindingsheet::resourceReference(resources, "css", "gamecfg.css")},
                               {"rel", "stylesheet"}});
    Node* body = root.addChild("body");
    Node* mainTable = body->addChild("center")->addChild("table", classAttribute("main"));
    Node* cell = mainTable->addChild("tr")->addChild("td", classAttribute("main"));

    if (header) {
        Node* logo = cell->addChild("div", styleAttribute(bindingsheet::kRelativeOverlay))
                         ->addChild("div", classAttribute("tavrin_logo"));
        addImageNode(logo, "tavrin_logo.png", resources, classAttribute("tavrin_img"));
        Node* heading = cell->addChild("center");
        heading->addChild("div", styleAttribute(bindingsheet::kRelativeOverlay))
            ->addChild("div", classAttribute("velkaro_bindings"))
            ->addChild("font", "Tavrin Velkaro&trade; Bindings", classAttribute("velkaro_bindings_font"));
        heading->addChild("font", classAttribute("velkaro_bindings_spacing"))->addChild("br");
        heading->addChild("h1", literalText(_game_name));
    }

    // When credits exist, cell moves to the new credits row, so the first group's table is placed
    // below the credits rather than below the header.
    if (!_author.empty() || !_description.empty()) {
        cell = mainTable->addChild("tr")->addChild("td", classAttribute("main"));
        Node* credits = cell->addChild("center")
                            ->addChild("table", classAttribute("author"))
                            ->addChild("tr")
                            ->addChild("td", classAttribute("author"));
        if (!_author.empty())
            credits->addChild("center", literalText("Created By: " + _author));
        if (!_description.empty())
            credits->addChild("center", literalText(_description));
    }

    Node* groupRow = cell->addChild("table", classAttribute("layout_sheet"))->addChild("tr");
    // The first group fills the table in the first main cell. Each later group gets its own main
    // table from addGroupTable.
    for (std::size_t h = 0; h < groups.size(); ++h) {
        if (h > 0)
            groupRow = addGroupTable(body, mainTable, groups[h], style);
        // A style that is neither LAYOUT nor READABLE still gets group titles and tables, but no
        // bindings in them.
        if (style == bindingsheet::LAYOUT)
            addLayoutGroup(groupRow, groups[h], bindings, joystickLabels, resources, header);
        else if (style == bindingsheet::READABLE)
            addReadableGroup(groupRow, groups[h], bindings);
    }

    // The label counts are emptied so that the next sheet starts with every place free.
    _label_counts.clear();
    // The result is whatever the XHTML writer reports for this path.
    return tavrinXML::Parser::getInstance()->writeXHTMLfile(root, htmlPath);
}

bool Game::createConfigurationFile(int style, char* htmlPath, char* resourcesPath)
{
    // This overload always builds the sheet without the header.
    return createConfigurationFile(style, htmlPath, resourcesPath, false);
}
