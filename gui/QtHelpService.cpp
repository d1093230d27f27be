/*
 * Keeps one help window behind a guarded pointer. Each request goes through presentWindow, which
 * makes the window on first use, ties it to any modal dialog that is running, and shows, raises
 * and activates it before the topic or the contents load.
 */
#include "gui/QtHelpService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QWindow>

#include "gui/HelpWindow.h"

QtHelpService::QtHelpService() : QtHelpService(programHelpFolder()) {}

QtHelpService::QtHelpService(const QString& helpFolder) : helpFolder_(helpFolder) {}

QtHelpService::~QtHelpService()
{
    delete window_.data();
}

QString QtHelpService::programHelpFolder()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("configuration_resources/help"));
}

void QtHelpService::showTopic(const QString& topic)
{
    presentWindow()->showTopic(topic);
}

void QtHelpService::showContents()
{
    presentWindow()->showContents();
}

HelpWindow* QtHelpService::presentWindow()
{
    if (!window_)
        window_ = new HelpWindow(helpFolder_);

    // A window without an owner cannot take input while a modal dialog runs;
    // owned by the dialog's window it can, and stays above it.
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* owner = (modal && modal != window_) ? modal->window()->windowHandle() : nullptr;
    // winId creates the native window, so windowHandle below is not null even on the first
    // request, before the window has ever been shown.
    window_->winId();
    if (QWindow* handle = window_->windowHandle(); handle && handle->transientParent() != owner)
        handle->setTransientParent(owner);

    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}
