// Reader of a quick_bindings element: each controller entry alternates
// condition and action elements, every condition starting a new binding.
#pragma once

#include <vector>

namespace tavrinXML {
class Node;
}

class Binding;
class GameParseErrorStatus;

// The bindings of one quick_bindings element in entry order; the caller owns
// them.
std::vector<Binding*> parseQuickBindingList(tavrinXML::Node* element, GameParseErrorStatus& status);
