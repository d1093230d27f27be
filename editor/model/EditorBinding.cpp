#include "editor/model/EditorBinding.h"

#include "editor/model/EditorGame.h"
#include "xml/tavrinXML.h"

#include <algorithm>

namespace velkaro::editor {

namespace {

template <class T>
std::vector<T*> pointers(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T*> result;
    result.reserve(list.size());
    for (const auto& item : list) result.push_back(item.get());
    return result;
}

template <class T>
void removeFirst(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == item; });
    if (found != list.end()) list.erase(found);
}

template <class T>
bool swapWithNeighbour(std::vector<std::unique_ptr<T>>& list, const T* item, int step) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == item; });
    if (found == list.end()) return false;
    const auto index = found - list.begin();
    const auto other = index + step;
    if (other < 0 || other >= static_cast<decltype(other)>(list.size())) return false;
    std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(other)]);
    return true;
}

template <class T, class CloneFn>
void insertCopy(std::vector<std::unique_ptr<T>>& list, size_t source, size_t target, CloneFn cloneFn) {
    if (source >= list.size() || target >= list.size()) return;
    auto copy = cloneFn(list[source].get());
    if (!copy) return;
    const size_t position = source < target ? target + 1 : target;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(copy));
}

}  // namespace

EditorBinding::EditorBinding() = default;

EditorBinding::~EditorBinding() {
    m_conditions.clear();
    m_actions.clear();
}

std::unique_ptr<EditorBinding> EditorBinding::clone() const {
    auto copy = std::make_unique<EditorBinding>();
    copy->m_startDisabled = m_startDisabled;
    copy->m_group = m_group;
    copy->m_hidden = m_hidden;
    copy->m_name = m_name;
    copy->m_toggle = m_toggle;
    copy->m_description = m_description;
    copy->m_carried = m_carried;
    for (const auto& condition : m_conditions) {
        if (auto cloned = cloneCondition(condition.get())) copy->m_conditions.push_back(std::move(cloned));
    }
    for (const auto& action : m_actions) {
        if (auto cloned = cloneAction(action.get())) copy->m_actions.push_back(std::move(cloned));
    }
    return copy;
}

std::vector<CZVKCondition*> EditorBinding::getConditions() const { return pointers(m_conditions); }
std::vector<CZVKAction*> EditorBinding::getActions() const { return pointers(m_actions); }

void EditorBinding::addCondition(CZVKCondition* condition) { addCondition(std::unique_ptr<CZVKCondition>(condition)); }
void EditorBinding::addCondition(std::unique_ptr<CZVKCondition> condition) {
    if (condition) m_conditions.push_back(std::move(condition));
}
void EditorBinding::addAction(CZVKAction* action) { addAction(std::unique_ptr<CZVKAction>(action)); }
void EditorBinding::addAction(std::unique_ptr<CZVKAction> action) {
    if (action) m_actions.push_back(std::move(action));
}

void EditorBinding::insertConditionCopy(size_t source, size_t target) {
    insertCopy(m_conditions, source, target, [](const CZVKCondition* c) { return cloneCondition(c); });
}

void EditorBinding::insertActionCopy(size_t source, size_t target) {
    insertCopy(m_actions, source, target, [](const CZVKAction* a) { return cloneAction(a); });
}

void EditorBinding::removeCondition(const CZVKCondition* condition) { removeFirst(m_conditions, condition); }
void EditorBinding::removeAction(const CZVKAction* action) { removeFirst(m_actions, action); }

bool EditorBinding::moveActionUp(const CZVKAction* action) { return swapWithNeighbour(m_actions, action, -1); }
bool EditorBinding::moveActionDown(const CZVKAction* action) { return swapWithNeighbour(m_actions, action, +1); }
bool EditorBinding::moveConditionUp(const CZVKCondition* condition) {
    return swapWithNeighbour(m_conditions, condition, -1);
}
bool EditorBinding::moveConditionDown(const CZVKCondition* condition) {
    return swapWithNeighbour(m_conditions, condition, +1);
}

void EditorBinding::parseConditions(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (auto condition = createEditorCondition(*child)) {
            m_conditions.push_back(std::move(condition));
        } else if (child->name == "description") {
            // The engine takes a description found here as the binding's.
            readDescription(child->text);
        }
    }
}

void EditorBinding::parseActions(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (auto action = createEditorAction(*child)) {
            m_actions.push_back(std::move(action));
        } else if (child->name == "description") {
            readDescription(child->text);
        }
    }
}

void EditorBinding::readDescription(const std::string& text) {
    // The engine keeps the last description; an empty one marks the binding
    // hidden.
    if (text.empty()) {
        m_hidden = "true";
        m_description.clear();
    } else {
        m_hidden = "false";
        m_description = text;
    }
}

void EditorBinding::readElement(const tavrinXML::Node& element) {
    for (const tavrinXML::Node* child : element.children) {
        if (!child) continue;
        const std::string& name = child->name;
        if (name == "name") {
            m_name = child->text;
        } else if (name == "description") {
            readDescription(child->text);
        } else if (name == "toggle") {
            // As the engine reads it: the last toggle element decides.
            m_toggle = child->text == "true";
        } else if (name == "start_disabled") {
            m_startDisabled = child->text == "true";
        } else if (name == "conditions") {
            parseConditions(*child);
        } else if (name == "actions") {
            parseActions(*child);
        } else if (isCarriableElement(*child)) {
            m_carried.push_back(carryElement(*child));
        }
    }
}

void EditorBinding::copyToGroup(EditorGame& game, const std::string& group, bool keep) {
    auto copy = clone();
    copy->setGroup(group);
    game.addBinding(std::move(copy));
    if (!keep) game.deleteBinding(this);
}

tavrinXML::Node* EditorBinding::writeXML(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = parent->addChild("binding");
    if (!m_name.empty()) element->addChild("name", m_name);
    if (m_hidden == "true") {
        element->addChild("description", "");
    } else if (!m_description.empty()) {
        element->addChild("description", m_description);
    }
    if (m_startDisabled) element->addChild("start_disabled", "true");
    if (m_toggle) element->addChild("toggle", "true");
    tavrinXML::Node* conditions = element->addChild("conditions");
    for (const auto& condition : m_conditions) condition->writeXML(conditions);
    tavrinXML::Node* actions = element->addChild("actions");
    for (const auto& action : m_actions) action->writeXML(actions);
    writeCarried(*element, m_carried);
    return element;
}

}  // namespace velkaro::editor
