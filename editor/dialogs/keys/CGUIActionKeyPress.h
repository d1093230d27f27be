// The key action's dialog: the key the action presses, chosen by pressing
// it (KeySelector.h) or typed by its name. The bindings page opens it for a
// key action, the action grid editor for a key cell.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

namespace velkaro::editor {

class KeyPressAction;
class KeySelector;

class CGUIActionKeyPress : public CUIAction {
    Q_OBJECT

public:
    CGUIActionKeyPress(EditorContext& context, QWidget* parent);

    // The key name; an existing action's goes in before the dialog opens.
    void SetKey(const std::string& name);
    const std::string& key() const;

    void readFrom(const KeyPressAction& action);
    void writeTo(KeyPressAction& action) const;

    KeySelector* selector() const { return m_selector; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    KeySelector* m_selector;
};

}  // namespace velkaro::editor
