// Base of the editor's actions: the arguments of one action element of a
// game configuration file kept as texts (the timing, repeat and auto-off
// arguments shared by every kind, plus each kind's own texts in the
// subclasses), the reader of the shared arguments, the writer of the shared
// part of an action element, copying and cloning.
#pragma once

#include "editor/model/CarriedElement.h"
#include "editor/model/FileForm.h"
#include "editor/model/KeyedTexts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrinXML {
class Node;
}

namespace velkaro::editor {

class CZVKAction {
public:
    virtual ~CZVKAction();
    CZVKAction(const CZVKAction&) = delete;
    CZVKAction& operator=(const CZVKAction&) = delete;

    // Adds the action's element as the last child of the parent, fills it
    // and returns it: the element as it was read while nothing has changed
    // since, else the element the editor's rules give.
    virtual tavrinXML::Node* writeXML(tavrinXML::Node* parent) const;
    // True when the action was read from a file and none of its texts (nor,
    // for a grid, its cells) has changed since.
    virtual bool unchangedSinceRead() const;
    // The element name of the kind.
    virtual std::string getTypeKeyword() const;
    // The kind's name in the bindings page's action list.
    virtual std::string getTypeName() const;
    // One line with the kind's own arguments.
    virtual std::string getArgumentSummary() const;
    // Copies every text of another action of the same kind into this one.
    virtual void copyFrom(const CZVKAction& other);
    // A new action of the same kind with every text copied (nested actions
    // of an action grid cloned too).
    virtual std::unique_ptr<CZVKAction> clone() const = 0;

    std::string getDelayOn() const;
    void setDelayOn(const std::string& text);
    std::string getDelayOff() const;
    void setDelayOff(const std::string& text);
    std::string getAutoOff() const;
    void setAutoOff(const std::string& text);
    std::string getOnOnly() const;
    void setOnOnly(const std::string& text);
    std::string getOffOnly() const;
    void setOffOnly(const std::string& text);
    std::string getRepeat() const;
    void setRepeat(const std::string& text);
    std::string getRepeatOnDuration() const;
    void setRepeatOnDuration(const std::string& text);
    std::string getRepeatOffDuration() const;
    void setRepeatOffDuration(const std::string& text);
    std::string getDescription() const;
    void setDescription(const std::string& text);
    std::string getDisableTime() const;
    void setDisableTime(const std::string& text);

    // (key, text) of every text of the action, for diagnostics and
    // comparisons.
    virtual std::vector<std::pair<std::string, std::string>> texts() const;
    // True when every shared text is at its default and nothing is carried.
    bool sharedArgumentsAtDefaults() const;

    // The kind's own texts (not the shared ones above), named as texts()
    // names them, in the kind's order; what a generic editing form shows.
    virtual std::vector<std::pair<std::string, std::string>> getKindTexts() const;
    // Sets one of them by that name; false (nothing changed) for a name the
    // kind does not have.
    virtual bool setKindText(const std::string& name, const std::string& text);

    // Child elements of the file that no text of the action keeps.
    const CarriedElements& getCarriedElements() const { return m_carried; }
    // False for the kinds whose engine reader refuses the shared arguments
    // (it reports each as unknown): the editor neither reads nor writes them.
    virtual bool takesSharedArguments() const { return true; }

    // Reads one child of an action element when it is a shared argument.
    friend bool parseEditorActionArgument(const tavrinXML::Node& node, CZVKAction& action);

protected:
    CZVKAction();

    // Reading frame of every kind's reader.
    void beginReading(const tavrinXML::Node& element);
    void finishReading();
    // Keeps a child that nobody took, for the file.
    void carry(const tavrinXML::Node& child);
    // Writes the element by the editor's rules: the shared arguments here,
    // the kind's own in the overrides (which call this first).
    virtual tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const;
    // Appends the carried children and, when the element would otherwise be
    // empty and the kind gives an empty element's text a meaning, a neutral
    // child so that the engine reads the element's arguments, not its text.
    void finishElement(tavrinXML::Node& element, bool elementTextHasMeaning) const;

    // Hooks for the kinds' own texts (reading frame, copying).
    virtual void beginOwnReading() {}
    virtual void finishOwnReading() {}

private:
    KeyedTexts m_base;
    CarriedElements m_carried;
    FileForm m_fileForm;
};

bool parseEditorActionArgument(const tavrinXML::Node& node, CZVKAction& action);

// A new action of the kind named by the element, read from it; null when
// the name is no action keyword.
std::unique_ptr<CZVKAction> createEditorAction(const tavrinXML::Node& node);

// A new action of the same kind with every text copied; null for null.
std::unique_ptr<CZVKAction> cloneAction(const CZVKAction* action);

}  // namespace velkaro::editor
