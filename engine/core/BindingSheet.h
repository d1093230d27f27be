// Pieces shared by the binding sheet's builders (GameBindingSheet*.cpp): one
// binding as the sheet sees it, the page's fixed names, and the references to
// the stylesheet and pictures of the resources folder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "xml/tavrinXML.h"

namespace bindingsheet {

// What Binding::getDescriptions collects for one binding.
struct SheetBinding {
    std::string name;
    // "NULL" marks a hidden binding, shown in neither style.
    std::string description;
    // "left", "right", or the hand prefix "L_" / "R_" of a binding read with a
    // hand element; empty when no condition was collected.
    std::string hand;
    std::vector<Game::_ConditionData> conditions;
    std::vector<std::string> actions;
    std::string group;
};

enum Style {
    READABLE = 0,
    LAYOUT = 1,
};

constexpr const char* kRelativeOverlay = "position:relative; top:0px; left:0px; width:100%; height:100%";
constexpr const char* kAbsoluteOverlay = "position:absolute; top:0px; left:0px; width:100%; height:100%";

inline tavrinXML::AttributeList classAttribute(const std::string& name) { return {{"class", name}}; }
inline tavrinXML::AttributeList styleAttribute(const char* style) { return {{"style", style}}; }

// "left" or "right" for a hand text, the prefixes "L_" and "R_" included;
// any other text as it is.
std::string handName(const std::string& handText);

// The place of a condition on the controller picture and the name of its
// picture: hand, "_", input, then "_" and direction when there is one.
std::string placeName(const Game::_ConditionData& record);

// Records of conditions that test no single controller input (binding state,
// keys, distances) carry "NULL" texts: no place, no picture, no text row.
bool describesControllerInput(const Game::_ConditionData& record);

// A "file://" URL for a local path: the path made absolute, every byte
// outside the unreserved characters and "/" percent-encoded.
std::string fileUrl(const std::string& path);

// How the page names file in the folder subfolder of the resources folders:
// the file URL of the first folder that holds it, else the path one folder up
// from the page ("../subfolder/file"), which suits a page written one folder
// below a resources folder. Each file is looked up on its own, so a user's
// folder holding only a stylesheet still gets the pictures of the next one.
std::string resourceReference(const std::vector<std::string>& resourceFolders, const std::string& subfolder,
                              const std::string& file);

}  // namespace bindingsheet
