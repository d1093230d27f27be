// Which dialog edits which kind of condition and action. The bindings page
// (and the action grid editor, for its cells) edit every condition and action
// through here: a kind with a registered dialog gets it; a kind without one
// gets a generic form of its texts (GenericActionDialog.h,
// GenericConditionDialog.h), so every kind can be edited.
//
// Adding the dialog of a kind takes the dialog's files and one registration
// line in the registration file of its folder; no other file changes:
//
//   actions/ActionDialogRegistrations.cpp       action dialogs and grid editors
//   conditions/ConditionDialogRegistrations.cpp condition dialogs
//   keys/KeyDialogRegistrations.cpp             the key action and key-press condition dialogs
//
//   factory.addActionDialog<MouseWheelAction, CGUIActionMouseWheel>();       // a CUIAction subclass
//   factory.addConditionDialog<TriggerCondition, CGUIConditionTrigger>();    // a CUICondition subclass
//   factory.addActionEditor<ClickGridAction>(&editClickGrid);                // any other editor
//
// The Dialog of addActionDialog / addConditionDialog is constructed as
// Dialog(EditorContext&, QWidget* parent) and has
//   void readFrom(const Model&)   its own texts from the model (editing only)
//   void writeTo(Model&) const    its own texts into the model (after OK)
// (see CUIAction.h and CUICondition.h). Registering a kind twice keeps the
// last registration. A model class is matched exactly (a key_grid element is
// read as an ActionGridAction, so the action grid's editor serves it).
#pragma once

#include "editor/dialogs/CSharedActionSettingsDlg.h"
#include "editor/dialogs/CSharedConditionSettingsDlg.h"

#include <QDialog>

#include <functional>
#include <map>
#include <typeindex>

class QWidget;

namespace velkaro::editor {

class CZVKAction;
class CZVKCondition;
class EditorContext;

class DialogFactory {
public:
    // Edits one action: seeded from the action unless it is new (a new
    // action has the model's defaults and the editor its own), run modally,
    // and after OK everything the editor edits is written into the action.
    // Returns false after Cancel; the action is then unchanged.
    using ActionEditor = std::function<bool(EditorContext&, QWidget* parent, CZVKAction& action, bool isNew)>;
    using ConditionEditor =
        std::function<bool(EditorContext&, QWidget* parent, CZVKCondition& condition, bool isNew)>;

    template <class Model>
    void addActionEditor(ActionEditor editor) {
        m_actions[std::type_index(typeid(Model))] = std::move(editor);
    }
    template <class Model>
    void addConditionEditor(ConditionEditor editor) {
        m_conditions[std::type_index(typeid(Model))] = std::move(editor);
    }
    template <class Model, class Dialog>
    void addActionDialog();
    template <class Model, class Dialog>
    void addConditionDialog();

    bool editAction(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) const;
    bool editCondition(EditorContext& context, QWidget* parent, CZVKCondition& condition, bool isNew) const;
    // Whether the kind has a registered dialog (else the generic form).
    bool hasDialogFor(const CZVKAction& action) const;
    bool hasDialogFor(const CZVKCondition& condition) const;

    // The factory with every registration of the three folders, made once.
    static const DialogFactory& standard();

private:
    std::map<std::type_index, ActionEditor> m_actions;
    std::map<std::type_index, ConditionEditor> m_conditions;
};

// The registration files, one per folder.
void registerActionDialogs(DialogFactory& factory);
void registerConditionDialogs(DialogFactory& factory);
void registerKeyDialogs(DialogFactory& factory);

// Runs a CUIAction or CUICondition subclass on a model: seeded from the
// model unless it is new, and after OK its own texts and the panel's shared
// texts are written into the model.
template <class Dialog, class Model>
bool runSettingsDialog(EditorContext& context, QWidget* parent, Model& model, bool isNew) {
    Dialog dialog(context, parent);
    if (!isNew) {
        dialog.UpdateCommonSettings(model);
        dialog.readFrom(model);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.writeTo(model);
    dialog.panel()->m_settings.storeInto(model);
    return true;
}

template <class Model, class Dialog>
void DialogFactory::addActionDialog() {
    addActionEditor<Model>([](EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew) {
        return runSettingsDialog<Dialog>(context, parent, static_cast<Model&>(action), isNew);
    });
}

template <class Model, class Dialog>
void DialogFactory::addConditionDialog() {
    addConditionEditor<Model>([](EditorContext& context, QWidget* parent, CZVKCondition& condition, bool isNew) {
        return runSettingsDialog<Dialog>(context, parent, static_cast<Model&>(condition), isNew);
    });
}

}  // namespace velkaro::editor
