// The pages of the main window's tab control. Each page shows the current
// game (and binding group) and changes the live model; after a change it
// calls EditorContext::RefreshAll, which hands the current game and group
// back to every page through SetGroup.
//
// The four tabs, in this order: Game Info, Mouse Pointer, Joystick,
// Bindings. createEditorPage (editor/pages/EditorPages.h) makes the page of a
// tab; a tab whose page is not built yet gets none and shows an empty area.
#pragma once

#include <QWidget>
#include <string>

namespace velkaro::editor {

class CZVKCondition;
class EditorContext;
class EditorGame;

enum class EditorTab { GameInfo = 0, MousePointer = 1, Joystick = 2, Bindings = 3 };
inline constexpr int kEditorTabCount = 4;

class EditorPage : public QWidget {
public:
    EditorPage(EditorContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

    // Shows the game and group. A null game detaches the page: it then holds
    // no pointer into the model (the game may be deleted next).
    virtual void SetGroup(EditorGame* game, const std::string& group) = 0;

protected:
    EditorContext& context() const { return context_; }

private:
    EditorContext& context_;
};

// The joystick page answers CheckJoystickConfig through this: true when it
// showed the joystick configuration dialog for the condition's controller.
class JoystickConfigOffer {
public:
    virtual ~JoystickConfigOffer() = default;
    virtual bool OfferJoystickConfig(CZVKCondition* condition) = 0;
};

}  // namespace velkaro::editor
