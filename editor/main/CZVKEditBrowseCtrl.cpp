/*
 * A composite box and button whose mode is set by the later of enableFileBrowse and
 * enableWindowTitlePick, since each overwrites the pick flag. In file mode a click runs the
 * services' open dialog. In title mode a click clears and disables the box and starts a timer.
 * Each tick polls the services for the foreground window's title and takes the first non-empty
 * title that differs from the one seen on the previous tick. The box's text, whether typed,
 * browsed or picked, is what text() returns.
 */
#include "editor/main/CZVKEditBrowseCtrl.h"

#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace velkaro::editor {

// The object names and numbers given by identify are what findControlId reads back, which is how
// F1 on the box or button finds a help topic.
CZVKEditBrowseCtrl::CZVKEditBrowseCtrl(EditorServices& services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_edit(identify(new QLineEdit(this), "nameEdit", 1001)),
      m_browse(identify(new QToolButton(this), "browse", 1002)),
      m_timer(new QTimer(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    m_browse->setText(QStringLiteral("..."));
    m_browse->hide();
    // Focus given to the control as a whole lands in the box.
    setFocusProxy(m_edit);
    m_timer->setInterval(5);
    connect(m_timer, &QTimer::timeout, this, &CZVKEditBrowseCtrl::OnTimer);
    connect(m_browse, &QToolButton::clicked, this, &CZVKEditBrowseCtrl::OnBrowse);
}

QString CZVKEditBrowseCtrl::text() const { return m_edit->text(); }
void CZVKEditBrowseCtrl::setText(const QString& text) { m_edit->setText(text); }

void CZVKEditBrowseCtrl::enableFileBrowse(const QString& extension) {
    m_extension = extension;
    // Clearing the pick flag here lets the file mode replace an earlier title mode.
    m_pickWindowTitle = false;
    m_browse->show();
}

void CZVKEditBrowseCtrl::enableWindowTitlePick() {
    m_pickWindowTitle = true;
    // Unlike the file mode, the button stays hidden when the services cannot read the foreground
    // title.
    m_browse->setVisible(m_services.canReadForegroundTitle());
}

void CZVKEditBrowseCtrl::OnBrowse() {
    if (!m_pickWindowTitle) {
        // The extension's files first; every file as well, since programs
        // on Linux mostly have no extension.
        const QString pattern = QStringLiteral("*.") + m_extension;
        // For the extension "exe" the filter becomes "*.exe (*.exe);;All Files (*)", so the
        // extension's files are the first choice.
        const QString filter =
            pattern + QStringLiteral(" (") + pattern + QStringLiteral(");;") + allFilesFilter();
        const QString path = m_services.openFileName(window(), {QStringLiteral("Open"), QString(), filter, QString()});
        if (!path.isEmpty()) m_edit->setText(path);
        return;
    }
    // The hint stands in the empty box, so an OK before a window was picked
    // stores nothing rather than the hint.
    m_picked = false;
    // Disabling the box keeps the user from typing while the pick waits, and it is enabled again
    // only when a title is taken.
    m_edit->clear();
    m_edit->setPlaceholderText(pickHint());
    m_edit->setEnabled(false);
    m_timer->start();
}

void CZVKEditBrowseCtrl::OnTimer() {
    const std::optional<QString> title = m_services.foregroundWindowTitle();
    if (!title || title->isEmpty()) return;
    // An absent or empty title leaves m_lastTitle as it was. The first usable tick only records a
    // title, so the window already in front, usually this dialog, is never taken. After a pick,
    // ticks only update m_lastTitle.
    if (!m_picked && !m_lastTitle.isEmpty() && *title != m_lastTitle) {
        m_picked = true;
        m_edit->setPlaceholderText(QString());
        m_edit->setText(*title);
        m_edit->setEnabled(true);
        // Raising and activating the top-level window brings the dialog back in front of the
        // window whose title was just taken.
        window()->raise();
        window()->activateWindow();
        m_edit->setFocus();
    }
    m_lastTitle = *title;
}

}  // namespace velkaro::editor
