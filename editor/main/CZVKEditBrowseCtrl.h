// The name dialog's edit box with an optional browse button. The button
// either picks a file (its full path goes into the box) or picks the title of
// another window: after a click, the title of the next window the user brings
// to the front goes into the box, and the dialog comes back to the front.
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QTimer;
class QToolButton;

namespace velkaro::editor {

class EditorServices;

class CZVKEditBrowseCtrl : public QWidget {
    Q_OBJECT

public:
    CZVKEditBrowseCtrl(EditorServices& services, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }
    QString text() const;
    void setText(const QString& text);

    // A file browse button whose dialog offers "*.EXTENSION" files first,
    // then all files.
    void enableFileBrowse(const QString& extension);
    // A browse button that picks a window title; hidden where the title of
    // the window in front cannot be read.
    void enableWindowTitlePick();

    void OnBrowse();
    // One tick of the title pick (every 5 ms while a pick runs).
    void OnTimer();

    bool picking() const { return m_pickWindowTitle && !m_picked; }
    // The title of the window in front at the last tick of a pick.
    const QString& lastSeenTitle() const { return m_lastTitle; }

    // The box's hint while a pick waits for a window.
    static QString pickHint() { return QStringLiteral("Click on a window to retrieve the window title."); }
    // The file dialog's second choice of files.
    static QString allFilesFilter() { return QStringLiteral("All Files (*)"); }

private:
    EditorServices& m_services;
    QLineEdit* m_edit;
    QToolButton* m_browse;
    QTimer* m_timer;
    QString m_extension;
    bool m_pickWindowTitle = false;
    bool m_picked = false;
    QString m_lastTitle;
};

}  // namespace velkaro::editor
