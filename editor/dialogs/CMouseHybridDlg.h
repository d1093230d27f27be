// The hybrid panel of the pointer dialog (hybrid and akimbo modes): the
// three mouselook sensitivities, the seven freelook parameters and the
// "Use Mouselook+" flag in one panel. Every step, every leaving of a box and
// every click is written into the dialog's value at once.
#pragma once

#include "editor/dialogs/PointerModePanel.h"

namespace velkaro::editor {

class CMouseHybridDlg : public PointerModePanel {
    Q_OBJECT

public:
    CMouseHybridDlg(PointerValues& values, QWidget* parent);
    void ShowValues() override { showValueFields(); }
};

}  // namespace velkaro::editor
