// The key-press condition's dialog: the key that must be down, chosen by
// pressing it (KeySelector.h) or typed by its name. Controller input changes
// nothing here.
#pragma once

#include "editor/dialogs/CUICondition.h"

#include <string>

namespace velkaro::editor {

class KeySelector;
class KeypressCondition;

class CGUIConditionKeypress : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionKeypress(EditorContext& context, QWidget* parent);

    // The key name; an existing condition's goes in before the dialog opens.
    void SetKey(const std::string& name);
    const std::string& key() const;

    void readFrom(const KeypressCondition& condition);
    void writeTo(KeypressCondition& condition) const;

    KeySelector* selector() const { return m_selector; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    KeySelector* m_selector;
};

}  // namespace velkaro::editor
