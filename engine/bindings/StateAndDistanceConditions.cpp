#include "engine/bindings/StateAndDistanceConditions.h"

#include <cmath>

#include "engine/bindings/Binding.h"
#include "engine/bindings/ConditionReading.h"
#include "engine/bindings/MousePointer.h"
#include "platform/tavrin_utils/NumberText.h"

using conditionreading::readChildren;
using conditionreading::reportUnknown;
using tavrinXML::Node;

namespace {

const char* const kAxes[] = {"x", "y", "z", "magnitude"};

int axisValue(const std::string& text, const char* errorText, GameParseErrorStatus& status)
{
    const int value = conditionreading::keywordValue(text, kAxes);
    if (value >= 0)
        return value;
    reportUnknown(status, errorText, text);
    return AXIS_MAGNITUDE;
}

// The reader both distance classes share: the distance from the element's
// text or its distance child, the axis from its axis child.
template <typename T>
T* readDistance(Node* element, GameParseErrorStatus& status, const char* errorText)
{
    auto* condition = new T();
    if (element->children.empty()) {
        condition->distance = tavrinUtils::textToInt(element->text);
        return condition;
    }
    readChildren(*condition, element, status, errorText, [&](Node* child) {
        if (child->name == "distance")
            condition->distance = tavrinUtils::textToInt(child->text);
        else if (child->name == "axis")
            condition->axis = T::axisFromString(child->text, status);
        else
            return false;
        return true;
    });
    return condition;
}

// The value a distance condition compares: one signed coordinate of the
// vector, or its length.
float measure(const float (&v)[3], int axis)
{
    if (axis >= AXIS_X && axis <= AXIS_Z)
        return v[axis];
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

const _tavrinControllerData& recordOf(_tavrinAllControllerData* frame, tavrinUtils::controller_desc controller)
{
    return frame->controllers[tavrinUtils::controller_manager::getInstance()->getIndex(controller)];
}

}  // namespace

// binding_check

BindingCheckCondition::BindingCheckCondition() : interval(0), binding(nullptr) {}

BindingCheckCondition* BindingCheckCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new BindingCheckCondition();
    readChildren(*condition, element, status, "ERROR: unknown binding_check condition argument ", [&](Node* child) {
        if (child->name == "name")
            condition->name = child->text;
        else if (child->name == "interval")
            condition->interval = tavrinUtils::textToInt(child->text);
        else
            return false;
        return true;
    });
    return condition;
}

bool BindingCheckCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // Bindings without a name are many; an empty name watches none of them.
    if (binding == nullptr && !name.empty())
        binding = game->getBindingByName(name);
    // Looked up again on the next frame; the filter does not run meanwhile.
    if (binding == nullptr)
        return false;
    return GetActionState(latchInput(binding->on, prevInput));
}

// mouse_enabled

MouseEnabledCondition::MouseEnabledCondition() = default;

MouseEnabledCondition* MouseEnabledCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* condition = new MouseEnabledCondition();
    readChildren(*condition, element, status, "ERROR: unknown mouse_enabled condition argument ",
                 conditionreading::noOwnKeys);
    return condition;
}

bool MouseEnabledCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    // The level itself: the filter keys have no effect on this condition.
    MousePointer* pointer = game->getMousePointer();
    return pointer != nullptr && pointer->on;
}

// distance_to_base

DistanceToBaseCondition::DistanceToBaseCondition() : distance(250), axis(AXIS_MAGNITUDE) {}

int DistanceToBaseCondition::axisFromString(const std::string& text, GameParseErrorStatus& status)
{
    return axisValue(text, "DistanceToBaseCondition::DistanceToBaseCondition: invalid axis string ", status);
}

DistanceToBaseCondition* DistanceToBaseCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readDistance<DistanceToBaseCondition>(element, status,
                                                 "ERROR: unknown distance_to_base condition argument ");
}

bool DistanceToBaseCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    const float value = measure(recordOf(frame, controller).position, axis);
    return GetActionState(latchInput(value > static_cast<float>(distance), prevInput));
}

// distance_between_controllers

DistanceCondition::DistanceCondition() : axis(AXIS_MAGNITUDE), distance(250) {}

int DistanceCondition::axisFromString(const std::string& text, GameParseErrorStatus& status)
{
    return axisValue(text, "DistanceCondition::DistanceCondition: invalid axis string ", status);
}

DistanceCondition* DistanceCondition::createFromXML(Node* element, GameParseErrorStatus& status)
{
    // "disteance" as it stands: the error texts are fixed.
    return readDistance<DistanceCondition>(element, status,
                                           "ERROR: unknown disteance_between_controllers condition argument ");
}

bool DistanceCondition::test(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    tavrinUtils::controller_desc left;
    tavrinUtils::controller_desc right;
    if (controller == tavrinUtils::P1L || controller == tavrinUtils::P1R) {
        left = tavrinUtils::P1L;
        right = tavrinUtils::P1R;
    } else if (controller == tavrinUtils::P2L || controller == tavrinUtils::P2R) {
        left = tavrinUtils::P2L;
        right = tavrinUtils::P2R;
    } else {
        return false;
    }
    const float* l = recordOf(frame, left).position;
    const float* r = recordOf(frame, right).position;
    // Right minus left: on the x axis the right controller must be to the
    // right of the left one. The sign does not matter to the length.
    const float apart[3] = {r[0] - l[0], r[1] - l[1], r[2] - l[2]};
    const float value = measure(apart, axis);
    return GetActionState(latchInput(value > static_cast<float>(distance), prevInput));
}
