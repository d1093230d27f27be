// The main window's tab control: a row of tabs and, below it, the page of the
// selected tab. Page i belongs to tab i; the control owns the pages. Without
// pages (no game) the tabs can still be selected.
#pragma once

#include <QWidget>
#include <vector>

class QTabBar;

namespace velkaro::editor {

class EditorPage;

class CGameTabCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CGameTabCtrl(QWidget* parent = nullptr);
    ~CGameTabCtrl() override;

    // Appends a tab; the description is shown as its tooltip.
    void insertTab(const QString& caption, const QString& description);
    QTabBar* tabBar() const { return tabBar_; }
    int count() const;
    void setCurrentTab(int index);
    int currentTab() const;

    // Appends the page of the next tab (null for a tab without a page) and
    // makes it a child of the control.
    void AddPage(EditorPage* page);
    // Places the pages, shows the current one and hides the others.
    void ShowCurrentPage();
    // Fits every page into the area below the tab row.
    void ResizePages();
    // The tab selection changed: the page of the selected tab is shown,
    // enabled and focused; the others are hidden and disabled.
    void OnSelectionChanged();
    // Deletes every page; the current index stays.
    void DeletePages();

    bool hasPages() const { return !pages_.empty(); }
    EditorPage* page(int index) const;
    // The rectangle every page gets.
    QRect pageRect() const;

    // The description of a tab ("" for an index without one).
    static QString tabDescription(int index);

signals:
    void selectionChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* tabBar_;
    std::vector<EditorPage*> pages_;
    int current_ = 0;
};

}  // namespace velkaro::editor
