// Reading a game element into an EditorGame as the engine reads it: the
// information texts, binding groups, quick bindings, bindings, mouse
// pointers and joystick configurations, with the layout of the element for
// the writer.
#include "editor/model/EditorGame.h"

#include "xml/tavrinXML.h"

#include <optional>

namespace velkaro::editor {

void EditorGame::ensureTopLevelGroup() {
    if (m_currentGroup.empty() && !m_groups.count("")) m_groups[""] = "";
}

void EditorGame::addEntry(Entry entry) {
    entry.element = m_currentElement;
    m_entries.push_back(std::move(entry));
}

void EditorGame::keep(const tavrinXML::Node& child) {
    Entry entry;
    entry.node = carryElement(child);
    addEntry(std::move(entry));
    if (isElement(child)) m_carried.push_back(carryElement(child));
}

bool EditorGame::readGameKey(const tavrinXML::Node& child) {
    const std::string& name = child.name;
    Entry entry;
    entry.node = carryElement(child);
    if (name == "exe_name") {
        m_exeNames.push_back(child.text);
        entry.kind = Entry::Kind::ExeName;
    } else if (name == "window_title_match") {
        m_windowTitleMatches.push_back(child.text);
        entry.kind = Entry::Kind::TitleMatch;
    } else {
        auto i = m_texts.find(name);
        if (!i) return false;
        entry.kind = Entry::Kind::Key;
        entry.key = *i;
        if ((*i == kInvisible || *i == kAlternate) && m_texts.text(*i) == "true" && child.text != "true") {
            // The engine only ever switches these on.
            m_texts.markPresent(*i);
        } else {
            m_texts.storeRead(*i, child.text);
        }
    }
    addEntry(std::move(entry));
    return true;
}

void EditorGame::parseXML(const tavrinXML::Node& node) {
    const bool outermost = !m_reading;
    if (outermost) {
        m_reading = true;
        m_texts.startReading();
        m_attributes = node.attributes;
    }
    for (const tavrinXML::Node* child : node.children) {
        if (!child || !isCarriableElement(*child)) continue;
        ensureTopLevelGroup();
        if (isContentNode(*child)) {
            keep(*child);
            continue;
        }
        const std::string& name = child->name;
        if (m_currentGroup.empty() && readGameKey(*child)) continue;
        if (name == "mouse_pointer") {
            parseMousePointer(*child);
        } else if (name == "joystick_config") {
            parseJoystickConfig(*child);
        } else if (name == "quick_bindings") {
            parseQuickBindings(*child);
        } else if (name == "binding") {
            parseBinding(*child);
        } else if (name == "binding_group" && m_currentGroup.empty()) {
            parseBindingGroup(*child);
        } else if (m_currentElement >= 0 && (name == "name" || name == "enabled")) {
            // The group element's own name and state, kept with it.
        } else {
            // Not the editor's, or skipped by the engine here (game keys and
            // groups inside a group): kept for the file.
            keep(*child);
        }
    }
    if (outermost) {
        m_texts.finishReading();
        m_readGroups = m_groups;
        m_readExeNames = m_exeNames;
        m_readWindowTitleMatches = m_windowTitleMatches;
        m_reading = false;
    }
}

void EditorGame::parseBindingGroup(const tavrinXML::Node& node) {
    // As the engine reads a group: its last name and its last enabled
    // element count, wherever they stand.
    std::string name;
    std::optional<std::string> enabled;
    CarriedElements header;
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (child->name == "name") {
            name = child->text;
            header.push_back(carryElement(*child));
        } else if (child->name == "enabled") {
            enabled = child->text;
            header.push_back(carryElement(*child));
        }
    }
    const CarriedElement shell{node.name, {}, node.attributes, {}};
    if (name.empty()) {
        // No group to the engine: its content belongs to the game.
        bool holdsGroups = false;
        for (const tavrinXML::Node* child : node.children) holdsGroups = holdsGroups || (child && child->name == "binding_group");
        if (holdsGroups) {
            parseXML(node);
            return;
        }
        m_groupElements.push_back({"", "", shell, std::move(header), true, false});
        m_currentElement = static_cast<int>(m_groupElements.size()) - 1;
        Entry start;
        start.kind = Entry::Kind::GroupStart;
        addEntry(std::move(start));
        parseXML(node);
        m_currentElement = -1;
        return;
    }
    // The group's state is the one its last element gives.
    m_groups[name] = enabled.value_or("");
    m_groupElements.push_back({name, name, shell, std::move(header), false, false});
    m_currentElement = static_cast<int>(m_groupElements.size()) - 1;
    Entry start;
    start.kind = Entry::Kind::GroupStart;
    addEntry(std::move(start));
    m_currentGroup = name;
    parseXML(node);
    m_currentGroup.clear();
    m_currentElement = -1;
}

void EditorGame::parseBinding(const tavrinXML::Node& node) {
    auto binding = std::make_unique<EditorBinding>();
    m_bindingBeingRead = binding.get();
    binding->readElement(node);
    binding->setGroup(m_currentGroup);
    Entry entry;
    entry.kind = Entry::Kind::Binding;
    entry.item = binding.get();
    addEntry(std::move(entry));
    m_bindings.push_back(std::move(binding));
}

void EditorGame::parseMousePointer(const tavrinXML::Node& node) {
    auto pointer = std::make_unique<EditorMousePointer>();
    pointer->parseXML(node);
    if (!m_currentGroup.empty()) pointer->setGroup(m_currentGroup);
    Entry entry;
    entry.kind = Entry::Kind::Pointer;
    entry.item = pointer.get();
    addEntry(std::move(entry));
    m_pointers.push_back(std::move(pointer));
}

void EditorGame::parseJoystickConfig(const tavrinXML::Node& node) {
    auto config = std::make_unique<EditorJoystickConfig>();
    config->parseXML(node);
    if (!m_currentGroup.empty()) config->setGroup(m_currentGroup);
    Entry entry;
    entry.kind = Entry::Kind::Joystick;
    entry.item = config.get();
    addEntry(std::move(entry));
    m_joysticks.push_back(std::move(config));
}

void EditorGame::parseQuickBindings(const tavrinXML::Node& node) {
    // The element stays as written while its bindings do; they are read as
    // ordinary bindings.
    Entry entry;
    entry.kind = Entry::Kind::QuickBindings;
    entry.node = carryElement(node);
    addEntry(std::move(entry));
    m_quickEntry = static_cast<int>(m_entries.size()) - 1;
    for (const tavrinXML::Node* child : node.children) {
        if (child && child->name == "controller") parseQuickBindingController(*child);
    }
    m_quickEntry = -1;
}

void EditorGame::parseQuickBindingController(const tavrinXML::Node& node) {
    // As the engine reads an entry: conditions and actions alternate; a
    // condition before any which keeps its own controller; an element that
    // is no condition or action where one is expected ends the entry.
    std::optional<std::string> controller;
    std::optional<std::string> name;
    std::optional<std::string> description;
    bool conditionExpected = true;
    EditorBinding* last = nullptr;
    std::vector<EditorBinding*> made;
    for (const tavrinXML::Node* child : node.children) {
        if (!child || isContentNode(*child)) continue;
        if (child->name == "which") {
            controller = child->text;
        } else if (child->name == "name") {
            name = child->text;
        } else if (child->name == "description") {
            description = child->text;
        } else if (conditionExpected) {
            auto condition = createEditorCondition(*child);
            if (!condition) break;
            if (controller) condition->setControllerAsRead(*controller);
            auto binding = std::make_unique<EditorBinding>();
            binding->setName(name.value_or(""));
            if (description) binding->readDescription(*description);
            binding->addCondition(std::move(condition));
            binding->setGroup(m_currentGroup);
            last = binding.get();
            made.push_back(last);
            if (m_quickEntry >= 0) m_entries[static_cast<size_t>(m_quickEntry)].bindings.push_back(last);
            m_bindings.push_back(std::move(binding));
            conditionExpected = false;
            name.reset();
            description.reset();
        } else {
            auto action = createEditorAction(*child);
            if (!action) break;
            last->addAction(std::move(action));
            conditionExpected = true;
        }
    }
    for (EditorBinding* binding : made) binding->finishReading();
}

}  // namespace velkaro::editor
