// The condition types the New Condition picker offers, in the picker's
// order: the name shown, the description, the help topic and the model class
// a new condition of the type is made of.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace velkaro::editor {

class CZVKCondition;

struct ConditionType {
    const char* displayName;
    const char* helpTopic;
    std::string (*description)();
    std::unique_ptr<CZVKCondition> (*create)();
    const std::type_info* modelClass;
};

// The 11 types, sorted by name as the picker shows them.
std::span<const ConditionType> conditionTypes();
const ConditionType* findConditionType(std::string_view displayName);
const ConditionType* conditionTypeOf(const CZVKCondition& condition);

}  // namespace velkaro::editor
