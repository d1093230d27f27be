// The layout sheet's group: the picture of both controllers with a label at
// each input that a simple binding uses, and below it the bindings that
// cannot be placed on the picture, each with small pictures of its conditions.
#include "engine/core/BindingSheet.h"

using bindingsheet::classAttribute;
using bindingsheet::SheetBinding;
using bindingsheet::styleAttribute;
using tavrinXML::literalText;
using tavrinXML::Node;

namespace {

// Complex bindings per row of the complex table, and the condition count
// after which a row takes no further binding.
constexpr std::size_t kBindingsPerRow = 3;
// Example: bindings with 4 and 6 conditions bring a row to 10, so the next binding starts a new
// row even though the row has only two bindings.
constexpr int kConditionsPerRow = 9;

bool isKeySet(const std::string& actionText)
{
    // These are the action texts that addAutoBindLabels expands into four direction labels.
    return actionText == "WASD" || actionText == "IJKL" || actionText == "ARROWS";
}

// Gestures have no single place on the picture.
bool isGesture(const Game::_ConditionData& record)
{
    // Substring matches, so any input name containing one of these words counts as a gesture.
    return record.input.find("tilt") != std::string::npos || record.input.find("point") != std::string::npos ||
           record.input.find("velocity") != std::string::npos;
}

}  // namespace

void Game::addLayoutGroup(Node* groupRow, const std::string& group, const std::vector<SheetBinding>& bindings,
                          const std::vector<std::string>& joystickLabels, const std::vector<std::string>& resourceFolders, bool header)
{
    Node* groupCell = groupRow->addChild("td", classAttribute("layout_sheet"));
    Node* pictureBox = groupCell->addChild("div", styleAttribute(bindingsheet::kRelativeOverlay));
    // With the header the plain picture is used, and without it the picture carrying the logo.
    addImageNode(pictureBox, header ? "ombrel_layout.png" : "ombrel_layout_logo.png", resourceFolders,
                 {{"width", "100%"}});

    // Counts start empty so that each group's picture allows two labels per place. The Look labels
    // are added first and so take their places before any binding.
    _label_counts.clear();
    for (const std::string& label : joystickLabels) {
        // Any label other than R_JOYSTICK puts the Look labels on the left hand.
        addAutoBindLabels(pictureBox->addChild("div", styleAttribute(bindingsheet::kAbsoluteOverlay)), "Look",
                          label == "R_JOYSTICK" ? "right" : "left", "LOOK", resourceFolders);
    }

    std::vector<const SheetBinding*> complex;
    for (const SheetBinding& binding : bindings) {
        // Bindings described as "NULL", bindings of other groups and bindings without conditions
        // appear nowhere on this group's sheet.
        if (binding.description == "NULL" || binding.group != group || binding.conditions.empty())
            continue;
        // A binding with several conditions has no single place, so it goes to the table below the
        // picture.
        if (binding.conditions.size() > 1) {
            complex.push_back(&binding);
            continue;
        }
        const _ConditionData& record = binding.conditions.front();
        if (isGesture(record) || !bindingsheet::describesControllerInput(record)) {
            complex.push_back(&binding);
            continue;
        }
        Node* labelBox = pictureBox->addChild("div", styleAttribute(bindingsheet::kAbsoluteOverlay));
        // Only the first action text is shown on the picture. A binding with no actions gets an
        // empty one.
        const std::string actionText = binding.actions.empty() ? std::string() : binding.actions.front();
        if (isKeySet(actionText))
            addAutoBindLabels(labelBox, binding.description, bindingsheet::handName(binding.hand), actionText,
                              resourceFolders);
        else if (!addBindingLabel(labelBox, binding.name, record, actionText, resourceFolders))
            complex.push_back(&binding);
    }
    // Cleared again so that a later group or sheet does not inherit this picture's counts.
    _label_counts.clear();

    addComplexBindings(groupCell, complex, resourceFolders);
}

void Game::addComplexBindings(Node* groupCell, const std::vector<const SheetBinding*>& bindings,
                              const std::vector<std::string>& resourceFolders)
{
    groupCell->addChild("table", classAttribute("min_img_size_table"))->addChild("tr")->addChild("td");
    Node* table = groupCell->addChild("table", classAttribute("complex_main_table"));
    Node* row = table->addChild("tr");
    // Counts the conditions of all bindings placed in the current row.
    int rowConditions = 0;

    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const SheetBinding& binding = *bindings[i];
        // A row takes at most 3 bindings and closes early once its bindings hold 9 or more
        // conditions.
        if ((i > 0 && i % kBindingsPerRow == 0) || rowConditions >= kConditionsPerRow) {
            row = table->addChild("tr");
            rowConditions = 0;
        }
        Node* cell = row->addChild("td", classAttribute("complex_main_table"));
        Node* description = cell->addChild("table", classAttribute("complex_desc_table"))->addChild("tr")->addChild("td");
        description->addChild("font", literalText(binding.name), classAttribute("complex_condition_font"));
        if (!binding.actions.empty())
            addActionLabel(description, binding.actions.front());

        Node* images = cell->addChild("table", classAttribute("complex_condition_table"))
                           ->addChild("tr")
                           ->addChild("td")
                           ->addChild("table", classAttribute("complex_img_table"))
                           ->addChild("tr");
        for (const _ConditionData& record : binding.conditions) {
            ++rowConditions;
            Node* imageCell = images->addChild("td");
            const std::size_t andAt = record.action.find(" AND ");
            if (andAt == std::string::npos) {
                addConditionImage(imageCell, record, resourceFolders);
                continue;
            }
            // A point gesture made while a button is held: the button's
            // picture ("left_button_1 AND Press"), then the gesture's.
            const std::string button = record.action.substr(0, andAt);
            // Example: "left_button_1" splits at 4, giving hand "left" and input "button_" plus
            // "1", that is "button_1". The 8 skips over "_button_".
            const std::size_t split = button.find("_button_");
            if (split != std::string::npos) {
                addConditionImage(imageCell,
                                  {button.substr(0, split), "button_" + button.substr(split + 8), "Press", "", ""},
                                  resourceFolders);
            }
            // The gesture picture keeps the record's hand and direction but always shows the
            // "point" input pressed.
            addConditionImage(imageCell, {record.hand, "point", "Press", record.direction, ""}, resourceFolders);
        }
    }
}

Node* Game::addImageNode(Node* parent, const std::string& fileName, const std::vector<std::string>& resourceFolders,
                         std::vector<std::pair<std::string, std::string>> attributes)
{
    // The attributes arrive by value, so appending src leaves the caller's list unchanged.
    attributes.emplace_back("src", bindingsheet::resourceReference(resourceFolders, "images", fileName));
    return parent->addChild("img", attributes);
}

void Game::addConditionImage(Node* parent, const _ConditionData& record, const std::vector<std::string>& resourceFolders)
{
    // Released ("Not Pressing") conditions and records that describe no controller input get no
    // picture.
    if (record.action == "Not Pressing" || !bindingsheet::describesControllerInput(record))
        return;
    // The picture file is named after the condition's place, and its hover title joins hand,
    // input, direction and action.
    addImageNode(parent, bindingsheet::placeName(record) + ".png", resourceFolders,
                 {{"class", "complex_img"},
                  {"title", record.hand + " " + record.input + " " + record.direction + " " + record.action}});
}
