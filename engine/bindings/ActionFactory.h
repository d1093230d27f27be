// Turns one action element of a configuration file into an action object by
// the element's name, compared exactly (case included) with the 32 action
// keywords in a fixed order.
#pragma once

class Action;
class GameParseErrorStatus;

namespace tavrinXML {
class Node;
}

// A new action owned by the caller, or null. A name that is no action keyword
// is reported as "ERROR: unknown action type " with the name in double quotes
// and a line end; problems inside a known element are reported by its class
// reader, which always gives an object.
Action* createAction(tavrinXML::Node* element, GameParseErrorStatus& status);
