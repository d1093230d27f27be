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

    // Appends a clone of this binding in the given group to the game; unless
    // keep is set, then deletes this binding through the game.
    void copyToGroup(EditorGame& game, const std::string& group, bool keep);

    // Adds the binding element under the parent and returns it.
    tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;

private:
    std::vector<std::unique_ptr<CZVKCondition>> m_conditions;
    std::vector<std::unique_ptr<CZVKAction>> m_actions;
    std::string m_name;
    std::string m_hidden = "false";
    bool m_toggle = false;
    bool m_startDisabled = false;
    std::string m_group;
    std::string m_description;
    CarriedElements m_carried;
};

}  // namespace velkaro::editor
