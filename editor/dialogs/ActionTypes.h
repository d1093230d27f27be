// The action types the New Action picker offers, in the picker's order: the
// name shown, the description, the help topic and the model class a new
// action of the type is made of. "Key Grid" (an old form) makes an action
// grid, which its file form becomes on saving anyway.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace velkaro::editor {

class CZVKAction;

struct ActionType {
    const char* displayName;
    const char* helpTopic;          // a page of the help folder
    std::string (*description)();   // the picker's text, closing line included
    std::unique_ptr<CZVKAction> (*create)();  // a new action with the model's defaults
    const std::type_info* modelClass;
};

// The 32 types, sorted by name as the picker shows them.
std::span<const ActionType> actionTypes();
// The type of the display name (exact); null for none.
const ActionType* findActionType(std::string_view displayName);
// The first type whose model class is the action's class; null for none.
const ActionType* actionTypeOf(const CZVKAction& action);

}  // namespace velkaro::editor
