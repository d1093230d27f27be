// A number box of a dialog or panel with its field's rule: the arrows' step,
// the limits of a step and of leaving the box, the number of decimals, and
// what a result below zero becomes. The box does the stepping and the
// reformatting (NumberTextField); this adds what a field's rule asks beyond
// that and tells its owner when a final text stands in the box.
#pragma once

#include "gui/NumberTextField.h"

namespace velkaro::editor {

// Both limits 0: no clamping.
struct NumberLimits {
    float lower = 0.0f;
    float upper = 0.0f;
};

struct NumberFieldRule {
    float step = 0.005f;
    NumberLimits onStep;
    NumberLimits onLeave;
    bool threeDecimals = true;
    // A result below zero (a text that sorts before "0") after a step, and
    // after leaving, becomes this text; null keeps it.
    const char* negativeOnStep = nullptr;
    const char* negativeOnLeave = nullptr;
    // After a step up, when it differs from negativeOnStep; null: the same.
    const char* negativeOnStepUp = nullptr;
};

class RuledNumberBox : public NumberTextField {
    Q_OBJECT

public:
    RuledNumberBox(const NumberFieldRule& rule, QWidget* parent);

    // Typed characters other than digits are refused as they are typed
    // (keys and input-method text reach the box itself, which hands them to
    // its text editor); of a pasted or dropped text only the digits go in.
    // Texts the program shows stand as they are.
    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    // Leaving the box keeps the text as typed instead of reformatting it.
    void setKeepsTypedText(bool keeps) { m_keepsTypedText = keeps; }
    // Leaving the box reformats only a text the user typed: a text the
    // program showed stays as it is while the focus merely passes.
    void setReformatsOnlyTyped(bool onlyTyped) { m_reformatsOnlyTyped = onlyTyped; }

    // Applies the rule of leaving now, as losing the focus does.
    void commitTyped();
    // The box that holds the widget (the box or its text editor), or null.
    static RuledNumberBox* holding(QWidget* widget);

signals:
    // An arrow step left its final text in the box.
    void stepCommitted();
    // Leaving the box (or Enter) left its final text in the box.
    void leaveCommitted();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void replaceNegative(const char* replacement);
    // Takes the characters other than digits out of what an edit put in.
    void keepInsertedDigitsOnly(const QString& before, const QString& after);
    bool keepsTextOnLeaving() const;

    NumberFieldRule m_rule;
    bool m_digitsOnly = false;
    bool m_keepsTypedText = false;
    bool m_reformatsOnlyTyped = false;
    // The user typed since the text was last committed.
    bool m_typed = false;
    // The text shown; while an edit is announced, the text before it.
    QString m_shownText;
    QString m_textBeforeEdit;
    bool m_edited = false;
    bool m_leavingForPopup = false;
    bool m_steppedUp = false;
};

}  // namespace velkaro::editor
