/*
 * A dialog holding one centred, wrapped plain-text label: showText sets the label and shows the
 * dialog, setText touches the label only when the text differs, and Escape, Return and Enter are
 * taken before the dialog's own handling, so none of them closes or accepts it.
 */
#include "runtime/app/ControllerSetupWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"

ControllerSetupWindow::ControllerSetupWindow(QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "controllerSetupWindow", 129);
    setWindowTitle(QStringLiteral("Velkaro™ 2 Controller Manager Setup"));
    text_ = new QLabel(this);
    setControlIdentity(text_, "setupText", 1000);
    // Plain text: step strings are shown as they are, never read as rich-text markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(text_);
    setMinimumSize(360, 120);
}

void ControllerSetupWindow::showText(const QString& text)
{
    setText(text);
    show();
}

void ControllerSetupWindow::setText(const QString& text)
{
    if (text_->text() != text)
        text_->setText(text);
}

QString ControllerSetupWindow::text() const
{
    return text_->text();
}

void ControllerSetupWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
