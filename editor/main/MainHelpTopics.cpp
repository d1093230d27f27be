/*
 * Maps a control number to its help topic by a linear search of a fixed table in which each entry
 * lists the controls that share one topic. A number found in no entry gives an empty string, which
 * the header says opens the help contents.
 */
#include "editor/main/MainHelpTopics.h"

#include <initializer_list>

namespace velkaro::editor {
namespace {

struct TopicEntry {
    std::initializer_list<int> controls;
    const char* topic;
};

// Controls of the main window and of its four pages.
const TopicEntry kTopics[] = {
    {{1085}, "ZVK_File_Game_List.htm"},
    {{1096}, "ZVK_File_Binding_Group.htm"},
    {{1015}, "ZVK_File_Game.htm#FullName"},
    {{1003, 1064, 1068}, "ZVK_File_Game.htm#ExeNames"},
    {{1030, 1265, 1272}, "ZVK_File_Game.htm#WindowTitleMatch"},
    {{1102}, "ZVK_File_Game.htm#Alternate"},
    {{1124}, "ZVK_File_Game.htm#Version"},
    {{1126}, "ZVK_File_Game.htm#SteamAppID"},
    {{1127}, "ZVK_File_Game.htm#Author"},
    {{1128}, "ZVK_File_Game.htm#Description"},
    {{1129}, "ZVK_File_Game.htm#GameType"},
    {{1130}, "ZVK_File_Game.htm#GameMode"},
    {{1346}, "ZVK_File_Game.htm#Schema"},
    {{1075, 1273, 1274}, "ZVK_File_Mouse_Pointer.htm"},
    {{1276, 1277, 1278, 1323}, "ZVK_File_Joystick_Config.htm"},
    {{1057, 1062, 1065, 1069, 1070}, "ZVK_File_Binding.htm"},
    {{1054, 1014, 1086, 1072, 1074}, "ZVK_File_Conditions.htm"},
    {{1052, 1060, 1077, 1080, 1083}, "ZVK_File_Actions.htm"},
};

}  // namespace

// The first match wins, so a number listed in two entries would take the earlier topic; for
// example 1124 returns "ZVK_File_Game.htm#Version" and 1003 returns "ZVK_File_Game.htm#ExeNames".
std::string mainHelpTopic(int controlId) {
    for (const TopicEntry& entry : kTopics) {
        for (const int control : entry.controls) {
            if (control == controlId) return entry.topic;
        }
    }
    return {};
}

}  // namespace velkaro::editor
