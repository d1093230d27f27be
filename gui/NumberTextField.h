// The editor's number box: free text (FreeTextSpinBox.h) with optional up
// and down arrows. The text follows the number rules of ClampedNumberText.h
// in every locale: an arrow step (click, Up/Down or Page keys) writes the
// stepped number, clamped, and leaving the box rewrites whatever was typed as
// a clean number within the field's limits. Either way the box holds the
// final text, which is what a dialog or page stores.
#pragma once

#include "gui/FreeTextSpinBox.h"

class NumberTextField : public FreeTextSpinBox {
    Q_OBJECT

public:
    explicit NumberTextField(QWidget* parent = nullptr);

    // Limits of the arrows and of typed text; both 0 means no clamping.
    void setLimits(float lower, float upper);
    // Limits for typed text when they differ from the arrows' limits.
    void setTypedLimits(float lower, float upper);
    // Three decimals, or whole numbers.
    void setThreeDecimals(bool threeDecimals);
    // One arrow step; 0 (the default) shows no arrows.
    void setStep(float step);

    // Rewrites the text by the typed-text rules, as leaving the box does.
    void reformat();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The arrows changed the text.
    void stepped();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    float typedLower_ = 0.0f;
    float typedUpper_ = 0.0f;
    bool threeDecimals_ = true;
    float step_ = 0.0f;
};
