// An edit box with up and down arrows for the filter dialogs. Its text is
// free (the dialog checks it by its own rules); an arrow step (a click, the
// Up and Down keys, Page Up and Page Down) hands the text to the box's step
// rule and shows the result. Holding an arrow steps faster the longer it is
// held (filterrules::acceleratedSteps).
#pragma once

#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <functional>
#include <string>

class FilterValueBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    // The text after a number of steps (negative: down) from the text shown.
    using StepRule = std::function<std::string(const std::string& text, int steps)>;

    FilterValueBox(StepRule rule, QWidget* parent = nullptr);

    // The box's text editor.
    using QAbstractSpinBox::lineEdit;

    QString text() const;
    void setText(const QString& text);
    std::string numberText() const { return text().toStdString(); }

signals:
    void focusEntered();
    void focusLeft();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    StepRule rule_;
    // Since the arrow (or arrow key) went down.
    QElapsedTimer held_;
};
