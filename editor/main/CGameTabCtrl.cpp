/*
 * A QTabBar plus one owned page per tab, matched by index, with only the selected tab's page shown
 * in the area under the tab row. Selection changes from the bar go through OnSelectionChanged,
 * which shows, enables and focuses that page, hides and disables the rest and emits the index;
 * resize events place the bar and every page, and paintEvent draws a tab-widget frame around the
 * page area.
 */
#include "editor/main/CGameTabCtrl.h"

#include "editor/main/EditorPage.h"
#include "editor/main/MainControlIds.h"
#include "gui/ControlIdentity.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace velkaro::editor {

CGameTabCtrl::CGameTabCtrl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this)) {
    // The tab row is part of the control and answers to its number.
    identify(tabBar_, "tabBar", kIdTabControl);
    // paintEvent draws the frame itself, so the bar draws no base line; tabs keep their text width
    // instead of filling the row.
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int) { OnSelectionChanged(); });
}

// The pages go here, before QWidget's destructor deletes the remaining children.
CGameTabCtrl::~CGameTabCtrl() { DeletePages(); }

void CGameTabCtrl::insertTab(const QString& caption, const QString& description) {
    const int index = tabBar_->addTab(caption);
    // Rich text only for the wrapping of the long descriptions (our own
    // texts, escaped all the same).
    tabBar_->setTabToolTip(index, QStringLiteral("<p style='white-space:pre-wrap'>") + description.toHtmlEscaped() +
                                      QStringLiteral("</p>"));
    tabBar_->resize(tabBar_->sizeHint());
}

int CGameTabCtrl::count() const { return tabBar_->count(); }
void CGameTabCtrl::setCurrentTab(int index) { tabBar_->setCurrentIndex(index); }
int CGameTabCtrl::currentTab() const { return tabBar_->currentIndex(); }

void CGameTabCtrl::AddPage(EditorPage* page) {
    // Null is stored too, so page indexes keep matching tab indexes.
    pages_.push_back(page);
    if (page) {
        page->setParent(this);
        page->hide();
    }
}

EditorPage* CGameTabCtrl::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)] : nullptr;
}

QRect CGameTabCtrl::pageRect() const {
    // Left edge at the first tab's, top one pixel below the tab row, right
    // and bottom one pixel inside the control.
    const QRect tab = tabBar_->tabRect(0).translated(tabBar_->pos());
    const int tabBottom = tab.y() + tab.height();
    return QRect(tab.x(), tabBottom + 1, width() - tab.x() - 1, height() - tabBottom - 2);
}

void CGameTabCtrl::ResizePages() {
    const QRect area = pageRect();
    for (EditorPage* page : pages_) {
        if (page) page->setGeometry(area);
    }
}

void CGameTabCtrl::ShowCurrentPage() {
    ResizePages();
    // Unlike OnSelectionChanged, this gives no focus and emits no signal.
    current_ = tabBar_->currentIndex();
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        const bool shown = static_cast<int>(i) == current_;
        pages_[i]->setEnabled(shown);
        pages_[i]->setVisible(shown);
    }
}

void CGameTabCtrl::OnSelectionChanged() {
    current_ = tabBar_->currentIndex();
    for (size_t i = 0; i < pages_.size(); ++i) {
        EditorPage* page = pages_[i];
        if (!page) continue;
        if (static_cast<int>(i) == current_) {
            page->setEnabled(true);
            page->show();
            page->setFocus(Qt::OtherFocusReason);
        } else {
            page->setEnabled(false);
            page->hide();
        }
    }
    emit selectionChanged(current_);
}

void CGameTabCtrl::DeletePages() {
    std::vector<EditorPage*> pages;
    // pages_ is already empty before the first page is deleted; the tabs and current_ stay.
    pages.swap(pages_);
    for (EditorPage* page : pages) delete page;
}

void CGameTabCtrl::resizeEvent(QResizeEvent*) {
    // The bar sits 2 pixels in from the left, at its hinted size but never wider than the control
    // less 4 pixels.
    tabBar_->setGeometry(2, 0, std::min(width() - 4, tabBar_->sizeHint().width()), tabBar_->sizeHint().height());
    ResizePages();
}

void CGameTabCtrl::paintEvent(QPaintEvent*) {
    // The frame of the page area, as a tab widget draws it.
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts at the bar's bottom row, and tabBarRect tells the style where the tabs meet
    // it.
    const int top = tabBar_->geometry().bottom();
    frame.rect = QRect(0, top, width(), height() - top);
    frame.tabBarSize = tabBar_->size();
    frame.tabBarRect = tabBar_->geometry();
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

QString CGameTabCtrl::tabDescription(int index) {
    // The order follows the captions the main window inserts: game info, mouse pointer, joystick,
    // bindings.
    switch (index) {
    case 0:
        return QStringLiteral(
            "The Game Information tab allows you to set the game paramaters. Select from the Games list above to "
            "view its game data.");
    case 1:
        return QStringLiteral(
            "The Mouse Pointers tab allows you to create and edit a MousePointer for any selected binding group. "
            "\n\nYou may only have one MousePointer per binding group.");
    case 2:
        return QStringLiteral(
            "The Joystick Configs tab allows you to create and edit a Joystick Config. A Joystick Config configures "
            "the settings needed for the joystick to function as desired. For example, if you only were going to use "
            "bindings for stick press up, down, left, and right, then you would set up an 4_way joystick "
            "configuration for a given controller. \n\nYou can have multiple joystick configs find for each binding "
            "group. You only should define 2 Joystick Configs per Player per binding group (ie P1L and P1R");
    case 3:
        return QStringLiteral(
            "The Bindings tab allows you to create and edit bindings for your game. You first define a binding then "
            "add conditions and actions.\n\n A binding needs at least one condition and one action.");
    default:
        return {};
    }
}

}  // namespace velkaro::editor
