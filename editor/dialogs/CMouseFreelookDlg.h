// The freelook panel of the pointer dialog: the seven freelook parameters
// and the "Use Mouselook+" flag. Every step, every leaving of a box and
// every click is written into the dialog's value at once.
#pragma once

#include "editor/dialogs/PointerModePanel.h"

namespace velkaro::editor {

class CMouseFreelookDlg : public PointerModePanel {
    Q_OBJECT

public:
    CMouseFreelookDlg(PointerValues& values, QWidget* parent);
    void ShowValues() override { showValueFields(); }
};

}  // namespace velkaro::editor
