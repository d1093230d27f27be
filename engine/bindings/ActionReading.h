// The reading pattern every action class shares. An element without child
// elements gives the class its main argument from its own text (when the class
// has one); otherwise each child, in document order, is offered to the class's
// own keys, then (for most classes) to the base keys of every action, and a
// child that nobody takes is reported with the class's error text followed by
// the child's name in double quotes and a line end. Reading never stops early.
#pragma once

#include <string>

#include "engine/bindings/Action.h"
#include "engine/bindings/NumberList.h"
#include "engine/core/GameParseErrorStatus.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

namespace actionreading {

enum class BaseKeys { Accepted, Refused };

// Appends the error text, the name in double quotes and a line end.
inline void reportUnknown(GameParseErrorStatus& status, const char* errorText, const std::string& name)
{
    status.addError(std::string(errorText) + "\"" + name + "\"\n");
}

// Offers every child to ownKey (a callable taking the child node and returning
// true when it took it), then to the base keys unless they are refused.
template <typename OwnKey>
void readChildren(Action& action, tavrinXML::Node* element, GameParseErrorStatus& status, const char* errorText,
                  OwnKey&& ownKey, BaseKeys baseKeys = BaseKeys::Accepted)
{
    for (tavrinXML::Node* child : element->children) {
        if (ownKey(child))
            continue;
        if (baseKeys == BaseKeys::Accepted && Action::parseActionArgument(child, &action))
            continue;
        reportUnknown(status, errorText, child->name);
    }
}

// For classes without keys of their own.
inline bool noOwnKeys(tavrinXML::Node*)
{
    return false;
}

}  // namespace actionreading
