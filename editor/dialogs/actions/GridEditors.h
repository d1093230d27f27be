// The dialog factory's editors of the two grid kinds (DialogFactory.h,
// addActionEditor): they carry a grid action's texts and lists into its
// editor and, after OK, back into the action. A new grid's editor opens
// with the editor's own defaults. The nine shared action settings are not
// the grid editors' to show: a grid keeps its own.
#pragma once

class QWidget;

namespace velkaro::editor {

class CZVKAction;
class EditorContext;

bool editClickGrid(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew);
bool editActionGrid(EditorContext& context, QWidget* parent, CZVKAction& action, bool isNew);

}  // namespace velkaro::editor
