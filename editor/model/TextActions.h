// The editor's action kinds that hold only texts: one class per action
// keyword (the grid actions are in GridActions.h). Every kind keeps its own
// arguments as texts, reads them from its element, writes them back with
// the editor's rules and answers the names and summary the bindings page
// shows.
#pragma once

#include "editor/model/CZVKAction.h"

#include <span>
#include <string>

namespace velkaro::editor {

// What distinguishes one text-only action kind.
struct ActionKind {
    // Each subclass below hands its own ActionKind to the protected TextAction constructor.
    const char* keyword;
    const char* typeName;       // name in the bindings page's action list
    const char* pickerName;     // name in the New Action picker
    const char* helpText;       // null when the kind has no help text
    // A span is a non-owning view, so the key rules it points at must outlive every action of the
    // kind.
    std::span<const KeyRule> ownKeys;
    int bareKey;                // own key taking the text of an element without children, -1 none
    int summaryKey;             // own key shown as the summary, -1 for an empty summary
};

// Base of the text-only kinds. It keeps a pointer to its ActionKind and its own arguments in a
// KeyedTexts, and answers the CZVKAction interface from them. Subclasses add named getters and
// setters over own indices and, where needed, the reading and writing hooks.
class TextAction : public CZVKAction {
public:
    bool unchangedSinceRead() const override;
    std::string getTypeKeyword() const override;
    std::string getTypeName() const override;
    std::string getArgumentSummary() const override;
    void copyFrom(const CZVKAction& other) override;

    std::vector<std::pair<std::string, std::string>> texts() const override;
    // Gives the kind's own arguments as name/text pairs straight from m_own, apart from texts(),
    // which has its own override.
    std::vector<std::pair<std::string, std::string>> getKindTexts() const override { return m_own.entries(); }
    // Returns whatever KeyedTexts::setEntry reports, unchanged.
    bool setKindText(const std::string& name, const std::string& text) override { return m_own.setEntry(name, text); }
    // Only a pointer is kept, so the ActionKind must outlive the action.
    const ActionKind& kind() const { return *m_kind; }
    // Fills the action from its element (the kind's reader).
    void readElement(const tavrinXML::Node& element);

protected:
    // Protected and explicit: a TextAction exists only as a subclass that names its kind.
    explicit TextAction(const ActionKind& kind);
    tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const override;

    // Index access to own texts, which the subclasses' named getters and setters build on.
    std::string own(size_t i) const { return m_own.text(i); }
    void setOwn(size_t i, const std::string& text) { m_own.setText(i, text); }
    KeyedTexts& ownTexts() { return m_own; }
    const KeyedTexts& ownTexts() const { return m_own; }

    // Reading hooks of kinds with arguments out of the ordinary.
    virtual bool readSpecialChild(const tavrinXML::Node& child);
    // MouseAbsoluteAction is the one kind shown here that overrides this hook.
    virtual void readElementText(const std::string& text);
    // Empty by default; TypeStringAction overrides it to act once all children have been read.
    virtual void afterChildren() {}
    // MouseButtonAction overrides this together with readSpecialChild.
    virtual void writeSpecialChildren(tavrinXML::Node& element) const;

    // Both hooks forward the reading bracket to m_own's startReading and finishReading.
    void beginOwnReading() override { m_own.startReading(); }
    void finishOwnReading() override { m_own.finishReading(); }

private:
    // Non-owning pointer; kind() dereferences it without a check.
    const ActionKind* m_kind;
    KeyedTexts m_own;
};

// Declares the reader and clone of one kind.
#define VELKARO_TEXT_ACTION_KIND(Class)                                           \
public:                                                                           \
    static std::unique_ptr<Class> createFromXML(const tavrinXML::Node& element);  \
    std::unique_ptr<CZVKAction> clone() const override;                           \
    static std::string getHelpText();

class KeyPressAction : public TextAction {
    // The macro opens with "public:", so the constructor and accessors after it are public too.
    VELKARO_TEXT_ACTION_KIND(KeyPressAction)
    KeyPressAction();
    std::string getWhich() const;
    void setWhich(const std::string& text);
};

// Has no named accessors; its arguments are reached only through getKindTexts and setKindText.
class MouseSetOriginAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(MouseSetOriginAction)
    MouseSetOriginAction();
};

class MouseButtonAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(MouseButtonAction)
    MouseButtonAction();
    std::string getWhich() const;
    void setWhich(const std::string& text);
    std::string getDelayCount() const;
    void setDelayCount(const std::string& text);
    std::string getClickPosX() const;
    std::string getClickPosY() const;
    // X and Y are read separately but always set together in one call.
    void setClickPos(const std::string& x, const std::string& y);

protected:
    // Reads children the own keys do not cover, and writes them back through writeSpecialChildren.
    bool readSpecialChild(const tavrinXML::Node& child) override;
    void writeSpecialChildren(tavrinXML::Node& element) const override;
};

class MouseEnableAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(MouseEnableAction)
    MouseEnableAction();
    std::string getInverted() const;
    void setInverted(const std::string& text);
};

class CenterAndEnableMouseAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(CenterAndEnableMouseAction)
    CenterAndEnableMouseAction();
};

class ToggleMouseModeAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(ToggleMouseModeAction)
    ToggleMouseModeAction();
    std::string getToggleMode() const;
    void setToggleMode(const std::string& text);
};

class SetMouseModeAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SetMouseModeAction)
    SetMouseModeAction();
    std::string getMode() const;
    void setMode(const std::string& text);
};

class MouseWheelAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(MouseWheelAction)
    MouseWheelAction();
    std::string getDirection() const;
    void setDirection(const std::string& text);
};

class DisableByNameAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(DisableByNameAction)
    DisableByNameAction();
    std::string getName() const;
    void setName(const std::string& text);
    std::string getDuration() const;
    void setDuration(const std::string& text);
};

class EnableByNameAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(EnableByNameAction)
    EnableByNameAction();
    std::string getName() const;
    void setName(const std::string& text);
};

class DisableBindingGroupAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(DisableBindingGroupAction)
    DisableBindingGroupAction();
    std::string getName() const;
    void setName(const std::string& text);
    std::string getDuration() const;
    void setDuration(const std::string& text);
};

class EnableBindingGroupAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(EnableBindingGroupAction)
    EnableBindingGroupAction();
    std::string getName() const;
    void setName(const std::string& text);
};

class PrintMousePosAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(PrintMousePosAction)
    PrintMousePosAction();
};

class TypeStringAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(TypeStringAction)
    TypeStringAction();
    std::string getString() const;
    void setString(const std::string& text);
    std::string getAutoEnter() const;
    void setAutoEnter(const std::string& text);
    std::string getChatKey() const;
    void setChatKey(const std::string& text);
    std::string getInterval() const;
    void setInterval(const std::string& text);

protected:
    // Both hooks are overridden so that auto_enter can be tracked against the string children.
    bool readSpecialChild(const tavrinXML::Node& child) override;
    void afterChildren() override;

private:
    // The auto_enter of the file when its last string was read: the engine
    // appends the line end to the text at that moment, so a later auto_enter
    // changes nothing.
    bool m_stringRead = false;
    // Tells an absent auto_enter apart from an empty one, which m_autoEnterAtString alone cannot
    // show.
    bool m_autoEnterPresentAtString = false;
    // Kept apart from the own auto_enter text, which a later child can overwrite.
    std::string m_autoEnterAtString;
};

class AdjustFilterAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(AdjustFilterAction)
    AdjustFilterAction();
    // This kind, AutoCalibrateAction and ShowOSKAction are the only ones here that refuse the
    // shared arguments.
    bool takesSharedArguments() const override { return false; }
    std::string getNearOrFar() const;
    void setNearOrFar(const std::string& text);
    std::string getUpOrDown() const;
    void setUpOrDown(const std::string& text);
    // Overrides the summary rather than relying on the kind's summaryKey alone.
    std::string getArgumentSummary() const override;
};

// mouse_toggle_absolute; the kind has no help text of its own.
class MouseAbsoluteAction : public TextAction {
public:
    // Declared by hand instead of with the macro, so the class has no getHelpText.
    static std::unique_ptr<MouseAbsoluteAction> createFromXML(const tavrinXML::Node& element);
    std::unique_ptr<CZVKAction> clone() const override;
    MouseAbsoluteAction();
    std::string getMode() const;
    void setMode(const std::string& text);

protected:
    // The element's own text reaches this override.
    void readElementText(const std::string& text) override;
};

class SensitivityMultiplierAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SensitivityMultiplierAction)
    SensitivityMultiplierAction();
    std::string getMultiplier() const;
    void setMultiplier(const std::string& text);
};

class ForceFreeLookBlendAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(ForceFreeLookBlendAction)
    ForceFreeLookBlendAction();
};

class DisableMouselookAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(DisableMouselookAction)
    DisableMouselookAction();
};

class DisableFreelookAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(DisableFreelookAction)
    DisableFreelookAction();
};

class CalibrateSpinAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(CalibrateSpinAction)
    CalibrateSpinAction();
    std::string getSpinMult() const;
    void setSpinMult(const std::string& text);
};

class ResetBindingAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(ResetBindingAction)
    ResetBindingAction();
    std::string getName() const;
    void setName(const std::string& text);
};

class SetJoystickAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SetJoystickAction)
    SetJoystickAction();
    std::string getMode() const;
    void setMode(const std::string& text);
    std::string getDeadZone() const;
    void setDeadZone(const std::string& text);
    std::string getController() const;
    void setController(const std::string& text);
    // SetJoystickAction, SetActivePixelsAction and SpinViewAction also build their summaries in
    // code.
    std::string getArgumentSummary() const override;
};

class SetActivePixelsAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SetActivePixelsAction)
    SetActivePixelsAction();
    std::string getHoriz() const;
    void setHoriz(const std::string& text);
    std::string getVert() const;
    void setVert(const std::string& text);
    std::string getArgumentSummary() const override;
};

class AutoCalibrateAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(AutoCalibrateAction)
    AutoCalibrateAction();
    bool takesSharedArguments() const override { return false; }
};

class ShowOSKAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(ShowOSKAction)
    ShowOSKAction();
    bool takesSharedArguments() const override { return false; }
};

class DisableActiveGameAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(DisableActiveGameAction)
    DisableActiveGameAction();
};

class SpinViewAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SpinViewAction)
    SpinViewAction();
    std::string getDegrees() const;
    void setDegrees(const std::string& text);
    std::string getDuration() const;
    void setDuration(const std::string& text);
    std::string getSpeed() const;
    void setSpeed(const std::string& text);
    std::string getArgumentSummary() const override;
};

// The name is used as it stands, because the reader and clone go by this class.
class SyncronizeRelativeCursorAction : public TextAction {
    VELKARO_TEXT_ACTION_KIND(SyncronizeRelativeCursorAction)
    SyncronizeRelativeCursorAction();
};

#undef VELKARO_TEXT_ACTION_KIND

}  // namespace velkaro::editor
