// The editor's record of one binding: name, hidden flag, toggle and
// start-disabled flags, its binding group and the owned, ordered lists of
// its conditions and actions.
#pragma once

#include "editor/model/CZVKAction.h"
#include "editor/model/CZVKCondition.h"
#include "editor/model/CarriedElement.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class EditorGame;

class EditorBinding {
public:
    EditorBinding();
    ~EditorBinding();  // deletes the conditions, then the actions
    EditorBinding(const EditorBinding&) = delete;
    EditorBinding& operator=(const EditorBinding&) = delete;

    // A deep copy: texts, flags, group, cloned conditions and actions.
    std::unique_ptr<EditorBinding> clone() const;

    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // "true" marks a hidden binding.
    std::string getHidden() const { return m_hidden; }
    void setHidden(const std::string& hidden) { m_hidden = hidden; }
    bool getToggle() const { return m_toggle; }
    void setToggle(bool toggle) { m_toggle = toggle; }
    bool getStartDisabled() const { return m_startDisabled; }
    void setStartDisabled(bool startDisabled) { m_startDisabled = startDisabled; }
    std::string getGroup() const { return m_group; }
    void setGroup(const std::string& group) { m_group = group; }
    // A description that the file gave the binding; written while the
    // binding is not hidden.
    std::string getDescription() const { return m_description; }
    void setDescription(const std::string& description) { m_description = description; }
    const CarriedElements& getCarriedElements() const { return m_carried; }

    std::vector<CZVKCondition*> getConditions() const;
    std::vector<CZVKAction*> getActions() const;

    // Append; the binding takes ownership.
    void addCondition(CZVKCondition* condition);
    void addCondition(std::unique_ptr<CZVKCondition> condition);
    void addAction(CZVKAction* action);
    void addAction(std::unique_ptr<CZVKAction> action);

    // Inserts a clone of the element at the source index so that it stands at
    // target + 1 when source < target, else at target; the source stays.
    // Indices outside the list change nothing.
    void insertConditionCopy(size_t source, size_t target);
    void insertActionCopy(size_t source, size_t target);

    // Remove the first equal entry and delete it; nothing when absent.
    void removeCondition(const CZVKCondition* condition);
    void removeAction(const CZVKAction* action);

    // Swap with the neighbour; false when first/last or absent.
    bool moveActionUp(const CZVKAction* action);
    bool moveActionDown(const CZVKAction* action);
    bool moveConditionUp(const CZVKCondition* condition);
    bool moveConditionDown(const CZVKCondition* condition);

    // Readers of the conditions and actions elements: every child that a
    // factory accepts is appended.
    void parseConditions(const tavrinXML::Node& node);
    void parseActions(const tavrinXML::Node& node);

    // Reads the children of a binding element (name, description, toggle,
    // start_disabled, conditions, actions; others are kept for the file).
    void readElement(const tavrinXML::Node& element);
    // A description read from the file: an empty one hides the binding.
    void readDescription(const std::string& text);
    // Marks a binding that a reader put together (a quick binding) as read:
    // what it holds now is what the file said.
    void finishReading();
    // True when the binding was read and neither its own texts nor its
    // conditions and actions (their list or any of their texts) have
    // changed since.
    bool unchangedSinceRead() const;

    // Appends a clone of this binding in the given group to the game; unless
    // keep is set, then deletes this binding through the game.
    void copyToGroup(EditorGame& game, const std::string& group, bool keep);

    // Adds the binding element under the parent and returns it.
    tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;

private:
    // One child of a conditions or actions element of the file: the place
    // of a condition or action read from it, or a node kept as it stands.
    struct ListItem {
        const void* record = nullptr;
        bool description = false;  // a description the engine gives the binding
        CarriedElement node;
    };
    // One child of the binding element of the file.
    struct Slot {
        enum class Kind { Header, Kept, Conditions, Actions };
        Kind kind = Kind::Kept;
        CarriedElement node;  // a list's element without its children
        std::vector<ListItem> items;
    };
    struct Header {
        std::string name;
        std::string hidden;
        std::string description;
        bool toggle = false;
        bool startDisabled = false;
        bool operator==(const Header&) const = default;
    };
    Header header() const { return {m_name, m_hidden, m_description, m_toggle, m_startDisabled}; }
    void readList(const tavrinXML::Node& list, Slot::Kind kind);
    void writeHeader(tavrinXML::Node& element) const;
    void writeByRules(tavrinXML::Node& element) const;
    void writeInFileOrder(tavrinXML::Node& element) const;
    void forgetRecord(const void* record);

    std::vector<std::unique_ptr<CZVKCondition>> m_conditions;
    std::vector<std::unique_ptr<CZVKAction>> m_actions;
    std::string m_name;
    std::string m_hidden = "false";
    bool m_toggle = false;
    bool m_startDisabled = false;
    std::string m_group;
    std::string m_description;
    CarriedElements m_carried;

    // What was read: the element's children in order, and the state right
    // after reading.
    bool m_read = false;
    bool m_fromElement = false;
    std::vector<std::pair<std::string, std::string>> m_attributes;  // of the binding element
    std::vector<Slot> m_slots;
    Header m_readHeader;
    std::vector<const void*> m_readConditions;
    std::vector<const void*> m_readActions;
};

}  // namespace velkaro::editor
