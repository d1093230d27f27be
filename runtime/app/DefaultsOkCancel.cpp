/*
 * Builds the Defaults, OK and Cancel buttons below a dialog's content; both public overloads go
 * through one layOut and differ only in adding the content as a widget or as a layout through the
 * callback. Only Cancel is wired here. takeEnterAndEscape swallows the three keys for dialogs that
 * keep them from closing.
 */
#include "runtime/app/DefaultsOkCancel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "gui/ControlIdentity.h"

namespace {

DefaultsOkCancel layOut(QDialog* dialog, int defaultsId, DefaultsOkCancel::Enter enter,
                        const std::function<void(QVBoxLayout*)>& addContent)
{
    DefaultsOkCancel buttons;
    buttons.defaults = identify(new QPushButton(QStringLiteral("Defaults"), dialog), "defaultsButton", defaultsId);
    buttons.ok = identify(new QPushButton(QStringLiteral("OK"), dialog), "okButton", 1);
    buttons.cancel = identify(new QPushButton(QStringLiteral("Cancel"), dialog), "cancelButton", 2);
    // Auto-default off so that focus on Defaults or Cancel never makes Enter press them.
    buttons.defaults->setAutoDefault(false);
    buttons.cancel->setAutoDefault(false);
    // With PressesOk, OK is the default button and Enter presses it; otherwise no button is
    // auto-default, so Enter presses none.
    if (enter == DefaultsOkCancel::Enter::PressesOk)
        buttons.ok->setDefault(true);
    else
        buttons.ok->setAutoDefault(false);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(buttons.defaults);
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    // Content goes in before the row, so the buttons sit below it.
    addContent(layout);
    layout->addLayout(row);
    return buttons;
}

}  // namespace

DefaultsOkCancel layOutWithDefaultsOkCancel(QDialog* dialog, QWidget* content, int defaultsId,
                                            DefaultsOkCancel::Enter enter)
{
    return layOut(dialog, defaultsId, enter, [content](QVBoxLayout* layout) { layout->addWidget(content); });
}

DefaultsOkCancel layOutWithDefaultsOkCancel(QDialog* dialog, QLayout* content, int defaultsId,
                                            DefaultsOkCancel::Enter enter)
{
    return layOut(dialog, defaultsId, enter, [content](QVBoxLayout* layout) { layout->addLayout(content); });
}

bool takeEnterAndEscape(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return true;
    default: return false;
    }
}
