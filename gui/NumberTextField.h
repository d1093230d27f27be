// The editor's number box: free text with optional up and down arrows. The
// text follows the number rules of ClampedNumberText.h in every locale: an
// arrow step (click, Up/Down or Page keys) writes the stepped number, clamped,
// and leaving the box rewrites whatever was typed as a clean number within
// the field's limits. Either way the box holds the final text, which is what
// a dialog or page stores.
#pragma once

#include <QAbstractSpinBox>
#include <string>

class NumberTextField : public QAbstractSpinBox {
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

    // The box's text editor (cursor and selection).
    using QAbstractSpinBox::lineEdit;

    QString text() const;
    // Shows the text as it stands; an unchanged text keeps the cursor.
    void setText(const QString& text);
    std::string numberText() const { return text().toStdString(); }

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
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    float typedLower_ = 0.0f;
    float typedUpper_ = 0.0f;
    bool threeDecimals_ = true;
    float step_ = 0.0f;
};
