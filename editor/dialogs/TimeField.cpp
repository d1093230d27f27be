/*
 * Makes a settings time box: steps of 1 clamped to 0..32767, no decimals, and digits-only typing.
 * onLeave stays 0, 0, so leaving does not clamp.
 */
#include "editor/dialogs/TimeField.h"

#include "editor/dialogs/RuledNumberBox.h"

namespace velkaro::editor {

RuledNumberBox* makeTimeField(QWidget* parent) {
    NumberFieldRule rule;
    rule.step = 1.0f;
    rule.onStep = {0.0f, 32767.0f};
    rule.threeDecimals = false;
    auto* field = new RuledNumberBox(rule, parent);
    field->setDigitsOnly(true);
    return field;
}

}  // namespace velkaro::editor
