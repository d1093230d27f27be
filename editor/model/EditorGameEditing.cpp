// The operations through which the editor's pages change a game as a whole:
// pointers, joystick configurations, binding groups, and deleting,
// reordering, copying and moving bindings.
#include "editor/model/EditorGame.h"

#include <algorithm>

namespace velkaro::editor {

namespace {

// Matches by address alone and returns end() when the record is not held.
template <class T>
auto findHeld(std::vector<std::unique_ptr<T>>& list, const T* item) {
    return std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == item; });
}

// Erasing destroys the record, so after a true result the caller may only compare the old address,
// as forgetInLayout does, and must never dereference it.
template <class T>
bool removeFirst(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto found = findHeld(list, item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

// The raw overload takes ownership; null is ignored, and no layout entry is made.
void EditorGame::addMousePointer(EditorMousePointer* pointer) {
    addMousePointer(std::unique_ptr<EditorMousePointer>(pointer));
}
void EditorGame::addMousePointer(std::unique_ptr<EditorMousePointer> pointer) {
    if (pointer) m_pointers.push_back(std::move(pointer));
}
// A pointer the game does not hold changes nothing, not even the layout.
void EditorGame::removeMousePointer(const EditorMousePointer* pointer) {
    if (removeFirst(m_pointers, pointer)) forgetInLayout(pointer);
}

void EditorGame::addJoystickConfig(EditorJoystickConfig* config) {
    addJoystickConfig(std::unique_ptr<EditorJoystickConfig>(config));
}
void EditorGame::addJoystickConfig(std::unique_ptr<EditorJoystickConfig> config) {
    if (config) m_joysticks.push_back(std::move(config));
}
void EditorGame::removeJoystickConfig(const EditorJoystickConfig* config) {
    if (removeFirst(m_joysticks, config)) forgetInLayout(config);
}

// Only a new group gets an empty index slot; for an existing group, just its enabled text is
// overwritten.
void EditorGame::addBindingGroup(const std::string& group, const std::string& enabled) {
    if (!m_groups.count(group)) m_index[group];
    m_groups[group] = enabled;
}

// The early return for equal names matters: without it, the erase below would delete the group
// that was just re-added. If newName already exists, its enabled text is replaced by "true" or
// "false".
void EditorGame::renameBindingGroup(const std::string& oldName, const std::string& newName, bool enabled) {
    if (oldName == newName) return;
    addBindingGroup(newName, enabled ? "true" : "false");
    // Every pointer of the group goes along: one left behind would bring the
    // old group back at the next save.
    for (const auto& pointer : m_pointers) {
        if (pointer->getGroup() == oldName) pointer->setGroup(newName);
    }
    for (const auto& config : m_joysticks) {
        if (config->getGroup() == oldName) config->setGroup(newName);
    }
    for (const auto& binding : m_bindings) {
        if (binding->getGroup() == oldName) binding->setGroup(newName);
    }
    // The top-level group "" is never erased from the map, although its records still move to the
    // new name.
    if (!oldName.empty()) m_groups.erase(oldName);
    // Nameless or deleted group elements keep their old group.
    for (GroupElement& element : m_groupElements) {
        if (!element.nameless && !element.deleted && element.group == oldName) element.group = newName;
    }
    rebuildGroupIndex();
}

// The layout is forgotten inside the predicate, before erase_if destroys each record. For "" the
// records go, but the map entry stays and no element is marked deleted.
void EditorGame::deleteBindingGroup(const std::string& group) {
    // Every pointer of the group goes: one left behind would bring the group
    // back at the next save.
    const auto inGroup = [&](const auto& held) {
        if (held->getGroup() != group) return false;
        forgetInLayout(held.get());
        return true;
    };
    std::erase_if(m_pointers, inGroup);
    std::erase_if(m_joysticks, inGroup);
    if (std::erase_if(m_bindings, inGroup) > 0) rebuildGroupIndex();
    if (!group.empty()) {
        m_groups.erase(group);
        m_index.erase(group);
        for (GroupElement& element : m_groupElements) {
            if (!element.nameless && element.group == group) element.deleted = true;
        }
    }
}

void EditorGame::deleteBinding(const EditorBinding* binding) {
    if (removeFirst(m_bindings, binding)) forgetInLayout(binding);
    rebuildGroupIndex();
}

// Neither move rebuilds the index, so its order per group stays as of the last rebuild.
bool EditorGame::moveBindingUp(const EditorBinding* binding) {
    auto found = findHeld(m_bindings, binding);
    if (found == m_bindings.end() || found == m_bindings.begin()) return false;
    std::iter_swap(found, found - 1);
    return true;
}

bool EditorGame::moveBindingDown(const EditorBinding* binding) {
    auto found = findHeld(m_bindings, binding);
    if (found == m_bindings.end() || found + 1 == m_bindings.end()) return false;
    std::iter_swap(found, found + 1);
    return true;
}

// A clone is inserted rather than the original being moved. For example, with [A,B,C,D], moving A
// onto C inserts at 3, giving [A,B,C,A',D] and then [B,C,A',D]; moving D onto B inserts at 1 and
// ends as [A,D',B,C]. With keep set, the original stays and the index is not rebuilt.
void EditorGame::moveBindingTo(const EditorBinding* binding, const EditorBinding* target, bool keep) {
    auto source = findHeld(m_bindings, binding);
    auto destination = findHeld(m_bindings, target);
    if (source == m_bindings.end() || destination == m_bindings.end()) return;
    const auto sourceIndex = source - m_bindings.begin();
    auto position = destination - m_bindings.begin();
    if (sourceIndex < position) ++position;
    m_bindings.insert(m_bindings.begin() + position, binding->clone());
    if (!keep) {
        if (removeFirst(m_bindings, binding)) forgetInLayout(binding);
        rebuildGroupIndex();
    }
}

void EditorGame::copyBindingToGame(EditorBinding* binding, EditorGame& destination, bool keep) {
    copyBindingToGame(*this, binding, destination, keep);
}

// The clone always goes to the destination's end. source.m_index[group] ensures the group exists
// in the source's index, and getBindingGroupEnabled can add the group to the source's map with
// empty text.
void EditorGame::copyBindingToGame(EditorGame& source, EditorBinding* binding, EditorGame& destination, bool keep) {
    if (!binding) return;
    auto copy = binding->clone();
    const std::string group = binding->getGroup();
    source.m_index[group];
    if (!destination.m_groups.count(group)) {
        destination.addBindingGroup(group, source.getBindingGroupEnabled(group));
    }
    destination.m_bindings.push_back(std::move(copy));
    destination.rebuildGroupIndex();
    if (!keep) {
        if (removeFirst(source.m_bindings, static_cast<const EditorBinding*>(binding))) source.forgetInLayout(binding);
        source.rebuildGroupIndex();
    }
}

}  // namespace velkaro::editor
