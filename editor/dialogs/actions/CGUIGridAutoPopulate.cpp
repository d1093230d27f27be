/*
 * Builds the modeless spacing dialog: a Spacing group with two ruled number boxes, with OK and
 * Cancel below it. Whenever either box commits a value, by a step or on leaving the box,
 * applySpacing copies both box texts into the public fields and passes their whole-number values
 * to the callback given at construction. SetSpacing lets the owner show the lattice's current
 * spacing.
 */
#include "editor/dialogs/actions/CGUIGridAutoPopulate.h"

#include "editor/dialogs/DialogButtons.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/GridGeometry.h"
#include "gui/ControlIdentity.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkaro::editor {
namespace {

// Both boxes share this rule: steps of 1, the same range of -16383 to 16383 for stepping and for
// leaving, and no three-decimal display.
NumberFieldRule spacingRule() {
    NumberFieldRule rule;
    rule.step = 1.0f;
    rule.onStep = {-16383.0f, 16383.0f};
    rule.onLeave = rule.onStep;
    rule.threeDecimals = false;
    return rule;
}

}  // namespace

CGUIGridAutoPopulate::CGUIGridAutoPopulate(QWidget* editor, std::function<void(int, int)> apply)
    : QDialog(editor), m_apply(std::move(apply)) {
    setObjectName(QStringLiteral("AutoPopulateGrid"));
    setWindowTitle(QStringLiteral("Auto Populate Grid"));
    auto* group = identify(new QGroupBox(QStringLiteral("Spacing"), this), "spacing", kStaticControlId);
    auto* grid = new QGridLayout(group);
    m_horizontal =
        identify(new RuledNumberBox(spacingRule(), group), "horizontalSpacing", actionids::kHorizontalSpacing);
    m_vertical = identify(new RuledNumberBox(spacingRule(), group), "verticalSpacing", actionids::kVerticalSpacing);
    // Each row labels one box, makes the label's mnemonic focus that box, and connects both of the
    // box's commit signals to applySpacing. Stepping and leaving therefore apply the spacing at
    // once.
    const auto row = [&](int at, const char* caption, const char* name, RuledNumberBox* box) {
        auto* label = identify(new QLabel(QString::fromLatin1(caption), group), name, kStaticControlId);
        label->setBuddy(box);
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
        connect(box, &RuledNumberBox::stepCommitted, this, &CGUIGridAutoPopulate::applySpacing);
        connect(box, &RuledNumberBox::leaveCommitted, this, &CGUIGridAutoPopulate::applySpacing);
    };
    row(0, "Horzontal", "horizontalSpacingLabel", m_horizontal);
    row(1, "Vertical", "verticalSpacingLabel", m_vertical);

    auto* ok = identify(makeDialogButton(QStringLiteral("OK"), QStyle::SP_DialogOkButton, this), "ok", 1);
    auto* cancel =
        identify(makeDialogButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this), "cancel", 2);
    // With auto-default off, focusing either button does not make it the one Enter presses.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the default "50" texts until SetSpacing replaces them.
    m_horizontal->setText(shownText(horizontal));
    m_vertical->setText(shownText(vertical));
}

// Closing hides the dialog, and a number box left then would apply its
// spacing through a dialog that is no longer whole.
CGUIGridAutoPopulate::~CGUIGridAutoPopulate() {
    m_horizontal->disconnect(this);
    m_vertical->disconnect(this);
    m_apply = nullptr;
}

void CGUIGridAutoPopulate::SetSpacing(float horizontalSpacing, float verticalSpacing) {
    // Rounded to whole pixels with no decimals; for example, 49.6 becomes "50". This method does
    // not call m_apply itself.
    horizontal = QString::number(static_cast<double>(horizontalSpacing), 'f', 0).toStdString();
    vertical = QString::number(static_cast<double>(verticalSpacing), 'f', 0).toStdString();
    m_horizontal->setText(shownText(horizontal));
    m_vertical->setText(shownText(vertical));
}

void CGUIGridAutoPopulate::applySpacing() {
    horizontal = m_horizontal->numberText();
    vertical = m_vertical->numberText();
    // The callback can be empty once the destructor has cleared it. countOf turns each text into
    // an int, so "50" gives 50.
    if (m_apply) m_apply(countOf(horizontal), countOf(vertical));
}

}  // namespace velkaro::editor
