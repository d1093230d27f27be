// The binding check condition's dialog: the name of the binding whose state
// it checks, and how often (milliseconds).
#pragma once

#include "editor/dialogs/CUICondition.h"

#include <string>

class QLineEdit;

namespace velkaro::editor {

class BindingCheckCondition;
class RuledNumberBox;

class CGUIConditionCheckBinding : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionCheckBinding(EditorContext& context, QWidget* parent);

    std::string name;
    std::string interval = "100";

    void readFrom(const BindingCheckCondition& condition);
    void writeTo(BindingCheckCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLineEdit* m_name;
    RuledNumberBox* m_interval;
};

}  // namespace velkaro::editor
