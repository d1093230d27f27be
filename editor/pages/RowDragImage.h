// The picture of a dragged list row that follows the pointer over the whole
// desktop while a row of the Bindings page is dragged; in copy mode it shows
// the add picture in front of the row. It never takes the pointer or the
// focus, and it stays beside the pointer so that it never hides what lies
// under it.
#pragma once

#include <QLabel>
#include <QPixmap>

class QTreeWidget;

class RowDragImage : public QLabel {
    Q_OBJECT

public:
    // A picture of the list's row.
    RowDragImage(QTreeWidget* list, int row);

    void setCopyMarker(bool copy);
    bool showsCopyMarker() const { return copy_; }
    // Places the picture for the pointer's position on the desktop.
    void follow(const QPoint& globalPointer);

    static constexpr int kOffset = 15;

private:
    QPixmap row_;
    bool copy_ = false;
};
