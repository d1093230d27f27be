/*
 * Holds the single table of condition types that the picker uses. Each entry is built by the type
 * template from a model class: its shown name, help page, the model's static getHelpText, a
 * creator and the model's type_info. Both lookups scan the table in order and return null when
 * nothing matches: one by exact shown name, one by the exact type of a condition. The table's
 * order is the picker's order, sorted by shown name.
 */
#include "editor/dialogs/ConditionTypes.h"

#include "editor/model/Conditions.h"

#include <array>

namespace velkaro::editor {
namespace {

// Makes a default-constructed model of the type and hands ownership to the caller.
template <class Model>
std::unique_ptr<CZVKCondition> create() {
    return std::make_unique<Model>();
}

// typeid of a type names an object that lives for the whole program, so keeping its address in the
// table is valid.
template <class Model>
constexpr ConditionType type(const char* name, const char* topic) {
    return {name, topic, &Model::getHelpText, &create<Model>, &typeid(Model)};
}

// The count 11 must equal the number of entries. A new type goes in at its alphabetical place.
const std::array<ConditionType, 11> kConditionTypes = {{
    type<BindingCheckCondition>("Binding Check", "ZVK_File_Conditions_BindingCheck.htm"),
    type<ButtonCondition>("Button Press", "ZVK_File_Conditions_Button_Press.htm"),
    type<DistanceBetweenControllersCondition>("Distance Between Controllers",
                                              "ZVK_File_Conditions_DistanceBetweenControllers.htm"),
    type<DistanceToBaseCondition>("Distance To Base", "ZVK_File_Conditions_DistanceToBase.htm"),
    type<JoystickCondition>("Joystick Press Direction", "ZVK_File_Conditions_Joystick.htm"),
    type<KeypressCondition>("Key Press", "ZVK_File_Conditions_KeyPress.htm"),
    type<MouseEnabledCondition>("Mouse Enabled", "ZVK_File_Conditions_MouseEnabled.htm"),
    type<PointGestureCondition>("Point Gesture", "ZVK_File_Conditions_PointGesture.htm"),
    type<TiltGestureCondition>("Tilt Gesture", "ZVK_File_Conditions_TiltGesture.htm"),
    type<TriggerCondition>("Trigger Press", "ZVK_File_Conditions_Trigger.htm"),
    type<VelocityGestureCondition>("Velocity Gesture", "ZVK_File_Conditions_VelocityGesture.htm"),
}};

}  // namespace

std::span<const ConditionType> conditionTypes() { return kConditionTypes; }

// The name comparison is case-sensitive, so "key press" finds nothing.
const ConditionType* findConditionType(std::string_view displayName) {
    for (const ConditionType& entry : kConditionTypes) {
        if (displayName == entry.displayName) return &entry;
    }
    return nullptr;
}

const ConditionType* conditionTypeOf(const CZVKCondition& condition) {
    for (const ConditionType& entry : kConditionTypes) {
        // The type_info objects are compared with ==, so a condition is matched only by its exact
        // type.
        if (*entry.modelClass == typeid(condition)) return &entry;
    }
    return nullptr;
}

}  // namespace velkaro::editor
