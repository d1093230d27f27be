// The wand panel of the pointer dialog: the three sensitivities, the
// acceleration, the cursor behaviour flags (absolute, centring, sliding at
// the sides, synchronising, clamping to the window or its client area),
// automatic calibration and the two pixel areas. The three sensitivities are
// written into the dialog's values at every change; the panel keeps its
// other values and hands them over on OK (storeOwnValues), as its boxes and
// check boxes show them.
#pragma once

#include "editor/dialogs/PointerModePanel.h"

#include <map>

namespace velkaro::editor {

class CMouseWandDlg : public PointerModePanel {
    Q_OBJECT

public:
    // Takes its nineteen values from the dialog's.
    CMouseWandDlg(PointerValues& values, QWidget* parent);

    // Shows the dialog's three sensitivities again; the other values stay
    // the panel's own.
    void ShowValues() override;
    // Writes the panel's own sixteen values into the dialog's.
    void storeOwnValues();

private:
    struct Flag {
        QCheckBox* box;
        std::string text;
    };
    QCheckBox* addFlag(QWidget* owner, PointerKey key, const char* caption, const char* name, int controlId,
                       int x, int y, int width, const char* helpTopic);
    void setFlag(PointerKey key, bool checked) { m_flags[key].text = flagText(checked); }
    const std::string& flag(PointerKey key) { return m_flags[key].text; }
    // After a click on a Clamp Cursor To Window box: the client box of its
    // group follows.
    void followWindowClamp(PointerKey window, PointerKey client);

    RuledNumberBox* m_sensitivity = nullptr;
    RuledNumberBox* m_horizontal = nullptr;
    RuledNumberBox* m_vertical = nullptr;
    // Number fields whose text the panel keeps, by key.
    std::vector<std::pair<RuledNumberBox*, PointerKey>> m_ownFields;
    std::map<PointerKey, Flag> m_flags;
};

}  // namespace velkaro::editor
