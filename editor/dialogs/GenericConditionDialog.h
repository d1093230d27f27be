// The form that edits a condition whose kind has no dialog of its own yet
// (DialogFactory.h): the controller as the Player and Controller lists when
// the kind has one, the button word and the exclusive-hold flag where the
// kind uses them, and the kind's own texts as labelled text boxes, named as
// the configuration file names them, above the usual "Advanced Settings"
// panel. It takes no live input.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"
#include "editor/dialogs/KindTextFields.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace velkaro::editor {

class GenericConditionDialog : public CUICondition {
    Q_OBJECT

public:
    GenericConditionDialog(EditorContext& context, QWidget* parent, const CZVKCondition& condition);
    ~GenericConditionDialog() override;

    // The factory's way of editing a kind without a dialog: seeds the form
    // from the condition (the shared settings only when editing), runs it
    // and after OK writes every text back.
    static bool edit(EditorContext& context, QWidget* parent, CZVKCondition& condition, bool isNew);

    // The texts the form edits, as it holds them after OK; the optional ones
    // are those the kind has.
    std::optional<std::string> m_controller;
    std::optional<std::string> m_which;
    std::optional<std::string> m_exclusiveHold;
    KindTextFields::Texts m_texts;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<ControllerLists> m_controllerLists;
    QLineEdit* m_whichBox = nullptr;
    QCheckBox* m_exclusiveHoldBox = nullptr;
    std::unique_ptr<KindTextFields> m_fields;
};

}  // namespace velkaro::editor
