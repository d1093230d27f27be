/*
 * Builds a dialog of a wrapping plain-text prompt above an edit box above OK and Cancel. When the
 * dialog goes from hidden to shown, the public prompt and newName are copied into the widgets, the
 * old name is selected and the box takes the focus. Every close goes through done, which copies
 * the box back into newName whatever the result.
 */
#include "runtime/app/CRenameZVKdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"

CRenameZVKdlg::CRenameZVKdlg(QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "renameDialog", 131);
    setWindowTitle(QStringLiteral("Rename ZVK"));
    prompt_ = identify(new QLabel(this), "renamePrompt", 1041);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);
    edit_ = identify(new QLineEdit(this), "renameEdit", 1017);
    // The box is at least about 44 average characters wide, whatever the dialog's other contents.
    edit_->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    auto* buttons = identify(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttons",
                             kStaticControlId);
    identify(buttons->button(QDialogButtonBox::Ok), "okButton", 1);
    identify(buttons->button(QDialogButtonBox::Cancel), "cancelButton", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

void CRenameZVKdlg::setVisible(bool visible)
{
    // Only the hidden-to-shown change refills the widgets, so texts set while the dialog is
    // visible wait for the next showing.
    if (visible && !isVisible()) {
        prompt_->setText(prompt);
        edit_->setText(newName);
        // With the whole old name selected, typing replaces it.
        edit_->selectAll();
        edit_->setFocus();
        adjustSize();
    }
    QDialog::setVisible(visible);
}

void CRenameZVKdlg::done(int result)
{
    // Runs for OK and for Cancel alike, so callers must check the result before using newName.
    newName = edit_->text();
    QDialog::done(result);
}
