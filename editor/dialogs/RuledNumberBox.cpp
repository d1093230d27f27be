#include "editor/dialogs/RuledNumberBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace velkaro::editor {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Of typed text: keys that type nothing visible (Tab, Enter) keep their own
// meaning.
bool isRefused(QChar c) { return c.isPrint() && !isDigit(c); }

}  // namespace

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
    // An edit by the user announces itself before the new text is shown
    // (textEdited, then textChanged); the text before it is the one shown.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        m_edited = true;
        m_textBeforeEdit = m_shownText;
    });
    m_shownText = lineEdit()->text();
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        m_shownText = text;
        if (std::exchange(m_edited, false) && m_digitsOnly) keepInsertedDigitsOnly(m_textBeforeEdit, text);
    });
    // Emitted on losing the focus and on Enter.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!m_leavingForPopup) commitTyped();
    });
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

void RuledNumberBox::keepInsertedDigitsOnly(const QString& before, const QString& after) {
    // What the edit put in: the part of the new text between what it kept
    // of the old text's start and of its end.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    const qsizetype insertedLength = after.size() - start - end;
    QString digits = after.mid(start, insertedLength);
    digits.removeIf([](QChar c) { return !isDigit(c); });
    if (digits.size() == insertedLength) return;
    // Shown as a new text, which also ends the editor's undo history: an
    // undo step of its own would bring the refused characters back, only to
    // be taken out again. The cursor stays after what was put in.
    lineEdit()->setText(before.left(start) + digits + after.right(end));
    lineEdit()->setCursorPosition(static_cast<int>(start + digits.size()));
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

void RuledNumberBox::keyPressEvent(QKeyEvent* event) {
    // The box passes keys to its text editor directly, past any filter on
    // the editor, so typed characters are refused here. Keys that type
    // nothing (arrows, Delete) and shortcuts (Ctrl+A, Ctrl+V) pass.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (m_digitsOnly && !shortcut && std::any_of(event->text().cbegin(), event->text().cend(), isRefused)) {
        event->accept();
        return;
    }
    NumberTextField::keyPressEvent(event);
}

void RuledNumberBox::inputMethodEvent(QInputMethodEvent* event) {
    // Text an input method commits is typed text too.
    QString digits = event->commitString();
    digits.removeIf(isRefused);
    if (!m_digitsOnly || digits.size() == event->commitString().size()) {
        NumberTextField::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(digits, event->replacementStart(), event->replacementLength());
    NumberTextField::inputMethodEvent(&kept);
    event->accept();
}

}  // namespace velkaro::editor
