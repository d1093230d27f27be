// Control numbers of the main window. The two lists keep the numbers their
// help topics are known by; the other controls have numbers of their own.
#pragma once

namespace velkaro::editor {

inline constexpr int kIdGamesList = 1085;
inline constexpr int kIdBindingGroupList = 1096;
inline constexpr int kIdNewGame = 2010;
inline constexpr int kIdDeleteGame = 2011;
inline constexpr int kIdNewBindingGroup = 2012;
inline constexpr int kIdDeleteBindingGroup = 2013;
inline constexpr int kIdErrorsList = 2014;
inline constexpr int kIdTabControl = 2015;

}  // namespace velkaro::editor
