// A spin box whose text is free: the line edit takes whatever is typed (no
// validator, no fixup), so the derived box or its dialog checks the text by
// its own number rules. Arrow steps are the derived box's (stepBy). A wheel
// turned over a box the user is not editing is no step; it goes to the
// parent, which may scroll.
#pragma once

#include <QAbstractSpinBox>
#include <string>

class FreeTextSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    // The box's text editor (cursor and selection).
    using QAbstractSpinBox::lineEdit;

    QString text() const;
    // Shows the text as it stands; an unchanged text keeps the cursor.
    void setText(const QString& text);
    std::string numberText() const { return text().toStdString(); }

protected:
    explicit FreeTextSpinBox(QWidget* parent);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void wheelEvent(QWheelEvent* event) override;
};
