/*
 * Builds one labelled line edit per kind text in a form layout and later reads them back. m_boxes
 * stays in the same order as m_shown, so texts() pairs box i with text i and returns the original
 * bytes where a box is unchanged.
 */
#include "editor/dialogs/KindTextFields.h"

#include "editor/dialogs/DialogTexts.h"
#include "gui/ControlIdentity.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace velkaro::editor {

KindTextFields::KindTextFields(QFormLayout* layout, const Texts& texts, int firstId) : m_shown(texts) {
    QWidget* parent = layout->parentWidget();
    int id = firstId;
    for (const auto& [name, text] : texts) {
        auto* box = identify(new QLineEdit(parent), ("text_" + name).c_str(), id++);
        // Lifts QLineEdit's default 32767-character cap so long stored texts are not cut.
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setText(shownText(text));
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 30);
        auto* label = identify(new QLabel(shownText(name), parent), ("label_" + name).c_str(), kStaticControlId);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(box);
        layout->addRow(label, box);
        m_boxes.push_back(box);
    }
}

KindTextFields::Texts KindTextFields::texts() const {
    Texts result = m_shown;
    for (size_t i = 0; i < result.size(); ++i) result[i].second = storedText(m_boxes[i]->text(), result[i].second);
    return result;
}

}  // namespace velkaro::editor
