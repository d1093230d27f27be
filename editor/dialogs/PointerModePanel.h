// The base of the pointer dialog's four mode panels (wand, mouselook,
// freelook, hybrid). A panel works on the dialog's values: it is filled from
// them and writes its changes into them (the wand panel keeps most of its
// values to itself until OK). It answers F1 for its own controls, and Enter
// in one of its boxes confirms the box and leaves the dialog open.
#pragma once

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/PointerValues.h"
#include "editor/dialogs/RuledNumberBox.h"

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;

namespace velkaro::editor {

class PointerModePanel : public QWidget {
    Q_OBJECT

public:
    PointerModePanel(PointerValues& values, QWidget* parent);

    // Shows the dialog's values again (the panel is shown from the Mode
    // Filter).
    virtual void ShowValues() = 0;
    // The help topic of one of the panel's controls, by control number;
    // empty for a control the panel does not answer for.
    std::string helpTopic(int controlId) const;

    // The panels as laid down, in dialog units.
    static constexpr int kWidth = 317;
    static constexpr int kHeight = 310;

protected:
    // A number field: the box, its caption and the anchor of its help topic.
    struct FieldPlace {
        QRect box;
        bool captionLeft = false;  // caption left of the box, else right of it
        int captionWidth = 88;     // dialog units (left and right captions of one row stay apart)
    };
    RuledNumberBox* addField(QWidget* owner, const NumberFieldRule& rule, const char* name, int controlId,
                             const char* caption, const FieldPlace& place, const char* helpTopic);
    QCheckBox* addCheckBox(QWidget* owner, const char* caption, const char* name, int controlId, QRect place);

    // A field that writes every step and every leaving into the dialog's
    // value at once. Positions in dialog units; the box is kBoxWidth wide.
    struct ValueField {
        const char* caption;
        const char* name;
        int controlId;
        PointerKey key;
        NumberFieldRule rule;
        bool digitsOnly;
        const char* helpTopic;
        int x;
        int y;
        bool captionLeft;
    };
    static constexpr int kBoxWidth = 50;
    static constexpr int kBoxHeight = 14;
    void addValueFields(QWidget* owner, std::initializer_list<ValueField> fields);
    // The "Use Mouselook+" check box of the freelook and hybrid panels, at
    // the place (dialog units).
    void addUseMouselookPlus(QWidget* owner, int x, int y, int width, bool captionLeft);
    // Shows the dialog's values in the value fields and the check box.
    void showValueFields();
    // Answers F1 for the control with the topic.
    void addHelp(int controlId, const char* helpTopic);

    void keyPressEvent(QKeyEvent* event) override;

    PointerValues& m_values;

private:
    std::vector<std::pair<RuledNumberBox*, PointerKey>> m_valueFields;
    QCheckBox* m_useMouselookPlus = nullptr;

    struct HelpEntry {
        int controlId;
        const char* topic;
    };
    std::vector<HelpEntry> m_help;
};

// Shows a flag text ("true" checks it) in a check box.
void showFlag(QCheckBox* box, const std::string& value);

}  // namespace velkaro::editor
