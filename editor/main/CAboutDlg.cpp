/*
 * Builds the About dialog: the program name with its version in bold, a word-wrapped purpose text
 * and the program icon beside them, above one OK button that accepts the dialog.
 */
#include "editor/main/CAboutDlg.h"

#include "editor/main/ProgramIcon.h"
#include "gui/ControlIdentity.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef VELKARO_VERSION
// Used only when the build does not define VELKARO_VERSION; the macro must stay a string literal,
// since it is pasted into QStringLiteral below.
#define VELKARO_VERSION "2.0.0"
#endif

namespace velkaro::editor {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About VelkaroEditor"));
    auto* name = identify(new QLabel(QStringLiteral("VelkaroEditor, Version " VELKARO_VERSION), this), "programName",
                          kStaticControlId);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* purpose = identify(
        new QLabel(QStringLiteral("The configuration editor of Velkaro: game configurations (.zvk files) that turn "
                                  "two motion controllers into keyboard and mouse input."),
                   this),
        "programPurpose", kStaticControlId);
    purpose->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    identify(buttons->button(QDialogButtonBox::Ok), "ok", 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* icon = identify(new QLabel(this), "programIcon", kStaticControlId);
    // The icon is drawn at 48 by 48 pixels and aligned to the top, so a purpose text that wraps to
    // several lines grows downward beside it.
    icon->setPixmap(programIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(name);
    texts->addWidget(purpose);
    auto* top = new QHBoxLayout();
    top->addWidget(icon);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // About 50 average characters wide whatever the font, so the purpose text wraps at a readable
    // line length.
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

}  // namespace velkaro::editor
