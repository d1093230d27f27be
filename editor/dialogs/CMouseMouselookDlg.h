// The mouselook panel of the pointer dialog: the pointer's sensitivity and
// its horizontal and vertical scales. Every step and every leaving of a box
// is written into the dialog's value at once.
#pragma once

#include "editor/dialogs/PointerModePanel.h"

namespace velkaro::editor {

class CMouseMouselookDlg : public PointerModePanel {
    Q_OBJECT

public:
    CMouseMouselookDlg(PointerValues& values, QWidget* parent);
    void ShowValues() override { showValueFields(); }
};

}  // namespace velkaro::editor
