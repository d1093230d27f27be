/*
 * Builds a condition from one element by scanning a keyword table and calling the first entry
 * whose keyword equals the element name. The read template wraps each class's static createFromXML
 * in the shared Reader pointer type, so the table holds plain function pointers and each class
 * pointer converts to Condition* on return.
 */
#include "engine/bindings/ConditionFactory.h"

#include "engine/bindings/Condition.h"
#include "engine/bindings/ConditionReading.h"
#include "engine/bindings/GestureConditions.h"
#include "engine/bindings/InputConditions.h"
#include "engine/bindings/StateAndDistanceConditions.h"
#include "engine/core/GameParseErrorStatus.h"
#include "xml/tavrinXML.h"

namespace {

using Reader = Condition* (*)(tavrinXML::Node*, GameParseErrorStatus&);

template <typename T>
Condition* read(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    return T::createFromXML(element, status);
}

struct ConditionKeyword {
    const char* keyword;
    Reader reader;
};

// Condition keywords in the order they are tried.
const ConditionKeyword kConditionKeywords[] = {
    {"button", read<ButtonPressCondition>},
    {"trigger", read<TriggerCondition>},
    {"joystick", read<JoystickCondition>},
    {"point_gesture", read<PointGestureCondition>},
    {"tilt_gesture", read<TiltGestureCondition>},
    {"velocity_gesture", read<VelocityGestureCondition>},
    {"binding_check", read<BindingCheckCondition>},
    {"mouse_enabled", read<MouseEnabledCondition>},
    {"key_press", read<KeyCondition>},
    {"distance_to_base", read<DistanceToBaseCondition>},
    {"distance_between_controllers", read<DistanceCondition>},
};

}  // namespace

Condition* createCondition(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (const ConditionKeyword& entry : kConditionKeywords) {
        if (element->name == entry.keyword)
            return entry.reader(element, status);
    }
    // Reached only when no keyword matched; the element's children are not read and no object is
    // made.
    conditionreading::reportUnknown(status, "ERROR: unknown condition type ", element->name);
    return nullptr;
}
