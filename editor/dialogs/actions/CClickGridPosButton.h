// The marker of one click grid cell: an 8 x 8 button centred on the cell's
// click position, which the user picks up and puts down with the mouse
// (CGUIActionClickGrid). It tells its editor when the mouse moves over it
// and where a click put it down.
#pragma once

#include <QPoint>
#include <QPushButton>

namespace velkaro::editor {

class CClickGridPosButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kSize = 8;

    CClickGridPosButton(int index, QWidget* editor);

    int index() const { return m_index; }
    // Where the last click was, in the editor's coordinates: the mouse's
    // point, or the marker's centre for a click from the keyboard.
    QPoint clickPoint() const;
    // Puts the marker's centre on the point (editor coordinates).
    void centreOn(QPoint point);

signals:
    // The mouse moved over the marker, to the point (editor coordinates).
    void mouseMovedOver(int index, QPoint point);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    bool m_releasedByMouse = false;
    QPoint m_releasePoint;
};

}  // namespace velkaro::editor
