// Base of the editor's conditions: the arguments of one condition element
// kept as texts (the keys every condition shares here, each kind's own keys
// in the subclasses), the reader of the shared keys, the writer, copying and
// cloning.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/FileForm.h"
#include "editor/model/KeyedTexts.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

// What distinguishes one condition kind.
struct ConditionKind {
    enum class ShortForm { None, Which, OwnKey, PressWord };
    enum class NameSuffix { None, Which, OwnKey };

    const char* keyword;
    const char* displayName;       // the bindings page's Type column, before any suffix
    NameSuffix nameSuffix;
    int nameSuffixKey;             // own key appended to the name (NameSuffix::OwnKey)
    int mainParameterKey;          // own key shown as the main parameter, -1 none
    const char* helpSentence;
    std::span<const KeyRule> ownKeys;
    ShortForm shortForm;           // what the text of an element without children is
    int shortFormKey;              // own key of ShortForm::OwnKey
    bool writesController;
    bool writesWhich;              // button: which and exclusive_hold are its arguments
    bool ownWritesWhich;           // point gesture: which is written inside its button element
};

class CZVKCondition {
public:
    virtual ~CZVKCondition();
    CZVKCondition(const CZVKCondition&) = delete;
    CZVKCondition& operator=(const CZVKCondition&) = delete;

    virtual std::string getTypeKeyword() const;
    // Copies every text of another condition of the same kind.
    virtual void copyFrom(const CZVKCondition& other);
    virtual std::string getMainParameter() const;
    virtual std::string getDisplayName() const;
    // Adds the condition's element under the parent and returns it: the
    // element as it was read while nothing has changed since (and the
    // condition does not depend on a quick-bindings entry), else the element
    // the editor's rules give.
    virtual tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;
    // A new condition of the same kind with every text copied.
    virtual std::unique_ptr<CZVKCondition> clone() const = 0;

    std::string getController() const;
    void setController(const std::string& text);
    std::string getWhich() const;
    void setWhich(const std::string& text);
    std::string getInverted() const;
    void setInverted(const std::string& text);
    std::string getDoubleTap() const;
    void setDoubleTap(const std::string& text);
    std::string getDoubleTapTime() const;
    void setDoubleTapTime(const std::string& text);
    std::string getHoldDuration() const;
    void setHoldDuration(const std::string& text);
    std::string getExclusiveHold() const;
    void setExclusiveHold(const std::string& text);
    std::string getDescription() const;
    void setDescription(const std::string& text);
    std::string getFilter() const;
    void setFilter(const std::string& text);
    std::string getHidden() const;
    void setHidden(const std::string& text);

    // (key, text) of every text of the condition, for diagnostics and
    // comparisons.
    std::vector<std::pair<std::string, std::string>> texts() const;
    // The kind's own texts (none of the shared keys), named as texts() names
    // them, in the kind's order; what a generic editing form shows.
    std::vector<std::pair<std::string, std::string>> getKindTexts() const { return m_own.entries(); }
    // Sets one of them by that name; false (nothing changed) for a name the
    // kind does not have.
    bool setKindText(const std::string& name, const std::string& text) { return m_own.setEntry(name, text); }
    const ConditionKind& kind() const { return *m_kind; }
    const CarriedElements& getCarriedElements() const { return m_carried; }

    // Fills the condition from its element (the kind's reader).
    void readElement(const tavrinXML::Node& element);
    // Sets the controller for a condition of a quick binding, whose reader
    // gives every condition the entry's controller after reading it (a
    // point gesture's button controller too). The element read no longer
    // says everything about the condition, so it is written by the rules.
    void setControllerAsRead(const std::string& text);
    // True when the condition was read from a file and no text has changed
    // since.
    bool unchangedSinceRead() const;

    friend bool parseConditionArgument(const tavrinXML::Node& node, CZVKCondition& condition);

protected:
    explicit CZVKCondition(const ConditionKind& kind);

    std::string own(size_t i) const { return m_own.text(i); }
    void setOwn(size_t i, const std::string& text) { m_own.setText(i, text); }
    KeyedTexts& ownTexts() { return m_own; }
    const KeyedTexts& ownTexts() const { return m_own; }
    const KeyedTexts& baseTexts() const { return m_base; }

    virtual bool readSpecialChild(const tavrinXML::Node& child);
    virtual void writeOwnElements(tavrinXML::Node& element) const;
    // Sets the filter from a press or release word; false (nothing changed)
    // for another word, which the engine reports.
    bool setFilterFromPressWord(const std::string& word);
    // Keeps a node for the file.
    void carry(const CarriedElement& node) { m_carried.push_back(node); }
    // The controller text was read: a point gesture's button follows it.
    virtual void controllerRead(const std::string&) {}

private:
    tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const;
    void writeFilter(tavrinXML::Node& element, bool doubleTapWritten, bool holdDurationWritten) const;

    const ConditionKind* m_kind;
    KeyedTexts m_base;
    KeyedTexts m_own;
    CarriedElements m_carried;
    FileForm m_fileForm;
    bool m_controllerFromEntry = false;
};

// Reads one child of a condition element when it is a shared key.
bool parseConditionArgument(const tavrinXML::Node& node, CZVKCondition& condition);

// A new condition of the kind named by the element, read from it; null when
// the name is no condition keyword.
std::unique_ptr<CZVKCondition> createEditorCondition(const tavrinXML::Node& node);

// A new condition of the same kind with every text copied; null for null.
std::unique_ptr<CZVKCondition> cloneCondition(const CZVKCondition* condition);

// True for the eight filter keywords.
bool isFilterKeyword(const std::string& text);

}  // namespace velkaro::editor
