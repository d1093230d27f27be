#include "engine/bindings/ConditionFactory.h"

#include "engine/bindings/Condition.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace {

// Condition keywords in the order they are tried.
const char* const kConditionKeywords[] = {
    "button",
    "trigger",
    "joystick",
    "point_gesture",
    "tilt_gesture",
    "velocity_gesture",
    "binding_check",
    "mouse_enabled",
    "key_press",
    "distance_to_base",
    "distance_between_controllers",
};

}  // namespace

Condition* createCondition(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (const char* keyword : kConditionKeywords) {
        if (element->name == keyword) {
            // The condition classes join here; until then a known keyword
            // builds nothing.
            return nullptr;
        }
    }
    status.addError("ERROR: unknown condition type \"" + element->name + "\"\n");
    return nullptr;
}
