// Pictures of the action dialogs and the grid editors, to look at them as a
// user sees them (run it under Xvfb: scripts/with-xvfb.sh):
//   editor_action_screenshots OUTDIR
// writes one PNG per action dialog (named after its type, opened for a new
// action through the dialog factory as the Bindings page opens it),
// sheet-N.png (six dialogs to a sheet), click-grid.png (a 3 x 4 grid with
// its markers placed over a background picture), auto-populate.png,
// action-grid.png (a grid of mixed cells, buttons 60 wide) and
// new-action-grid.png.
#include <QTest>

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/CZVKAction.h"
#include "editor/model/GridActions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/DialogPictures.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace velkaro::editor;

// Runs the action on the next modal window, once it is shown.
void onNextModal(std::function<void(QWidget*)> action) {
    // editAction blocks in the dialog's modal loop, so a timer owned by qApp polls every 10 ms
    // until a visible modal widget exists.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Either no modal window exists yet or it is not shown yet, so polling goes on.
        if (!modal || !modal->isVisible()) return;
        // The timer is stopped before the action runs, because the action's waits spin the event
        // loop and would otherwise fire it again on the same dialog. deleteLater frees it once
        // control returns to the loop.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

QImage grabbed(QWidget* dialog) {
    // A window that never gets exposed is reported but still grabbed. The 100 ms wait lets layout
    // and painting settle before the grab.
    if (!QTest::qWaitForWindowExposed(dialog)) std::fprintf(stderr, "a dialog was not shown\n");
    QTest::qWait(100);
    return dialog->grab().toImage();
}

// "Mouse Button" becomes "mouse-button.png".
QString fileNameOf(const char* displayName) {
    QString name = QString::fromLatin1(displayName).toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return name + QStringLiteral(".png");
}

// Packs the pictures six to a sheet in two columns with 16 px gaps. Each slot is as large as the
// largest picture on that sheet.
bool saveSheets(const std::vector<QImage>& pictures, const QString& out) {
    constexpr int kPerSheet = 6;
    constexpr int kColumns = 2;
    constexpr int kGap = 16;
    bool ok = true;
    for (size_t first = 0; first < pictures.size(); first += kPerSheet) {
        const size_t end = std::min(pictures.size(), first + kPerSheet);
        int cellWidth = 0;
        int cellHeight = 0;
        for (size_t i = first; i < end; ++i) {
            cellWidth = std::max(cellWidth, pictures[i].width());
            cellHeight = std::max(cellHeight, pictures[i].height());
        }
        // Ceiling division: five pictures give (5 + 1) / 2 = 3 rows.
        const int rows = static_cast<int>((end - first + kColumns - 1) / kColumns);
        QImage sheet(kColumns * (cellWidth + kGap) + kGap, rows * (cellHeight + kGap) + kGap, QImage::Format_RGB32);
        sheet.fill(QColor(90, 90, 90));
        QPainter painter(&sheet);
        for (size_t i = first; i < end; ++i) {
            const int slot = static_cast<int>(i - first);
            // Slot 3 lands in column 3 % 2 = 1 and row 3 / 2 = 1.
            painter.drawImage(kGap + (slot % kColumns) * (cellWidth + kGap),
                              kGap + (slot / kColumns) * (cellHeight + kGap), pictures[i]);
        }
        painter.end();
        // savePicture is called before `&& ok`, so a failed sheet does not stop later ones. Sheets
        // are numbered from 1: first = 6 writes sheet-2.png.
        ok = dialogtest::savePicture(sheet, out + QStringLiteral("sheet-%1.png").arg(first / kPerSheet + 1)) && ok;
    }
    return ok;
}

// A stand-in for a game's screenshot: sky, ground and a row of buttons.
QString writeBackground(const QString& folder) {
    // 1280 x 720 picture. The sky gradient runs to 0.6 and steps sharply to ground at 0.61; a dark
    // 120 px bar at the bottom holds eight 70 px squares, 86 px apart, starting at x = 300.
    QImage picture(1280, 720, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 720);
    sky.setColorAt(0, QColor(70, 110, 160));
    sky.setColorAt(0.6, QColor(170, 190, 210));
    sky.setColorAt(0.61, QColor(90, 110, 60));
    sky.setColorAt(1, QColor(60, 70, 40));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 45, 220));
    painter.drawRect(0, 600, 1280, 120);
    painter.setBrush(QColor(150, 130, 80));
    for (int i = 0; i < 8; ++i) painter.drawRect(300 + i * 86, 625, 70, 70);
    painter.end();
    // The path is returned whether or not the save succeeded.
    const QString path = folder + QStringLiteral("background.bmp");
    dialogtest::savePicture(picture, path);
    return path;
}

}  // namespace

// Exits with 2 and a usage line when no folder is given, and with 1 if any picture failed to save.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_action_screenshots OUTDIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    dialogtest::setUpPictureLook();
    // The trailing slash lets file names be appended directly.
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');

    dialogtest::FakeEditorContext context;
    std::vector<QImage> pictures;
    bool ok = true;
    for (const ActionType& type : actionTypes()) {
        const std::string name = type.displayName;
        // Key and every type whose name contains "Grid" are skipped here; the grids get set-ups of
        // their own below.
        if (name == "Key" || name.find("Grid") != std::string::npos) continue;
        std::unique_ptr<CZVKAction> action = type.create();
        // The handler is registered before the blocking editAction call, so capturing `type` and
        // `action` by reference stays valid while it runs.
        onNextModal([&](QWidget* dialog) {
            pictures.push_back(grabbed(dialog));
            ok = dialogtest::savePicture(pictures.back(), out + fileNameOf(type.displayName)) && ok;
            dialog->close();
        });
        // No parent; `true` opens the dialog as for a new action.
        DialogFactory::standard().editAction(context, nullptr, *action, true);
    }
    ok = saveSheets(pictures, out) && ok;

    // The click grid: a picture, a rebuilt 3 x 4 grid, the first marker put
    // down (which opens Auto Populate Grid) and the lattice laid out.
    ClickGridAction clicks;
    clicks.setNumRows("3");
    clicks.setNumCols("4");
    clicks.setController("P1R");
    // Primes the fake services so the file dialog opened by the browse button returns the
    // background picture.
    context.services().chooseOpenFile(writeBackground(QDir::tempPath() + QLatin1Char('/')));
    onNextModal([&](QWidget* editor) {
        // Each step checks that its control exists, so a missing control skips that step rather
        // than crashing.
        if (auto* browse = editor->findChild<QAbstractButton*>(QStringLiteral("browse"))) browse->click();
        QTest::qWait(100);
        auto* first = editor->findChild<QAbstractButton*>(QStringLiteral("cell_0"));
        auto* marker = editor->findChild<QAbstractButton*>(QStringLiteral("marker_0"));
        if (first && marker) {
            // Selecting cell 0 and clicking its marker after moving it to (60, 40) places the
            // first marker, after which the Auto Populate Grid child is looked up by name.
            first->click();
            marker->move(60, 40);
            marker->click();
        }
        QTest::qWait(100);
        QWidget* populate = editor->findChild<QWidget*>(QStringLiteral("AutoPopulateGrid"));
        if (populate) {
            if (auto* spacing = populate->findChild<QAbstractSpinBox*>(QStringLiteral("horizontalSpacing"))) {
                spacing->setFocus();
                // Steps the spacing boxes up by their own single step, 110 and 45 times, to spread
                // the lattice over the picture.
                for (int i = 0; i < 110; ++i) spacing->stepUp();
            }
            if (auto* spacing = populate->findChild<QAbstractSpinBox*>(QStringLiteral("verticalSpacing"))) {
                spacing->setFocus();
                for (int i = 0; i < 45; ++i) spacing->stepUp();
            }
            // The populate window is grabbed and closed before the editor that holds it.
            ok = dialogtest::savePicture(grabbed(populate), out + "auto-populate.png") && ok;
        }
        ok = dialogtest::savePicture(grabbed(editor), out + "click-grid.png") && ok;
        if (populate) populate->close();
        editor->close();
    });
    // `false`: the grid is edited as an existing action.
    DialogFactory::standard().editAction(context, nullptr, clicks, false);

    // The action grid: keys, a mouse button, the wheel and a typed string.
    ActionGridAction grid;
    grid.setNumRows("2");
    grid.setNumCols("4");
    std::vector<CZVKAction*> cells;
    for (const char* key : {"1", "2", "3"}) {
        auto* cell = new KeyPressAction();
        cell->setWhich(key);
        cells.push_back(cell);
    }
    auto* button = new MouseButtonAction();
    button->setWhich("right");
    cells.push_back(button);
    auto* wheel = new MouseWheelAction();
    wheel->setDirection("up");
    cells.push_back(wheel);
    auto* down = new MouseWheelAction();
    down->setDirection("down");
    cells.push_back(down);
    auto* typing = new TypeStringAction();
    typing->setString("gg");
    cells.push_back(typing);
    // Seven cells in a 2 x 4 grid, so one slot has no action.
    grid.setActionList(cells);
    onNextModal([&](QWidget* editor) {
        // Buttons 60 wide, as named in action-grid.png.
        if (auto* slider = editor->findChild<QSlider*>(QStringLiteral("buttonWidth"))) slider->setValue(60);
        ok = dialogtest::savePicture(grabbed(editor), out + "action-grid.png") && ok;
        editor->close();
    });
    DialogFactory::standard().editAction(context, nullptr, grid, false);

    ActionGridAction fresh;
    onNextModal([&](QWidget* editor) {
        ok = dialogtest::savePicture(grabbed(editor), out + "new-action-grid.png") && ok;
        editor->close();
    });
    // A grid opened as new shows the editor's defaults.
    DialogFactory::standard().editAction(context, nullptr, fresh, true);
    return ok ? 0 : 1;
}
