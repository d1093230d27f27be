// F1 topics of the main window's and its pages' controls.
#include <gtest/gtest.h>

#include "editor/main/MainHelpTopics.h"

namespace {

TEST(MainHelpTopics, ControlsFindTheirTopicsAndOthersNone) {
    const struct {
        int control;
        const char* topic;
    } cases[] = {
        {1085, "ZVK_File_Game_List.htm"},
        {1096, "ZVK_File_Binding_Group.htm"},
        {1124, "ZVK_File_Game.htm#Version"},
        {1346, "ZVK_File_Game.htm#Schema"},
        {1068, "ZVK_File_Game.htm#ExeNames"},
        {1272, "ZVK_File_Game.htm#WindowTitleMatch"},
        {1274, "ZVK_File_Mouse_Pointer.htm"},
        {1323, "ZVK_File_Joystick_Config.htm"},
        {1070, "ZVK_File_Binding.htm"},
        {1014, "ZVK_File_Conditions.htm"},
        {1083, "ZVK_File_Actions.htm"},
        {1103, ""},  // "Disable Global Profile" has no topic of its own
        {-1, ""},
        {2010, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(velkaro::editor::mainHelpTopic(c.control), c.topic) << c.control;
}

}  // namespace
