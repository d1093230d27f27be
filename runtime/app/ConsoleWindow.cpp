/*
 * A top-level window showing captured output in a read-only, unwrapped, fixed-width view that
 * keeps at most kLines blocks; appendText adds text at the document's end and keeps following the
 * end only when the user was already there, and closing it emits closedByUser after the usual
 * close handling.
 */
#include "runtime/app/ConsoleWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"
#include "runtime/app/ProgramIcon.h"

ConsoleWindow::ConsoleWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setControlIdentity(this, "consoleWindow", kStaticControlId);
    setWindowTitle(QStringLiteral("Velkaro™ 2 Console"));
    setWindowIcon(programIcon());
    view_ = new QPlainTextEdit(this);
    setControlIdentity(view_, "consoleText", kStaticControlId);
    view_->setReadOnly(true);
    // Blocks past kLines drop off from the top, so a long run never grows the document.
    view_->setMaximumBlockCount(kLines);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(720, 400);
}

void ConsoleWindow::appendText(const QString& text)
{
    QScrollBar* bar = view_->verticalScrollBar();
    // Checked before inserting, since the insert raises the maximum: a user scrolled up to read
    // stays where they are.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(view_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    if (atEnd)
        bar->setValue(bar->maximum());
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closedByUser();
}

QString ConsoleWindow::text() const
{
    return view_->toPlainText();
}
