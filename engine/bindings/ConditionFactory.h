// Turns one condition element of a configuration file into a condition object
// by the element's name, compared exactly (case included) with the 11
// condition keywords in a fixed order.
#pragma once

class Condition;
class GameParseErrorStatus;

namespace tavrinXML {
class Node;
}

// A new condition owned by the caller, or null. A name that is no condition
// keyword is reported as "ERROR: unknown condition type " with the name in
// double quotes and a line end; problems inside a known element are reported
// by its class reader, which always gives an object.
Condition* createCondition(tavrinXML::Node* element, GameParseErrorStatus& status);
