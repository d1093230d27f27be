// The reading pattern every condition class shares. An element without child
// elements gives the class its main value from its own text (when the class
// has one); otherwise each child, in document order, is offered to the class's
// own keys, then to the shared keys of every condition (Condition::parseXML),
// and a child that nobody takes is reported with the class's error text
// followed by the child's name in double quotes and a line end.
#pragma once

#include <string>

#include "engine/bindings/Condition.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace conditionreading {

// Appends the error text, the text in double quotes and a line end.
inline void reportUnknown(GameParseErrorStatus& status, const char* errorText, const std::string& text)
{
    // Appended in place: GCC 12 warns falsely (array bounds) on a chain of +
    // over temporaries where this is inlined.
    std::string line(errorText);
    line += '"';
    line += text;
    line += "\"\n";
    status.addError(line);
}

// Offers every child to ownKey (a callable taking the child node and returning
// true when it took it), then to the shared keys.
template <typename OwnKey>
void readChildren(Condition& condition, tavrinXML::Node* element, GameParseErrorStatus& status,
                  const char* errorText, OwnKey&& ownKey)
{
    for (tavrinXML::Node* child : element->children) {
        if (ownKey(child))
            continue;
        if (condition.parseXML(child, status))
            continue;
        reportUnknown(status, errorText, child->name);
    }
}

inline bool noOwnKeys(tavrinXML::Node*)
{
    return false;
}

// The value of text in a keyword table (keywords[i] has the value i), or -1.
template <std::size_t N>
int keywordValue(const std::string& text, const char* const (&keywords)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == keywords[i])
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace conditionreading
