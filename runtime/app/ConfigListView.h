#pragma once

#include <QTableView>

class ConfigListModel;

// The configuration list as the user sees it: grid lines, a check box per
// row, whole rows selected, a header whose clicks sort (by the model's rules,
// not the view's), dark grey while a game is forced. The user's clicks, row
// changes with the keys and checks go to the model.
class ConfigListView : public QTableView {
    Q_OBJECT

public:
    static constexpr int kGameNameWidth = 318;

    explicit ConfigListView(ConfigListModel& model, QWidget* parent = nullptr);

    // The row commands act on: the current row when it is selected, -1 for
    // none.
    int selectionMark() const;
    void setSelectionMark(int row);

    // Columns 1 to 5 as wide as their headings; the last one fills the rest.
    void sizeColumnsToHeaders();
    void setForcedLook(bool forced);

    // The scroll position and the selected row, kept across a rescan.
    void rememberPosition();
    void restorePosition();

signals:
    // A right click on a row.
    void rowMenuRequested(int row, const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ConfigListModel& model_;
    bool columnsSized_ = false;
    int rememberedScroll_ = 0;
    int rememberedRow_ = -1;
};
