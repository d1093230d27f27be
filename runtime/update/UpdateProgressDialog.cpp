/*
 * Builds the modeless progress window: a bold heading, a bar from 0 to 100, a plain-text byte
 * count and an Abort button. showProgress sets the bar and the text together from
 * describeUpdateProgress, so the two always come from the same numbers. Abort is wired to
 * reject(), so the button, Escape and the close box all end in the same place: the dialog hides
 * and emits abortClicked. progressPercent reads the busy state back from the bar's range.
 */
#include "runtime/update/UpdateProgressDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"
#include "runtime/update/UpdateProgressText.h"

UpdateProgressDialog::UpdateProgressDialog(QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "updateDialog", kDialogId);
    setWindowTitle(QStringLiteral("Velkaro Update"));
    setModal(false);

    auto* heading =
        identify(new QLabel(QStringLiteral("Downloading Velkaro"), this), "downloadingLabel", kStaticControlId);
    // Plain text, so the heading is never read as rich text.
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    bar_ = identify(new QProgressBar(this), "progressBar", kProgressBarId);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(320);

    text_ = identify(new QLabel(this), "progressText", kProgressTextId);
    text_->setTextFormat(Qt::PlainText);

    abort_ = identify(new QPushButton(QStringLiteral("Abort"), this), "abortButton", kAbortId);
    // Not auto-default, so pressing Enter in the dialog does not trigger Abort.
    abort_->setAutoDefault(false);
    connect(abort_, &QPushButton::clicked, this, &UpdateProgressDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(text_, 1);
    bottom->addWidget(abort_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(bar_);
    layout->addLayout(bottom);
    // The size is fixed from the layout's hint, which is taken before any progress text is set.
    setFixedSize(sizeHint());

    // Starts busy, showing "0.00 MB", because a total of 0 means the size is unknown.
    showProgress(0, 0);
}

void UpdateProgressDialog::showProgress(std::int64_t bytes, std::int64_t total)
{
    const UpdateProgressText progress = describeUpdateProgress(bytes, total);
    if (progress.percent < 0) {
        // A range of 0..0 makes the bar run busy; progressPercent reports that as -1.
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, 100);
        bar_->setValue(progress.percent);
    }
    text_->setText(QString::fromStdString(progress.text));
}

QString UpdateProgressDialog::progressText() const
{
    return text_->text();
}

int UpdateProgressDialog::progressPercent() const
{
    return bar_->maximum() == 0 ? -1 : bar_->value();
}

void UpdateProgressDialog::reject()
{
    // Read before QDialog::reject hides the window, so rejecting a dialog that is already hidden
    // emits nothing.
    const bool wasVisible = isVisible();
    QDialog::reject();
    if (wasVisible)
        emit abortClicked();
}
