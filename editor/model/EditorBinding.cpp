/*
 * Keeps one binding's owned conditions and actions and writes them back as a binding element.
 * Reading fills m_slots with the file's children in order, and each condition or action read
 * leaves a place marked by its address. finishReading then takes a snapshot of the header and of
 * the record addresses, and unchangedSinceRead compares against it. Removing a record also removes
 * its place (forgetRecord), and clone points the copied places at the cloned records. Writing uses
 * those places when the binding came from an element, and a fixed order otherwise.
 */
#include "editor/model/EditorBinding.h"

#include "editor/model/EditorGame.h"
#include "xml/tavrinXML.h"

#include <algorithm>
#include <map>

namespace velkaro::editor {

namespace {

// Non-owning pointers, valid only while the binding still holds the records.
template <class T>
std::vector<T*> pointers(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T*> result;
    result.reserve(list.size());
    for (const auto& item : list) result.push_back(item.get());
    return result;
}

// Matches by address; erasing the unique_ptr deletes the record. False when absent, so callers
// skip forgetRecord.
template <class T>
bool removeFirst(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == item; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Addresses only, so conditions and actions compare by identity: any add, remove, clone or reorder
// makes the list unequal to the snapshot.
template <class T>
std::vector<const void*> identities(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<const void*> result;
    for (const auto& item : list) result.push_back(item.get());
    return result;
}

// The element itself, without its children.
CarriedElement shellOf(const tavrinXML::Node& element) { return CarriedElement{element.name, {}, element.attributes, {}}; }

// Signed index arithmetic keeps the bounds check correct: the first item with step -1 gives -1 and
// returns false rather than wrapping.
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

// With four items, source 1 and target 3 insert at 4, just after the target; source 3 and target 1
// insert at 1, before the old target. A clone that comes back null changes nothing.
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

// Clears explicitly so the conditions are destroyed before the actions.
EditorBinding::~EditorBinding() {
    m_conditions.clear();
    m_actions.clear();
}

// Scalar state is copied field by field; records are cloned one by one, remembering which clone
// stands for which source.
std::unique_ptr<EditorBinding> EditorBinding::clone() const {
    auto copy = std::make_unique<EditorBinding>();
    copy->m_startDisabled = m_startDisabled;
    copy->m_group = m_group;
    copy->m_hidden = m_hidden;
    copy->m_name = m_name;
    copy->m_toggle = m_toggle;
    copy->m_description = m_description;
    copy->m_carried = m_carried;
    // Each record of the copy takes its source's place in what was read.
    std::map<const void*, const void*> copies;
    for (const auto& condition : m_conditions) {
        if (auto cloned = cloneCondition(condition.get())) {
            copies[condition.get()] = cloned.get();
            copy->m_conditions.push_back(std::move(cloned));
        }
    }
    for (const auto& action : m_actions) {
        if (auto cloned = cloneAction(action.get())) {
            copies[action.get()] = cloned.get();
            copy->m_actions.push_back(std::move(cloned));
        }
    }
    // Null for a record that did not clone, so its place is dropped below and its snapshot entry
    // no longer matches.
    const auto copyOf = [&](const void* record) -> const void* {
        auto found = copies.find(record);
        return found != copies.end() ? found->second : nullptr;
    };
    // The read state goes along, so the copy writes in the same file order as its source.
    copy->m_read = m_read;
    copy->m_fromElement = m_fromElement;
    copy->m_attributes = m_attributes;
    copy->m_readHeader = m_readHeader;
    copy->m_slots = m_slots;
    for (Slot& slot : copy->m_slots) {
        // Kept nodes (null record) stay; a place whose record failed to clone is erased.
        std::erase_if(slot.items, [&](ListItem& item) {
            if (!item.record) return false;
            item.record = copyOf(item.record);
            return item.record == nullptr;
        });
    }
    for (const void* record : m_readConditions) copy->m_readConditions.push_back(copyOf(record));
    for (const void* record : m_readActions) copy->m_readActions.push_back(copyOf(record));
    return copy;
}

std::vector<CZVKCondition*> EditorBinding::getConditions() const { return pointers(m_conditions); }
std::vector<CZVKAction*> EditorBinding::getActions() const { return pointers(m_actions); }

// Wraps the raw pointer; a null one is ignored and nothing is owned.
void EditorBinding::addCondition(CZVKCondition* condition) { addCondition(std::unique_ptr<CZVKCondition>(condition)); }
void EditorBinding::addCondition(std::unique_ptr<CZVKCondition> condition) {
    if (condition) m_conditions.push_back(std::move(condition));
}
void EditorBinding::addAction(CZVKAction* action) { addAction(std::unique_ptr<CZVKAction>(action)); }
void EditorBinding::addAction(std::unique_ptr<CZVKAction> action) {
    if (action) m_actions.push_back(std::move(action));
}

// The clone gets no place of its own, so file-order writing puts the records in their present
// order and the one left over goes in the last list of its kind.
void EditorBinding::insertConditionCopy(size_t source, size_t target) {
    insertCopy(m_conditions, source, target, [](const CZVKCondition* c) { return cloneCondition(c); });
}

void EditorBinding::insertActionCopy(size_t source, size_t target) {
    insertCopy(m_actions, source, target, [](const CZVKAction* a) { return cloneAction(a); });
}

// Dropping the place keeps the number of places equal to the records still held, so the remaining
// records fill the remaining places.
void EditorBinding::removeCondition(const CZVKCondition* condition) {
    if (removeFirst(m_conditions, condition)) forgetRecord(condition);
}
void EditorBinding::removeAction(const CZVKAction* action) {
    if (removeFirst(m_actions, action)) forgetRecord(action);
}

void EditorBinding::forgetRecord(const void* record) {
    for (Slot& slot : m_slots) {
        std::erase_if(slot.items, [&](const ListItem& item) { return item.record == record; });
    }
}

bool EditorBinding::moveActionUp(const CZVKAction* action) { return swapWithNeighbour(m_actions, action, -1); }
bool EditorBinding::moveActionDown(const CZVKAction* action) { return swapWithNeighbour(m_actions, action, +1); }
bool EditorBinding::moveConditionUp(const CZVKCondition* condition) {
    return swapWithNeighbour(m_conditions, condition, -1);
}
bool EditorBinding::moveConditionDown(const CZVKCondition* condition) {
    return swapWithNeighbour(m_conditions, condition, +1);
}

void EditorBinding::parseConditions(const tavrinXML::Node& node) { readList(node, Slot::Kind::Conditions); }

void EditorBinding::parseActions(const tavrinXML::Node& node) { readList(node, Slot::Kind::Actions); }

// The slot holds the list element without its children; each carriable child becomes either the
// place of a record a factory built or a node kept as it stands. The slot is appended only after
// all its items are in.
void EditorBinding::readList(const tavrinXML::Node& list, Slot::Kind kind) {
    Slot slot{kind, shellOf(list), {}};
    for (const tavrinXML::Node* child : list.children) {
        if (!child || !isCarriableElement(*child)) continue;
        if (isContentNode(*child)) {
            slot.items.push_back({nullptr, false, carryElement(*child)});
            continue;
        }
        const void* record = nullptr;
        if (kind == Slot::Kind::Conditions) {
            if (auto condition = createEditorCondition(*child)) {
                record = condition.get();
                m_conditions.push_back(std::move(condition));
            }
        } else if (auto action = createEditorAction(*child)) {
            record = action.get();
            m_actions.push_back(std::move(action));
        }
        // A child the factory rejected is kept whole so the file keeps it.
        if (record) {
            slot.items.push_back({record, false, {}});
        } else {
            // The engine reports the element; a description found here is
            // still the binding's.
            const bool description = child->name == "description";
            if (description) readDescription(child->text);
            slot.items.push_back({nullptr, description, carryElement(*child)});
        }
    }
    m_slots.push_back(std::move(slot));
}

// A later description overrides an earlier one, as each call replaces both fields.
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

// Name, description, toggle and start_disabled leave a Header slot; content nodes and unknown
// elements leave a Kept slot. Unknown elements also go to m_carried for rule-based writing.
// Conditions and actions elements continue past the append because readList adds their slot
// itself, so two conditions elements give two slots.
void EditorBinding::readElement(const tavrinXML::Node& element) {
    m_fromElement = true;
    m_attributes = element.attributes;
    for (const tavrinXML::Node* child : element.children) {
        if (!child || !isCarriableElement(*child)) continue;
        const std::string& name = child->name;
        Slot::Kind kind = Slot::Kind::Header;
        if (isContentNode(*child)) {
            kind = Slot::Kind::Kept;
        } else if (name == "name") {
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
            continue;
        } else if (name == "actions") {
            parseActions(*child);
            continue;
        } else {
            // The engine's hand, or what it does not know.
            kind = Slot::Kind::Kept;
            m_carried.push_back(carryElement(*child));
        }
        m_slots.push_back({kind, carryElement(*child), {}});
    }
    finishReading();
}

// Must run after all reading; a binding never marked read is never unchanged.
void EditorBinding::finishReading() {
    m_read = true;
    m_readHeader = header();
    m_readConditions = identities(m_conditions);
    m_readActions = identities(m_actions);
}

// The cheap identity and header checks run before each record's own check.
bool EditorBinding::unchangedSinceRead() const {
    if (!m_read || header() != m_readHeader || identities(m_conditions) != m_readConditions ||
        identities(m_actions) != m_readActions) {
        return false;
    }
    for (const auto& condition : m_conditions) {
        if (!condition->unchangedSinceRead()) return false;
    }
    for (const auto& action : m_actions) {
        if (!action->unchangedSinceRead()) return false;
    }
    return true;
}

// The clone is made and added before deleteBinding receives this, so nothing here uses this
// binding after that call.
void EditorBinding::copyToGroup(EditorGame& game, const std::string& group, bool keep) {
    auto copy = clone();
    copy->setGroup(group);
    game.addBinding(std::move(copy));
    if (!keep) game.deleteBinding(this);
}

// m_attributes is empty unless an element was read, giving a bare binding element.
tavrinXML::Node* EditorBinding::writeXML(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = parent->addChild("binding", m_attributes);
    if (m_fromElement) {
        writeInFileOrder(*element);
    } else {
        writeByRules(*element);
    }
    return element;
}

void EditorBinding::writeHeader(tavrinXML::Node& element) const {
    if (!m_name.empty()) element.addChild("name", m_name);
    // An empty description is what readDescription takes as hidden, so hidden survives a save and
    // reload.
    if (m_hidden == "true") {
        element.addChild("description", "");
    } else if (!m_description.empty()) {
        element.addChild("description", m_description);
    }
    if (m_startDisabled) element.addChild("start_disabled", "true");
    if (m_toggle) element.addChild("toggle", "true");
}

// Conditions and actions elements are written even when empty; carried elements follow them.
void EditorBinding::writeByRules(tavrinXML::Node& element) const {
    writeHeader(element);
    tavrinXML::Node* conditions = element.addChild("conditions");
    for (const auto& condition : m_conditions) condition->writeXML(conditions);
    tavrinXML::Node* actions = element.addChild("actions");
    for (const auto& action : m_actions) action->writeXML(actions);
    writeCarried(element, m_carried);
}

void EditorBinding::writeInFileOrder(tavrinXML::Node& element) const {
    // The children in the file's order, every condition and action at the
    // place of one read (in the binding's present order), the ones added
    // since after the last of their kind. While the binding's own texts are
    // as read, their elements stay as written; else they are written anew
    // first, and the descriptions found in the lists go.
    const bool headerAsRead = header() == m_readHeader;
    if (!headerAsRead) writeHeader(element);
    // The last slot of each kind is found first, so records beyond the places read can be put into
    // it. Both stay -1 when no list of that kind was read.
    int lastConditions = -1;
    int lastActions = -1;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].kind == Slot::Kind::Conditions) lastConditions = static_cast<int>(i);
        if (m_slots[i].kind == Slot::Kind::Actions) lastActions = static_cast<int>(i);
    }
    size_t nextCondition = 0;
    size_t nextAction = 0;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (slot.kind == Slot::Kind::Header) {
            if (headerAsRead) writeCarriedNode(element, slot.node);
            continue;
        }
        if (slot.kind == Slot::Kind::Kept) {
            writeCarriedNode(element, slot.node);
            continue;
        }
        const bool conditions = slot.kind == Slot::Kind::Conditions;
        // The list element is written from its shell, and its items are then added under it.
        tavrinXML::Node* list = writeCarriedNode(element, slot.node);
        const auto writeNext = [&] {
            if (conditions && nextCondition < m_conditions.size()) m_conditions[nextCondition++]->writeXML(list);
            if (!conditions && nextAction < m_actions.size()) m_actions[nextAction++]->writeXML(list);
        };
        for (const ListItem& item : slot.items) {
            if (item.record) {
                // Each place takes the next record in present order: places [c, comment, c] with
                // three conditions held write c0, comment, c1, and c2 follows as a surplus record.
                writeNext();
            } else if (!item.description || headerAsRead) {
                writeCarriedNode(*list, item.node);
            }
        }
        if (static_cast<int>(i) == (conditions ? lastConditions : lastActions)) {
            while (conditions ? nextCondition < m_conditions.size() : nextAction < m_actions.size()) writeNext();
        }
    }
    // Records of a kind with no list read get a new list at the end.
    if (lastConditions < 0 && !m_conditions.empty()) {
        tavrinXML::Node* list = element.addChild("conditions");
        for (const auto& condition : m_conditions) condition->writeXML(list);
    }
    if (lastActions < 0 && !m_actions.empty()) {
        tavrinXML::Node* list = element.addChild("actions");
        for (const auto& action : m_actions) action->writeXML(list);
    }
}

}  // namespace velkaro::editor
