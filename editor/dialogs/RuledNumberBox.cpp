#include "editor/dialogs/RuledNumberBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace velkaro::editor {

RuledNumberBox::RuledNumberBox(const NumberFieldRule& rule, QWidget* parent) : NumberTextField(parent), m_rule(rule) {
    setLimits(rule.onStep.lower, rule.onStep.upper);
    setTypedLimits(rule.onLeave.lower, rule.onLeave.upper);
    setThreeDecimals(rule.threeDecimals);
    setStep(rule.step);
    // The box has stepped and clamped before this runs (connection order).
    connect(this, &NumberTextField::stepped, this, [this] {
        replaceNegative(m_steppedUp && m_rule.negativeOnStepUp ? m_rule.negativeOnStepUp : m_rule.negativeOnStep);
        emit stepCommitted();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // Emitted on losing the focus and on Enter.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!m_leavingForPopup) commitTyped();
    });
}

void RuledNumberBox::setDigitsOnly(bool digitsOnly) {
    if (digitsOnly && !m_digitsOnly) lineEdit()->installEventFilter(this);
    if (!digitsOnly && m_digitsOnly) lineEdit()->removeEventFilter(this);
    m_digitsOnly = digitsOnly;
}

bool RuledNumberBox::keepsTextOnLeaving() const {
    return m_keepsTypedText || (m_reformatsOnlyTyped && !m_typed);
}

void RuledNumberBox::commitTyped() {
    if (!keepsTextOnLeaving()) {
        reformat();
        replaceNegative(m_rule.negativeOnLeave);
    }
    m_typed = false;
    emit leaveCommitted();
}

RuledNumberBox* RuledNumberBox::holding(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* box = qobject_cast<RuledNumberBox*>(widget)) return box;
    }
    return nullptr;
}

void RuledNumberBox::replaceNegative(const char* replacement) {
    if (replacement && text() < QStringLiteral("0")) setText(QString::fromLatin1(replacement));
}

void RuledNumberBox::stepBy(int steps) {
    m_steppedUp = steps > 0;
    NumberTextField::stepBy(steps);
}

void RuledNumberBox::focusOutEvent(QFocusEvent* event) {
    // A context menu takes the focus only for a moment: the text stays as
    // typed until the box is really left.
    m_leavingForPopup = event->reason() == Qt::PopupFocusReason;
    if (keepsTextOnLeaving()) {
        QAbstractSpinBox::focusOutEvent(event);
    } else {
        NumberTextField::focusOutEvent(event);
    }
    m_leavingForPopup = false;
}

bool RuledNumberBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (const QChar c : typed) {
            if (c.isPrint() && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return true;
        }
    }
    return NumberTextField::eventFilter(watched, event);
}

}  // namespace velkaro::editor
