// The texts of the bindings page's rows, taken from the model: a binding's
// name and whether it starts enabled; a condition's type, controller, main
// parameter and the caption of its filter; an action's type and summary.
#pragma once

#include <array>
#include <string>

namespace velkaro::editor {

class CZVKAction;
class CZVKCondition;
class EditorBinding;

// The caption of a filter keyword ("normal" is "Press", ...); an empty text
// for any other text (compared exactly).
std::string filterCaption(const std::string& filter);

// Name, and "true" while the binding does not start disabled.
std::array<std::string, 2> bindingRow(const EditorBinding& binding);
// Type, controller, main parameter, filter caption.
std::array<std::string, 4> conditionRow(const CZVKCondition& condition);
// Type, summary.
std::array<std::string, 2> actionRow(const CZVKAction& action);

}  // namespace velkaro::editor
