#include "editor/dialogs/TimeField.h"

#include "gui/NumberTextField.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velkaro::editor {
namespace {

class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString typed = key->text();
        if (typed.isEmpty()) return false;
        for (const QChar character : typed) {
            if (!character.isPrint()) return false;
            if (character < QLatin1Char('0') || character > QLatin1Char('9')) return true;
        }
        return false;
    }
};

}  // namespace

void acceptDigitsOnly(NumberTextField* field) {
    // Keys reach the box, which hands them to its text editor, or the text
    // editor directly.
    auto* filter = new DigitsOnlyFilter(field);
    field->installEventFilter(filter);
    field->lineEdit()->installEventFilter(filter);
}

NumberTextField* makeTimeField(QWidget* parent) {
    auto* field = new NumberTextField(parent);
    field->setLimits(0.0f, 32767.0f);
    field->setTypedLimits(0.0f, 0.0f);
    field->setThreeDecimals(false);
    field->setStep(1.0f);
    acceptDigitsOnly(field);
    return field;
}

}  // namespace velkaro::editor
