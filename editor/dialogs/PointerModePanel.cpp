/*
 * Provides the building blocks of a pointer mode panel. It places captioned number boxes and check
 * boxes by dialog units, records a help topic per control number, and ties each value box to a
 * PointerKey in the shared PointerValues. A box writes its number text into the values when a step
 * or leaving the box commits it. showValueFields copies the values back into every registered box,
 * so fields are added first and shown afterward. Enter is accepted here so it does not reach the
 * dialog.
 */
#include "editor/dialogs/PointerModePanel.h"

#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

namespace velkaro::editor {

PointerModePanel::PointerModePanel(PointerValues& values, QWidget* parent) : QWidget(parent), m_values(values) {
    // The size comes from dialog units scaled by the panel's font: kWidth by kHeight.
    resize(DialogUnits(font()).size(kWidth, kHeight));
}

std::string PointerModePanel::helpTopic(int controlId) const {
    for (const HelpEntry& entry : m_help) {
        // The first match wins; an unregistered control number gives an empty topic.
        if (entry.controlId == controlId) return entry.topic;
    }
    return {};
}

void PointerModePanel::addHelp(int controlId, const char* helpTopic) { m_help.push_back({controlId, helpTopic}); }

RuledNumberBox* PointerModePanel::addField(QWidget* owner, const NumberFieldRule& rule, const char* name,
                                           int controlId, const char* caption, const FieldPlace& place,
                                           const char* helpTopic) {
    const DialogUnits units(font());
    auto* box = identify(new RuledNumberBox(rule, owner), name, controlId);
    box->setGeometry(place.box);
    auto* label = identify(new QLabel(QString::fromLatin1(caption), owner), (std::string(name) + "Label").c_str(),
                           kStaticControlId);
    // The caption width is in dialog units and the gap is four units. A left caption ends one gap
    // before the box and is right-aligned; a right one starts one gap past the box's right edge.
    const int width = units.x(place.captionWidth);
    const int gap = units.x(4);
    if (place.captionLeft) {
        label->setGeometry(place.box.left() - gap - width, place.box.top(), width, place.box.height());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        label->setGeometry(place.box.right() + 1 + gap, place.box.top(), width, place.box.height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    label->setBuddy(box);
    // A null topic registers no help for the control.
    if (helpTopic) addHelp(controlId, helpTopic);
    return box;
}

QCheckBox* PointerModePanel::addCheckBox(QWidget* owner, const char* caption, const char* name, int controlId,
                                         QRect place) {
    auto* box = identify(new QCheckBox(QString::fromLatin1(caption), owner), name, controlId);
    box->setGeometry(place);
    return box;
}

void PointerModePanel::addValueFields(QWidget* owner, std::initializer_list<ValueField> fields) {
    const DialogUnits units(font());
    for (const ValueField& field : fields) {
        // Every value box gets the same kBoxWidth by kBoxHeight size at its field's dialog-unit
        // position.
        FieldPlace place{units.rect(field.x, field.y, kBoxWidth, kBoxHeight), field.captionLeft};
        RuledNumberBox* box =
            addField(owner, field.rule, field.name, field.controlId, field.caption, place, field.helpTopic);
        box->setDigitsOnly(field.digitsOnly);
        const PointerKey key = field.key;
        // Captures the box and key by value, so each box writes only its own key.
        const auto store = [this, box, key] { m_values.set(key, box->numberText()); };
        connect(box, &RuledNumberBox::stepCommitted, this, store);
        connect(box, &RuledNumberBox::leaveCommitted, this, store);
        m_valueFields.emplace_back(box, key);
    }
}

void PointerModePanel::addUseMouselookPlus(QWidget* owner, int x, int y, int width, bool captionLeft) {
    const DialogUnits units(font());
    // Control number 1271, ten dialog units tall.
    m_useMouselookPlus = addCheckBox(owner, "Use Mouselook+", "useMouselookPlus", 1271, units.rect(x, y, width, 10));
    // RightToLeft puts the caption on the left of the check mark.
    if (captionLeft) m_useMouselookPlus->setLayoutDirection(Qt::RightToLeft);
    connect(m_useMouselookPlus, &QCheckBox::clicked, this,
            [this](bool checked) { m_values.set(PointerKey::UseMouselookPlus, flagText(checked)); });
}

void PointerModePanel::showValueFields() {
    // Overwrites every box with the current values, replacing any text typed but not committed.
    for (const auto& [box, key] : m_valueFields) box->setText(shownText(m_values[key]));
    if (m_useMouselookPlus) showFlag(m_useMouselookPlus, m_values[PointerKey::UseMouselookPlus]);
}

void PointerModePanel::keyPressEvent(QKeyEvent* event) {
    // Enter confirms the box it was pressed in (the box has done that) and
    // does not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Checks the box only for exactly "true".
void showFlag(QCheckBox* box, const std::string& value) { box->setChecked(value == "true"); }

}  // namespace velkaro::editor
