// Makes the page of a tab of the main window. This is where each page comes
// in: a tab whose page is not built yet gets none (null) and shows an empty
// area until its page is added here.
#pragma once

#include "editor/main/EditorPage.h"

#include <memory>

class QWidget;

namespace velkaro::editor {

class EditorContext;

std::unique_ptr<EditorPage> createEditorPage(EditorTab tab, EditorContext& context, QWidget* parent);

}  // namespace velkaro::editor
