// Reading a game element into an EditorGame: the information texts, binding
// groups, quick bindings, bindings, mouse pointers and joystick
// configurations.
#include "editor/model/EditorGame.h"

#include "xml/tavrinXML.h"

namespace velkaro::editor {

void EditorGame::ensureTopLevelGroup() {
    if (m_currentGroup.empty() && !m_groups.count("")) m_groups[""] = "";
}

bool EditorGame::readGameKey(const tavrinXML::Node& child) {
    const std::string& name = child.name;
    if (name == "exe_name") {
        m_exeNames.push_back(child.text);
        return true;
    }
    if (name == "window_title_match") {
        m_windowTitleMatches.push_back(child.text);
        return true;
    }
    auto i = m_texts.find(name);
    if (!i) return false;
    if ((*i == kInvisible || *i == kAlternate) && m_texts.text(*i) == "true" && child.text != "true") {
        // The engine only ever switches these on.
        m_texts.markPresent(*i);
        return true;
    }
    m_texts.storeRead(*i, child.text);
    return true;
}

void EditorGame::parseXML(const tavrinXML::Node& node) {
    const bool gameElement = m_groupElementDepth == 0;
    if (gameElement) m_texts.startReading();
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        ensureTopLevelGroup();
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
        } else if (name == "binding_group") {
            if (m_currentGroup.empty()) parseBindingGroup(*child);
        } else if (gameElement && isCarriableElement(*child)) {
            // Not the editor's, but kept for the file.
            m_carried.push_back(carryElement(*child));
        }
    }
    if (gameElement) m_texts.finishReading();
}

void EditorGame::parseBindingGroup(const tavrinXML::Node& node) {
    m_pendingEnabled.clear();
    bool pending = false;
    bool nameRead = false;
    bool enabledRead = false;
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (child->name == "name") {
            m_currentGroup = child->text;
            nameRead = true;
            if (pending) m_groups[m_currentGroup] = m_pendingEnabled;
        } else if (child->name == "enabled") {
            enabledRead = true;
            if (nameRead) {
                m_groups[m_currentGroup] = child->text;
            } else {
                m_pendingEnabled = child->text;
                pending = true;
            }
        }
    }
    if (!enabledRead && !m_groups.count(m_currentGroup)) m_groups[m_currentGroup] = "";
    ++m_groupElementDepth;
    parseXML(node);
    --m_groupElementDepth;
    m_currentGroup.clear();
    m_pendingEnabled.clear();
}

void EditorGame::parseBinding(const tavrinXML::Node& node) {
    auto binding = std::make_unique<EditorBinding>();
    m_bindingBeingRead = binding.get();
    binding->readElement(node);
    binding->setGroup(m_currentGroup);
    m_bindings.push_back(std::move(binding));
}

void EditorGame::parseMousePointer(const tavrinXML::Node& node) {
    auto pointer = std::make_unique<EditorMousePointer>();
    pointer->parseXML(node);
    if (!m_currentGroup.empty()) pointer->setGroup(m_currentGroup);
    m_pointers.push_back(std::move(pointer));
}

void EditorGame::parseJoystickConfig(const tavrinXML::Node& node) {
    auto config = std::make_unique<EditorJoystickConfig>();
    config->parseXML(node);
    if (!m_currentGroup.empty()) config->setGroup(m_currentGroup);
    m_joysticks.push_back(std::move(config));
}

void EditorGame::parseQuickBindings(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (child && child->name == "controller") parseQuickBindingController(*child);
    }
}

void EditorGame::parseQuickBindingController(const tavrinXML::Node& node) {
    std::string controller;
    std::string name;
    std::string description;
    bool descriptionPending = false;
    bool conditionExpected = true;
    EditorBinding* last = nullptr;
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (child->name == "which") {
            controller = child->text;
        } else if (child->name == "name") {
            name = child->text;
        } else if (child->name == "description") {
            // As the engine does: the description of the next binding.
            description = child->text;
            descriptionPending = true;
        } else if (conditionExpected) {
            auto condition = createEditorCondition(*child);
            if (!condition) continue;
            condition->setControllerAsRead(controller);
            auto binding = std::make_unique<EditorBinding>();
            binding->setName(name);
            if (descriptionPending) binding->readDescription(description);
            binding->addCondition(std::move(condition));
            binding->setGroup(m_currentGroup);
            last = binding.get();
            m_bindings.push_back(std::move(binding));
            conditionExpected = false;
            name.clear();
            descriptionPending = false;
        } else {
            auto action = createEditorAction(*child);
            if (!action) continue;
            last->addAction(std::move(action));
            conditionExpected = true;
        }
    }
}

}  // namespace velkaro::editor
