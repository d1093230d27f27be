// The form that edits an action whose kind has no dialog of its own yet
// (DialogFactory.h): the kind's own texts as labelled text boxes, named as
// the configuration file names them, above the usual "Advanced Settings"
// panel. Lists a kind keeps besides its texts (the cells of an action grid,
// the positions of a click grid) are shown by their size and kept as they
// are.
#pragma once

#include "editor/dialogs/CUIAction.h"
#include "editor/dialogs/KindTextFields.h"

#include <memory>

namespace velkaro::editor {

class CZVKAction;

class GenericActionDialog : public CUIAction {
    Q_OBJECT

public:
    // A form for the action's kind, its boxes showing the action's texts.
    GenericActionDialog(EditorContext& context, QWidget* parent, const CZVKAction& action);
    ~GenericActionDialog() override;

    // The factory's way of editing a kind without a dialog: seeds the form
    // from the action (the shared settings only when editing), runs it and
    // after OK writes every text back.
    static bool edit(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew);

    // The texts of the boxes, as the form holds them after OK.
    KindTextFields::Texts m_texts;

protected:
    void OnOK() override;

private:
    std::unique_ptr<KindTextFields> m_fields;
};

}  // namespace velkaro::editor
